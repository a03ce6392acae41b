#pragma once
// Star milestones: coins and gems each time the player's total of stars
// reaches the next threshold (5, then 10, 20, ... 300). One component serves
// the home screen's widget (the stars against the next threshold and a box)
// and the star-bonus popup of the home popup hub, which also shows the
// amounts and a claim button; the popup form is the one with reward slots.
#include <array>
#include <string>
#include <vector>

#include "data/BonusItems.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "quests/QuestsUi.h"

namespace quorvel::quests {

// A reward slot kept on an object of its own (the popups' reward cells).
class RewardSlotUI : public engine::Component {
public:
    RewardSlot parts;
    void SetItemBonus(const data::BonusItems& item) { FillRewardSlot(parts, item); }
    void SetBonusCoins(int coins);
    void SetBonusGems(int gems);
};

class BonusStarUI : public engine::Component {
public:
    static constexpr const char* kPopupTemplate = "PopupStarBonus";
    static constexpr const char* kWidgetTemplate = "HomeStarBonus";
    static constexpr int kMilestones = 31;
    static constexpr float kReloadDelay = 2.5f;

    engine::Ref<engine::ui::Text> lblNumbStar;
    engine::Ref<engine::ui::Image> imgLooBox;
    // The thresholds: 5, then 10 x k for k from 1 to 30.
    std::array<int, kMilestones> numbStar = Thresholds();
    std::vector<std::string> sprLootBox;
    engine::Ref<engine::GameObject> btnHand;
    bool canBonus = false;
    engine::Ref<RewardSlotUI> itemBonusCoins, itemBonusGem, itemBonus;
    engine::Ref<engine::ui::Button> btnClaim;
    engine::Ref<engine::GameObject> contentUI;
    engine::Ref<engine::ui::Text> langPrize, langClaim;

    // The home screen's widget, while the home scene runs.
    static BonusStarUI* HomeWidget() { return homeWidget_.get(); }

    static std::array<int, kMilestones> Thresholds();
    // The coins and gems of milestone n (n claimed before).
    static int MilestoneCoins(int n) { return n == 0 ? 2000 : n * 10000 + 20000; }
    static int MilestoneGems(int n) { return n == 0 ? 20 : n * 10; }

    bool IsPopup() const { return static_cast<bool>(itemBonusCoins); }
    void ReloadBonusUI();
    void LoadListPrize();
    void ClaimBonus();
    void ClaimStarBonus();
    void ReloadStar();
    void ClosePopup();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Component> handTween_;
    static inline engine::Ref<BonusStarUI> homeWidget_;
};

void RegisterStarBonusTemplates();

}  // namespace quorvel::quests
