/*
 * Fills the unlock popup with one ally's texts and portrait, and hides it on Close by deactivating
 * its object.
 */
#include "battle/AllyUnlockDetailUI.h"

#include <array>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "shell/StringExtensions.h"

namespace quorvel::battle {

void AllyUnlockDetailUI::SetHeroData(const data::CharacterModel& ally, int evolutionLevel) {
    charID_ = ally.charID;
    if (auto* t = lblName.get()) t->text = ally.name;
    if (auto* t = lblDescription.get()) t->text = ally.description;
    // The portrait from the definition's picture; the name's first letter when
    // the picture is not among the game's art.
    const std::string path = quorvel::shell::StringExtensions::RemoveRedundantResourceLink(ally.spritePath);
    // Either file type is enough. The result steers both the picture and the letter, so the two do
    // not appear together.
    const bool hasPicture =
        !path.empty() && engine::Resources::Exists(path, std::array<std::string_view, 2>{".svg", ".png"});
    if (auto* p = imgPortrait.get()) {
        p->sprite = hasPicture ? path : "";
        // The colour turns fully transparent with the cleared sprite, so nothing is drawn behind
        // the letter.
        p->color = hasPicture ? engine::Color::White() : engine::Color{0, 0, 0, 0};
    }
    // The || binds before the ?:, so a found picture or an empty name clears the letter. Without a
    // picture, "Luna" gives "L".
    if (auto* t = lblInitial.get()) t->text = hasPicture || ally.name.empty() ? "" : ally.name.substr(0, 1);
    engine::Log::Info("Ally unlocked: " + ally.name + " (" + std::to_string(ally.charID) + ")" +
                      (evolutionLevel > 0 ? " at evolution " + std::to_string(evolutionLevel) : ""));
}

void AllyUnlockDetailUI::Close() { gameObject()->SetActive(false); }

}  // namespace quorvel::battle
