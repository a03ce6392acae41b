#pragma once
// Small pieces the quest, event and calendar screens share: a progress bar,
// a reward slot, the claim burst, and the opening of a popup under the home
// popup hub.
#include <string>

#include "data/BonusItems.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ScreenKit.h"

namespace quorvel::quests {

// A horizontal bar in its frame; the fill image to set `fillAmount` on.
engine::ui::Image* ProgressBar(engine::GameObject* parent, float x, float y, float w, float h,
                               const char* fill = "map/bar_fill_gold");

// A reward slot: the rarity frame, the reward's icon and its amount.
struct RewardSlot {
    engine::GameObject* slot = nullptr;
    engine::ui::Image* frame = nullptr;
    engine::ui::Image* icon = nullptr;
    engine::ui::Text* count = nullptr;
};
RewardSlot MakeRewardSlot(engine::GameObject* parent, float x, float y, float size = 132);
void FillRewardSlot(const RewardSlot& slot, const data::BonusItems& item);
// The frame of a reward's rarity ("ui/slot_rare" and siblings).
std::string RarityFrame(int rarity);

// Sparks rising from the middle of `anchor` and a punch of its scale.
void ClaimEffect(engine::GameObject* anchor);

// The localized text of a key.
std::string Tr(const char* key);

}  // namespace quorvel::quests
