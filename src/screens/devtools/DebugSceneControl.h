#pragma once
// The debug scene: a card for every main hero and ally (every definition, or
// the player's own), each with its damage and cost readouts, and the
// player's lifetime gem and coin counters. Reached with `quorvel --scene DebugScene`.
#include <memory>
#include <string>
#include <vector>

#include "data/CharacterModel.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/devtools/HeroDebugInfo.h"

namespace quorvel::screens {

inline constexpr const char* kDebugSceneName = "DebugScene";

// One hero card of the debug scene: name, portrait, level, evolution stars
// and the hero debug panel.
class DebugHeroCard : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblName, lblLevel, lblInitial;
    engine::Ref<engine::ui::Image> imgFrame, imgPortrait;
    engine::Ref<engine::GameObject> skillsRow;
    std::vector<engine::Ref<engine::ui::Image>> stars;
    engine::Ref<HeroDebugInfo> debugInfo;

    void SetHeroData(const std::shared_ptr<data::CharacterModel>& hero);
};

class DebugSceneControl : public engine::Component {
public:
    std::vector<engine::Ref<DebugHeroCard>> listHeroUI;
    std::vector<engine::Ref<DebugHeroCard>> listAlliesUI;
    engine::Ref<engine::ui::Text> lblTotalGem, lblTotalGemUsed, lblTotalCoins, lblTotalCoinsUsed;
    bool isDebug = false;

    // Back to the home scene, behind the loading cover.
    void CloseAction();

protected:
    void Start() override;
};

// The scene and its layout; the game data loads first when nothing has yet.
void RegisterDebugScene();

}  // namespace quorvel::screens
