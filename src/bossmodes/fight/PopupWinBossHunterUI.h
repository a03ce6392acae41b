#pragma once
// The victory popup of a boss-hunter fight. It records the win (and unlocks
// the next star when the fought star was the highest unlocked one), shows the
// play time, three stars one after another, pays the star's coin and gem
// refunds (coins +50 % with VIP), shows a rank text, offers the coins once
// more for a rewarded ad, and may draw a random prize that the player claims.
#include <array>
#include <memory>

#include "battle/IBossPopups.h"
#include "bossmodes/records/BossHunterModel.h"
#include "data/BossHunterDBModel.h"
#include "data/BossHunterDetailModel.h"
#include "engine/Component.h"
#include "quests/DailyEventModels.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace quorvel::battle {
class ItemEndGameRewardUI;
}  // namespace quorvel::battle

namespace quorvel::bossmodes {

class PopupWinBossHunterUI : public engine::Component, public battle::IPopupWinBoss {
public:
    enum class PopupWinStatus { showPopup = 1, showStar = 2, showReward = 3, showButton = 4 };

    std::array<engine::GameObject*, 3> listStar{};
    std::array<engine::GameObject*, 3> listStarParticle{};
    engine::GameObject* rewardObj = nullptr;
    engine::GameObject* buttonObj = nullptr;
    battle::ItemEndGameRewardUI* itemCoins = nullptr;
    battle::ItemEndGameRewardUI* itemGems = nullptr;
    engine::ui::Image* imgBgRare = nullptr;
    engine::ui::Image* imgCenterBox = nullptr;
    engine::GameObject* prizeItems = nullptr;
    engine::ui::Text* lblPrizeName = nullptr;
    engine::GameObject* btnX2Coins = nullptr;
    engine::ui::Text* lblRank = nullptr;
    engine::GameObject* btnUnlockMode = nullptr;
    engine::ui::Text* lblTimePlay = nullptr;
    engine::GameObject* iconVip = nullptr;
    int numbStar = 1;
    PopupWinStatus curPopupStatus = PopupWinStatus::showPopup;
    int coinBonus = 0;
    std::shared_ptr<BossHunterModel> curBossHunter;
    std::shared_ptr<data::BossHunterDetailModel> _bossDetailModel;
    std::shared_ptr<data::BossHunterDBModel> _bossDBModel;
    std::shared_ptr<quests::EventPrizeModel> eventPrize;

    void ShowPopupWin() override;
    // The buttons.
    void claimPrize();
    void X2GoldAction();
    void HomeAction();
    void UpgradeHEro();
    void ClaimX2Coins();

    // The coins of a win: the refund, plus half of it truncated for a VIP player.
    static int CoinsFor(int coinRefund, bool vip) { return coinRefund + (vip ? coinRefund / 2 : 0); }

protected:
    void Awake() override;

private:
    engine::Routine ShowStarEndGame(int stars);
    engine::Routine ShowPopupReward();
    engine::Routine ShowButtonFooter();
    bool adShown_ = false;
};

}  // namespace quorvel::bossmodes
