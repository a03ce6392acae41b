#pragma once
// The defeat popup of a boss-hunter fight: it records the loss, shows the play
// time and a taunt of the boss, pays nothing, and leads back to the lobby.
#include <array>
#include <memory>
#include <string>

#include "battle/IBossPopups.h"
#include "bossmodes/records/BossHunterModel.h"
#include "data/BossHunterDBModel.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui
namespace quorvel::battle {
class ItemEndGameRewardUI;
}  // namespace quorvel::battle

namespace quorvel::bossmodes {

class PopupLoseBossController : public engine::Component, public battle::IPopupLoseBoss {
public:
    battle::ItemEndGameRewardUI* itemCoins = nullptr;
    battle::ItemEndGameRewardUI* itemGems = nullptr;
    engine::GameObject* btnX2Coins = nullptr;
    engine::ui::Text* lblRank = nullptr;
    engine::ui::Text* lblTimePlay = nullptr;
    engine::GameObject* iconVip = nullptr;
    int coinBonus = 0;
    std::shared_ptr<BossHunterModel> curBossHunter;
    std::shared_ptr<data::BossHunterDBModel> _bossDBModel;

    void ShowPopupLose() override;
    void HomeAction();
    void UpgradeHEro();

    // The boss's taunts (the lobby's strong lines).
    static const std::array<std::string, 5>& BossChatStrong();

protected:
    void Awake() override;
};

}  // namespace quorvel::bossmodes
