/*
 * Settles a lost battle: ShowPopupLose works out coins, gems and drops, pays them, fills the
 * labels and cells, and saves. The order matters, as the VIP share is added first, the zone's
 * running totals then replace the battle's own amounts, and only after that is anything paid. The
 * coin amount stays in coinBonus, from which ClaimX2Coins later pays the same sum again. The
 * remaining actions change the scene or open the upgrade popup.
 */
#include "battle/PopupLoseController.h"

#include "battle/BattleServices.h"
#include "battle/CastleIngameController.h"
#include "battle/EnemyWaveManager.h"
#include "battle/GamePlayController.h"
#include "battle/ItemEndGameRewardUI.h"
#include "battle/SceneChange.h"
#include "battle/ZoneModeController.h"
#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "shell/ReportEventHelper.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::battle {

using data::GameDataManager;
using data::PlayerManager;

namespace {

// Gives a borrowed pointer, null while the data manager or its player data is missing; callers
// test it before use.
data::PlayerDataModel* Player() {
    auto* dm = GameDataManager::GetInstance();
    return dm && dm->playerData ? dm->playerData->_playerdata.get() : nullptr;
}

}  // namespace

void PopupLoseController::Start() { engine::Time::SetTimeScale(1.0f); }

void PopupLoseController::ShowCurrencyReward(int coin, int gem) {
    if (itemCoins) itemCoins->ShowCount(shell::VqHelper::FormatGameMoney(coin));
    if (itemGems) itemGems->ShowCount(shell::VqHelper::FormatGameMoney(gem));
}

void PopupLoseController::ShowPopupLose() {
    auto* zone = ZoneModeController::GetInstance();
    if (btnReplay) btnReplay->SetActive(!zone->isInZoneMode);
    // Boss scenes have no wave manager, so the level may stay null and the picked-up money and
    // kill count fall back to 0.
    if (!enemyWaveManager) enemyWaveManager = EnemyWaveManager::GetInstance();
    currentLevel = enemyWaveManager ? enemyWaveManager->currentLevel : nullptr;
    const int picked = enemyWaveManager ? enemyWaveManager->collectedMoney : 0;
    coinBonus = (currentLevel ? currentLevel->GetBonusCoins(0) : 0) + picked;
    gemBonus = currentLevel ? currentLevel->GetBonusGem(0) : 0;
    if (itemGems) itemGems->gameObject()->SetActive(gemBonus > 0);
    PlayerManager::GetInstance()->SaveGameStats();
    auto* play = GamePlayController::GetInstance();
    const float time = play ? play->timePlay : 0.0f;
    if (lblTimePlay) lblTimePlay->text = std::to_string(static_cast<int>(time)) + "s";
    if (txtKills) txtKills->text = std::to_string(enemyWaveManager ? enemyWaveManager->numbEnemyKill : 0);
    if (lblMode && currentLevel) {
        switch (currentLevel->leveMode) {
            case data::LevelMode::Easy: lblMode->text = "Easy"; break;
            case data::LevelMode::Normal: lblMode->text = "Normal"; break;
            case data::LevelMode::Hard: lblMode->text = "Hard"; break;
        }
    }
    if (lblRank && currentLevel) {
        auto* castle = CastleIngameController::GetInstance();
        lblRank->text = BattleServices::Get().rankOnLose(*currentLevel, time, castle ? castle->GetBloodPecent() : 0.0f);
    }
    auto* player = Player();
    // A VIP level above 1 adds half, cut to a whole number: 125 gains 62 and becomes 187. This
    // runs before the zone sum, so the share is taken on this battle's coins and not on the zone
    // total.
    if (player && player->vipLevel > 1) coinBonus += static_cast<int>(static_cast<float>(coinBonus) * 0.5f);
    std::vector<data::BonusRecipe> recipes;
    std::vector<data::BonusMaterial> materials;
    if (currentLevel) {
        recipes = currentLevel->GetBonusRecipe();
        materials = currentLevel->GetListBonusMaterial();
    }
    // In a zone run this battle's amounts join the running totals, and the totals are what gets
    // paid: 300 coins held and 120 from this battle pay 420. The drop lists are likewise taken
    // from the zone's store instead of the level.
    if (zone->isInZoneMode) {
        zone->zoneModeReward.AddCoin(coinBonus);
        zone->zoneModeReward.AddGem(gemBonus);
        coinBonus = zone->zoneModeReward.totalCoin;
        gemBonus = zone->zoneModeReward.totalGem;
        recipes = zone->zoneModeReward.bonusRecipes;
        materials = zone->zoneModeReward.listMaterial;
    }
    if (player) {
        player->IncreaseMoney(coinBonus, data::CurrencyDestination::Ingame);
        player->IncreaseDiamond(gemBonus, data::CurrencyDestination::Ingame);
    }
    ShowCurrencyReward(coinBonus, gemBonus);
    grantedRecipes = ItemEndGameRewardUI::PayRecipes(recipes, listBonusRecipeUI);
    grantedMaterials = ItemEndGameRewardUI::PayMaterials(materials, listMaterialsItemUI);
    if (iconVip) iconVip->SetActive(player && player->vipLevel > 1);
    // Saving follows the payments, so the stored player data holds the new balance.
    PlayerManager::GetInstance()->SavePlayerData();
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::YouLose);
    if (btnX2Coins) btnX2Coins->SetActive(false);
    // The reported stage number runs on across zones in steps of ten: level 3 of zone 1 gives 3,
    // level 3 of zone 2 gives 3 + 20 - 10 = 13.
    if (currentLevel)
        shell::ReportEventHelper::NewStageLose(currentLevel->id + 10 * currentLevel->zoneId - 10, 1,
                                               static_cast<int>(time));
    // The interstitial needs a loaded player at stage 3 or later whose purchase flag is still 0.
    if (player && player->GetUserStage() >= 3 && engine::Preferences::Shared().GetInt("PurchasePlayer", 0) == 0)
        BattleServices::Get().showInterstitial();
    // Set before the callback, so whatever endSequenceDone runs already finds the rewards marked
    // as done.
    rewardsDone = true;
    BattleServices::Get().endSequenceDone(false, 0);
}

void PopupLoseController::ReplayAction() {
    engine::Log::Debug("Checkpoint=>ReplayAction");
    GoToScene("GamePlayScene");
}

void PopupLoseController::HomeAction() {
    engine::Log::Debug("Checkpoint=>HomeAction");
    GoToScene("Home_scene_2");
}

void PopupLoseController::UpgradeHEro() {
    if (auto* play = GamePlayController::GetInstance()) play->ShowPopupUpgrade();
}

// Pays coinBonus once more on top of the first payment, so the label shows twice the amount: 187
// paid before and 187 now read as 374. In a zone run that amount is the zone total.
void PopupLoseController::ClaimX2Coins() {
    engine::Log::Info("The ad was successfully shown.");
    auto& prefs = engine::Preferences::Shared();
    prefs.SetInt("x2CoinsOnLose", prefs.GetInt("x2CoinsOnLose", 0) + 1);
    prefs.Save();
    if (auto* player = Player()) player->IncreaseMoney(coinBonus, data::CurrencyDestination::UpgradingHero);
    if (itemCoins) itemCoins->ShowCount(shell::VqHelper::FormatGameMoney(2 * coinBonus));
    PlayerManager::GetInstance()->SavePlayerData();
}

}  // namespace quorvel::battle
