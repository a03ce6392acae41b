/*
 * Records a lost boss fight and fills the defeat panel. ShowPopupLose books the loss in the boss's
 * record for its current star, saves the stats, then shows the time played, a random taunt and
 * zero rewards. The button handlers lead back to the boss scene or open the upgrade popup, and
 * steps that need an absent play controller or player record are skipped.
 */
#include "bossmodes/fight/PopupLoseBossController.h"

#include "battle/GamePlayController.h"
#include "battle/ItemEndGameRewardUI.h"
#include "battle/SceneChange.h"
#include "bossmodes/lobby/BossChatControl.h"
#include "bossmodes/records/BossHunterManager.h"
#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::bossmodes {

const std::array<std::string, 5>& PopupLoseBossController::BossChatStrong() { return BossChatControl::kBossChatStrong; }

// Time scale belongs to the whole engine, so a slowdown left by the fight would otherwise carry on
// under the panel.
void PopupLoseBossController::Awake() { engine::Time::SetTimeScale(1); }

void PopupLoseBossController::ShowPopupLose() {
    auto* hunters = BossHunterManager::GetInstance();
    curBossHunter = hunters->curBossHunter;
    if (curBossHunter) {
        _bossDBModel = hunters->GetBossHunterDBModel(curBossHunter->bossID, curBossHunter->curLevel);
        // Each call books another defeat and another play, so the panel must be shown once per
        // fight.
        ++_bossDBModel->lose;
        ++_bossDBModel->numbPlay;
        hunters->UpgradeBossDBModel(*_bossDBModel);
    }
    coinBonus = 0;
    if (itemGems) itemGems->gameObject()->SetActive(false);
    data::PlayerManager::GetInstance()->SaveGameStats();
    auto* play = battle::GamePlayController::GetInstance();
    if (lblTimePlay) lblTimePlay->text = std::to_string(static_cast<int>(play ? play->timePlay : 0.0f)) + " s";
    const auto& lines = BossChatStrong();
    // The bound 5 must match the size of the taunt array; valid indexes are 0 to 4.
    if (lblRank) lblRank->text = lines[static_cast<size_t>(engine::Random::Shared().Range(0, 5))];
    auto* dm = data::GameDataManager::GetInstance();
    data::PlayerDataModel* player = dm && dm->playerData ? dm->playerData->_playerdata.get() : nullptr;
    // Level 1 does not count as VIP here. As coinBonus is 0, the extra half is 0 too, and the
    // visible effect is the icon.
    const bool vip = player && player->vipLevel > 1;
    if (vip) coinBonus += coinBonus / 2;
    if (itemCoins) itemCoins->ShowCount(shell::VqHelper::FormatGameMoney(coinBonus));
    if (itemGems) itemGems->ShowCount(shell::VqHelper::FormatGameMoney(0));
    if (iconVip) iconVip->SetActive(vip);
    if (player) {
        player->IncreaseMoney(coinBonus, data::CurrencyDestination::Ingame);
        player->IncreaseDiamond(0, data::CurrencyDestination::Ingame);
        data::PlayerManager::GetInstance()->SavePlayerData();
    }
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::YouLose);
    // A defeat pays no coins, so there is nothing for an ad to double.
    if (btnX2Coins) btnX2Coins->SetActive(false);
}

void PopupLoseBossController::HomeAction() {
    // Restored before the scene change, so the next scene does not start slowed or paused.
    if (auto* play = battle::GamePlayController::GetInstance()) play->SetTimeScale(1);
    battle::GoToScene("BossScene");
}

void PopupLoseBossController::UpgradeHEro() {
    if (auto* play = battle::GamePlayController::GetInstance()) play->ShowPopupUpgrade();
}

}  // namespace quorvel::bossmodes
