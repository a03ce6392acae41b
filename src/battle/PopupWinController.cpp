/*
 * Turns a finished battle into saved progress and pay, then into buttons that lead out.
 * ShowPopupWin reads the result and splits into trial, tutorial and campaign; a campaign win opens
 * a save unit and updates its stage row before any coroutine starts. StarReveal, RewardReveal and
 * Footer then run side by side and take turns through curPopupStatus: the stars release the
 * rewards, which release the footer. RewardReveal fixes coinBonus, which Footer and ClaimX2Coins
 * read later, and ends the save unit after its last payment. The handlers that leave the battle go
 * through GoToScene.
 */
#include "battle/PopupWinController.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "battle/AllyUnlockDetailUI.h"
#include "battle/BattleServices.h"
#include "battle/CastleIngameController.h"
#include "battle/EnemyWaveManager.h"
#include "battle/GamePlayController.h"
#include "battle/GamePopupInGameController.h"
#include "battle/ItemEndGameRewardUI.h"
#include "battle/SceneChange.h"
#include "battle/SelectBuffUI.h"
#include "battle/ZoneModeController.h"
#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/MapManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "data/QuestHelper.h"
#include "data/SaveGameQuorvelManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/WorkQueue.h"
#include "engine/ui/Text.h"
#include "rewards/GameItemManager.h"
#include "shell/Lang.h"
#include "shell/ReportEventHelper.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::battle {

using data::GameDataManager;
using data::GameStageManager;
using data::PlayerManager;

namespace {

// Null while the data manager, its player data or the loaded model is missing, so callers test it
// before they pay or read. The pointer is borrowed, and each method fetches it afresh.
data::PlayerDataModel* Player() {
    auto* dm = GameDataManager::GetInstance();
    return dm && dm->playerData ? dm->playerData->_playerdata.get() : nullptr;
}

void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

void SetText(engine::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

// Hit points left as a percentage, 450 of 600 giving 75; a missing castle or a maximum of zero
// gives 0 and avoids the division.
float CastlePercent() {
    auto* castle = CastleIngameController::GetInstance();
    return castle && castle->blood > 0 ? castle->curBlood / castle->blood * 100.0f : 0.0f;
}

// Without a castle the win still earns one star, the lowest StarsFor gives.
int CastleStars() {
    auto* castle = CastleIngameController::GetInstance();
    return castle ? PopupWinController::StarsFor(castle->curBlood, castle->blood) : 1;
}

}  // namespace

int PopupWinController::StarsFor(float curBlood, float maxBlood) {
    // A float times 10 is exact in double, so the shares compare without rounding.
    const double cur = static_cast<double>(curBlood) * 10, max = static_cast<double>(maxBlood);
    // The negated test also catches a NaN maximum, not just zero or less. With 1000 hit points,
    // 900 gives 9000 against 9000 and earns 3 stars, 899 gives 8990 and earns 2, and 600 gives
    // 6000 against 6000, which isn't above it, and earns 1.
    if (!(max > 0)) return 1;
    if (cur >= max * 9) return 3;
    if (cur > max * 6) return 2;
    return 1;
}

void PopupWinController::Start() { engine::Time::SetTimeScale(1.0f); }

// Cancels only a unit this popup still holds: EndWinSave clears winSave_ before it queues the
// commit, so closing the popup after that leaves the commit alone.
void PopupWinController::OnDestroy() {
    // Left before the win was whole: none of it stays.
    if (auto ds = winSave_.lock(); ds && ds->InUnit()) ds->CancelUnit();
    winSave_.reset();
}

// Must run before the first write of the win, or that write falls outside the unit. winSave_ is
// set only when the unit really began, so with no store or a refused start the later steps find it
// empty and skip the commit.
void PopupWinController::BeginWinSave() {
    auto* store = PlayerManager::GetInstance();
    if (store && store->ds && store->ds->BeginUnit()) winSave_ = store->ds;
}

// Queues the commit and waits frame by frame for its outcome. `saved` must stay valid until the
// coroutine ends; RewardReveal passes a local of its own frame, which lives on while it awaits.
// With no unit open it stays true, since there is nothing to commit.
engine::Routine PopupWinController::EndWinSave(bool* saved) {
    *saved = true;
    auto ds = winSave_.lock();
    winSave_.reset();
    if (!ds) co_return;
    // Behind every write the win queued, in the same pass.
    auto result = std::make_shared<std::optional<std::string>>();
    // The job holds the store weakly and shares the result slot, so it can still run after this
    // coroutine is gone. An unset slot means waiting, an empty string means committed, and other
    // text is the error.
    engine::WorkQueue::Main().Enqueue([weak = std::weak_ptr<data::DataService>(ds), result] {
        std::string error;
        auto live = weak.lock();
        if (live && live->EndUnit(error))
            *result = std::string();
        else
            *result = error.empty() ? std::string("the save is closed") : error;
    });
    // Gives up this coroutine's own hold, so the wait doesn't keep the store alive.
    ds.reset();
    while (!result->has_value()) co_await engine::NextFrame();
    const std::string error = result->value_or("");
    if (error.empty()) co_return;
    *saved = false;
    engine::Log::Error("The win could not be saved: " + error);
    engine::Device::ReportRunFailure("the win could not be saved: " + error);
    BattleServices::Get().showAlert("", shell::Lang::GetInstance()->getString("win_not_saved"));
}

// Settles what the coroutines depend on before they start: the kind of battle, the stars and, for
// a campaign win, the stage row and canClaimAllies. Trial is tested ahead of tutorial, so a battle
// flagged as both counts as a trial.
void PopupWinController::ShowPopupWin() {
    for (auto* obj : {btnX2Coins, btnHome, btnNextLevel, handTutorial, lblRank, btnUnlockMode}) SetActive(obj, false);
    if (selectBuffUI) selectBuffUI->gameObject()->SetActive(false);
    curPopupStatus = PopupWinStatus::showStar;
    auto* play = GamePlayController::GetInstance();
    istutorial = play && play->isTutorial;
    isTrail = play && play->isTrial;
    if (!enemyWaveManager) enemyWaveManager = EnemyWaveManager::GetInstance();
    SetText(lblTimePlay, std::to_string(static_cast<int>(play ? play->timePlay : 0.0f)) + "s");
    SetText(txtKills, std::to_string(enemyWaveManager ? enemyWaveManager->numbEnemyKill : 0));
    // The cast drops the fraction, so 59.9 shows as 59%.
    life = static_cast<int>(CastlePercent());
    SetText(txtLife, std::to_string(life) + "%");

    auto* dm = GameDataManager::GetInstance();
    if (isTrail) {
        // The trial fought with private copies of its hero: nothing to put back.
        istutorial = false;
        numbStar = 3;
    } else if (istutorial) {
        numbStar = 3;
        BattleServices::Get().unlockMainHero(1);
        if (dm) dm->trialTestHero = 1;
        if (auto* player = Player()) {
            player->mainHero = 1;
            player->IncreaseDiamond(100, data::CurrencyDestination::Others);
            player->IncreaseMoney(5000, data::CurrencyDestination::Others);
            player->Tutorial = BattleServices::Get().tutorialAfterFirstBattle();
        }
        PlayerManager::GetInstance()->SavePlayerData();
        auto& prefs = engine::Preferences::Shared();
        // With the guides on, the first home guide waits for the hub.
        const auto* row = Player();
        // 1 only for a tutorial step from 1 to 8; any other step, or no player, stores 0.
        prefs.SetInt("ReadyTutorial", row && row->Tutorial > 0 && row->Tutorial < 9 ? 1 : 0);
        prefs.SetInt("AutoSkill", 0);
        prefs.Save();
        // RewardReveal pays no drops after the tutorial, so the recipe cells are hidden here.
        for (auto* cell : listBonusRecipeUI)
            if (cell) cell->gameObject()->SetActive(false);
    } else {
        // The unit has to open first, as StageProgress already saves the game stats and the stage
        // row.
        BeginWinSave();
        StageProgress();
    }
    StartCoroutine(StarReveal());
    StartCoroutine(RewardReveal());
    StartCoroutine(Footer());
    SetActive(rewardObj, false);
    SetActive(buttonObj, false);
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::YouWin);

    // The report and the quest both get this win's stars, not the best kept in the row. The
    // tutorial's three stars count for the quest but aren't reported; a trial's do neither.
    if (!istutorial && !isTrail && currentLevel) {
        BattleServices::Get().reportStage(currentLevel->zoneId, currentLevel->id, numbStar);
    }
    if (!isTrail) data::QuestHelper::OnGetStarReward(numbStar);
}

// Counts the win in the stage's row and fixes canClaimAllies and numbStar for the rest of the
// popup. With no current level it returns before fetching a row, which is why later steps test
// both pointers.
void PopupWinController::StageProgress() {
    currentLevel = enemyWaveManager ? enemyWaveManager->currentLevel : nullptr;
    if (!currentLevel) return;
    auto* stages = GameStageManager::GetInstance();
    gameStageDBModel = stages->GetGameStage(currentLevel->zoneId, currentLevel->id);
    auto* stats = data::QuestHelper::GameStageDBModel();
    if (gameStageDBModel->dailyPlay <= 1 && stats) ++stats->todayLevelPass;
    // Read before the stars are written below: a win gives at least one star, so afterwards the
    // row could no longer tell a first clear.
    canClaimAllies = gameStageDBModel->numbStar == 0;
    numbStar = CastleStars();
    ++gameStageDBModel->dailyPlay;
    // Clearing one mode leaves the other flags as they were; the unlock button and PlayNewMode
    // read them to find the next mode.
    switch (currentLevel->leveMode) {
        case data::LevelMode::Easy: gameStageDBModel->easyMode = 1; break;
        case data::LevelMode::Normal: gameStageDBModel->normalMode = 1; break;
        case data::LevelMode::Hard: gameStageDBModel->hardMode = 1; break;
    }
    // Keeps the best result: a replay with 1 star leaves a stored 3 alone.
    gameStageDBModel->numbStar = std::max(gameStageDBModel->numbStar, numbStar);
    if (stats) ++stats->todayLevelPass;
    PlayerManager::GetInstance()->SaveGameStats();
    stages->SaveGameStage(gameStageDBModel);

    auto* player = Player();
    if (player && player->GetUserStage() >= 3 && engine::Preferences::Shared().GetInt("PurchasePlayer", 0) == 0) {
        auto& prefs = engine::Preferences::Shared();
        const int n = prefs.GetInt("PlayNum", 0);
        // The count starts at 0 and grows by one with each win that gets here, so the interstitial
        // is asked for at 0, 5, 10 and so on.
        if (n % 5 == 0) BattleServices::Get().showInterstitial();
        prefs.SetInt("PlayNum", n + 1);
        prefs.Save();
    }
}

// Paces the opening: 0.6 s of pause, 0.5 s a star and 0.6 s more, about 2.7 s for three stars. The
// status set at the end releases RewardReveal; without it the rewards would stay unpaid and the
// footer would wait as well.
engine::Routine PopupWinController::StarReveal() {
    co_await engine::WaitSeconds(0.6f);
    const int shown = CastleStars();
    for (int i = 0; i < shown && i < 3; ++i) {
        SetActive(listStar[static_cast<size_t>(i)], true);
        SetActive(listStarParticle[static_cast<size_t>(i)], true);
        shell::SoundManager::GetInstance()->PlaySound("star_explore");
        co_await engine::WaitSeconds(0.5f);
    }
    co_await engine::WaitSeconds(0.6f);
    curPopupStatus = PopupWinStatus::showReward;
}

// Adds one extra recipe on three particular stages while the player has no craft row for it;
// otherwise the list comes back unchanged. currentLevel must be set. The list is taken by value,
// so the caller's own stays as it was.
std::vector<data::BonusRecipe> PopupWinController::UpdateRecipeBonus(std::vector<data::BonusRecipe> list) {
    int story = 0;
    if (currentLevel->zoneId == 1 && currentLevel->id == 9) story = 408;
    if (currentLevel->zoneId == 1 && currentLevel->id == 10) story = 401;
    if (currentLevel->zoneId == 2 && currentLevel->id == 10) story = 402;
    auto* dm = GameDataManager::GetInstance();
    if (story && dm->playerData && !dm->playerData->GetCraftDBModel(story)) {
        data::BonusRecipe r;
        r.recipeID = story;
        r.numbRecipe = 1;
        list.push_back(r);
    }
    return list;
}

// A sum of 0 hides its cell, so a replay, which earns no gems, shows no gem cell.
void PopupWinController::ShowCurrencyReward(int coin, int gem) {
    if (itemCoins) {
        itemCoins->gameObject()->SetActive(coin > 0);
        itemCoins->ShowCount(shell::VqHelper::FormatGameMoney(coin));
    }
    if (itemGems) {
        itemGems->gameObject()->SetActive(gem > 0);
        itemGems->ShowCount(shell::VqHelper::FormatGameMoney(gem));
    }
}

// PayRecipes takes both the drops and the cells; the list it returns is appended to
// grantedRecipes, so a second call adds to the record and doesn't replace it.
void PopupWinController::ShowRewardRecipe(const std::vector<data::BonusRecipe>& recipes) {
    const auto paid = ItemEndGameRewardUI::PayRecipes(recipes, listBonusRecipeUI);
    grantedRecipes.insert(grantedRecipes.end(), paid.begin(), paid.end());
}

void PopupWinController::ShowRewardMaterial(const std::vector<data::BonusMaterial>& materials) {
    const auto paid = ItemEndGameRewardUI::PayMaterials(materials, listMaterialsItemUI);
    grantedMaterials.insert(grantedMaterials.end(), paid.begin(), paid.end());
}

// Pays the win once the stars are out. A campaign win computes its sums, pays them, saves the
// player and the completed stage, unlocks the ally and only then commits, so those writes fall
// inside the save unit. Tutorial and trial skip the payment and leave early, having opened no
// unit.
engine::Routine PopupWinController::RewardReveal() {
    co_await engine::WaitUntil([this] { return curPopupStatus == PopupWinStatus::showReward; });
    if (!enemyWaveManager) enemyWaveManager = EnemyWaveManager::GetInstance();
    SetActive(rewardObj, true);
    auto* player = Player();
    SetActive(iconVip, player && player->vipLevel > 1);
    if (!istutorial && !isTrail && currentLevel) {
        // Level coins plus those picked up, with half as much again from VIP level 2 on: 400 and
        // 100 make 500, then 750. The half is cut to a whole coin, so 25 becomes 37.
        coinBonus = currentLevel->GetBonusCoins(1) + (enemyWaveManager ? enemyWaveManager->collectedMoney : 0);
        if (player && player->vipLevel > 1) coinBonus += static_cast<int>(static_cast<float>(coinBonus) * 0.5f);
        // Gems are paid on the first clear only.
        gemBonus = canClaimAllies ? currentLevel->GetBonusGem(1) : 0;
        std::vector<data::BonusRecipe> recipeList = UpdateRecipeBonus(currentLevel->GetBonusRecipe());
        std::vector<data::BonusMaterial> materialList = currentLevel->GetListBonusMaterial();
        auto* zone = ZoneModeController::GetInstance();
        // A zone run banks each stage's pay and hands it out once, on the last stage. The stage is
        // added before the IsMaxLevel test, so the final totals include it. On earlier stages the
        // sums and lists are emptied, so the payment code below pays nothing, and the buff choice
        // takes the place of the rewards.
        if (zone->isInZoneMode) {
            zone->zoneModeReward.AddCoin(coinBonus);
            zone->zoneModeReward.AddGem(gemBonus);
            zone->zoneModeReward.AddListRecipes(recipeList);
            zone->zoneModeReward.AddListMaterial(materialList);
            if (zone->IsMaxLevel()) {
                coinBonus = zone->zoneModeReward.totalCoin;
                gemBonus = zone->zoneModeReward.totalGem;
                recipeList = zone->zoneModeReward.bonusRecipes;
                materialList = zone->zoneModeReward.listMaterial;
            } else {
                coinBonus = gemBonus = 0;
                recipeList.clear();
                materialList.clear();
                SetActive(rewardObj, false);
                if (selectBuffUI) {
                    selectBuffUI->gameObject()->SetActive(true);
                    selectBuffUI->ShowEffect();
                }
            }
        }
        ShowCurrencyReward(coinBonus, gemBonus);
        if (player) {
            player->IncreaseMoney(coinBonus, data::CurrencyDestination::UpgradingHero);
            player->IncreaseDiamond(gemBonus, data::CurrencyDestination::UpgradingHero);
        }
        ShowRewardRecipe(recipeList);
        ShowRewardMaterial(materialList);
        if (player && gameStageDBModel) {
            // Progress doesn't move back: for a player at zone 2, stage 3, winning stage 8 of zone
            // 1 fails both tests and changes nothing.
            if (gameStageDBModel->stageID >= player->stageID && gameStageDBModel->zoneID >= player->zoneID)
                player->stageID = gameStageDBModel->stageID;
            if (player->zoneID < gameStageDBModel->zoneID) {
                player->zoneID = gameStageDBModel->zoneID;
                GameStageManager::GetInstance()->curZonePlay = player->zoneID;
                player->stageID = 0;
            }
        }
        PlayerManager::GetInstance()->SavePlayerData();
        // Numbers the stages in one run, ten to a zone: stage 4 of zone 1 is 4, and stage 3 of
        // zone 2 is 3 + 20 - 10 = 13.
        PlayerManager::GetInstance()->SaveCompleteStage(currentLevel->id + 10 * currentLevel->zoneId - 10);
    }
    co_await engine::WaitSeconds(0.3f);
    SetActive(lblRank, true);
    co_await engine::WaitSeconds(0.3f);
    curPopupStatus = PopupWinStatus::showButton;
    SetActive(buttonObj, true);
    if (currentLevel && canClaimAllies && currentLevel->unlockAlliesID > 0) UnlockAlly();
    if (currentLevel && canClaimAllies && currentLevel->zoneId == 1 && currentLevel->id <= 5)
        BattleServices::Get().tutorialFirstClear(currentLevel->id);
    if (istutorial || isTrail) {
        rewardsDone = true;
        BattleServices::Get().endSequenceDone(true, numbStar);
        co_return;
    }
    // Tested from the hardest mode down, because earlier flags stay set: with Easy and Normal both
    // cleared the button offers Hard, and once Hard is cleared it is hidden.
    if (btnUnlockMode && gameStageDBModel) {
        if (gameStageDBModel->hardMode == 1) {
            btnUnlockMode->SetActive(false);
        } else if (gameStageDBModel->normalMode == 1) {
            btnUnlockMode->SetActive(true);
            SetText(lblUnlockMode, shell::Lang::GetInstance()->getString("unlock_hard_mode"));
        } else if (gameStageDBModel->easyMode == 1) {
            btnUnlockMode->SetActive(true);
            SetText(lblUnlockMode, shell::Lang::GetInstance()->getString("unlock_normal_mode"));
        }
    }
    auto* dm = GameDataManager::GetInstance();
    if (dm->curLevelSelect)
        GameStageManager::GetInstance()->GetNextLevel(dm->curLevelSelect->id, dm->curLevelSelect->zoneID);
    if (currentLevel) {
        const int stage = currentLevel->id + 10 * currentLevel->zoneId - 10;
        auto* play = GamePlayController::GetInstance();
        shell::ReportEventHelper::NewStageWin(stage, gameStageDBModel ? gameStageDBModel->dailyPlay : 1,
                                              static_cast<int>(play ? play->timePlay : 0.0f));
    }
    // Everything the win granted is queued: it commits as one, then goes to the cloud.
    bool saved = true;
    // Has to follow the last queued write. After a failed commit, which EndWinSave has already
    // shown to the player, the cloud save isn't pushed, but the sequence is still reported as
    // done.
    co_await EndWinSave(&saved);
    if (saved && currentLevel) BattleServices::Get().pushCloudSave();
    rewardsDone = true;
    BattleServices::Get().endSequenceDone(true, numbStar);
}

// Called on a first clear of a level that names an ally. An ally without a definition is logged
// and skipped before anything is shown or granted. The detail popup is optional: with no host the
// ally is still granted at the end.
void PopupWinController::UnlockAlly() {
    auto* dm = GameDataManager::GetInstance();
    if (!dm->playerData) return;
    const int allyId = currentLevel->unlockAlliesID;
    if (!dm->GetAlliesHeroWithID(allyId)) {
        engine::Log::Error("The level's ally " + std::to_string(allyId) + " has no definition; not unlocked");
        return;
    }
    if (auto* host = GamePopupInGameController::GetInstance()) {
        if (engine::GameObject* popup = host->ShowPopupUnlockHero()) {
            _heroUnlock = engine::Ref<AllyUnlockDetailUI>(popup->GetComponentInChildren<AllyUnlockDetailUI>(true));
            if (auto* detail = _heroUnlock.get()) detail->SetHeroData(*dm->GetAlliesHeroWithID(allyId), 0);
        }
    }
    rewards::GameItemManager::GetInstance()->NewAlly(allyId);
}

// Chooses the ways out first and waits afterwards. Between the stages of a zone run that is
// Continue alone, and on its last stage Home alone. Outside a zone run Home is shown, joined by
// Next unless this was a first clear.
engine::Routine PopupWinController::Footer() {
    if (istutorial || isTrail) {
        SetActive(btnHome, true);
    } else {
        // The doubling is offered only when there are coins to double.
        SetActive(btnX2Coins, coinBonus > 0 || ZoneModeController::GetInstance()->isInZoneMode);
        auto* zone = ZoneModeController::GetInstance();
        if (!zone->isInZoneMode) {
            SetActive(btnNextLevel, !canClaimAllies);
            SetActive(btnHome, true);
        } else if (zone->IsMaxLevel()) {
            SetActive(btnContinue, false);
            SetActive(btnNextLevel, false);
            SetActive(btnHome, true);
        } else {
            SetActive(btnContinue, true);
            SetActive(btnNextLevel, false);
            SetActive(btnHome, false);
        }
    }
    co_await engine::WaitUntil([this] { return curPopupStatus == PopupWinStatus::showButton; });
    SetActive(buttonObj, true);
    // coinBonus is final by now, as RewardReveal sets it before the status changes. Between zone
    // stages it is 0, which takes back the doubling button shown above.
    if (btnX2Coins && !istutorial && !isTrail) btnX2Coins->SetActive(coinBonus > 0);
}

// Advances the zone run and the selected level, then enters the battle scene. Having no next
// level, a level that fails to load and a used-up daily limit each lead to the home scene instead.
void PopupWinController::NextStageAction() {
    auto* zone = ZoneModeController::GetInstance();
    zone->NextZone();
    auto* dm = GameDataManager::GetInstance();
    auto next = dm->curLevelSelect
                    ? GameStageManager::GetInstance()->GetNextLevel(dm->curLevelSelect->id, dm->curLevelSelect->zoneID)
                    : nullptr;
    dm->curLevelSelect = next;
    if (!next) {
        GoToScene("Home_scene_2");
        return;
    }
    std::shared_ptr<data::LevelModel> level;
    try {
        level = data::MapManager::GetInstance()->GetLevel(next);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The next level did not load: ") + e.what());
        GoToScene("Home_scene_2");
        return;
    }
    level->leveMode = data::LevelMode::Easy;
    auto row = GameStageManager::GetInstance()->GetGameStage(level->zoneId, level->id);
    // With a limit of 3, a stage already played 3 times today is refused; a zone run ignores the
    // limit.
    if (!zone->isInZoneMode && row->dailyPlay >= level->dailyPlay) {
        BattleServices::Get().showAlert("", "Maximum daily play");
        GoToScene("Home_scene_2");
        return;
    }
    GoToScene("GamePlayScene");
}

void PopupWinController::ContinueZoneAction() {
    if (selectBuffUI) {
        selectBuffUI->NextStageAction();
        return;
    }
    NextStageAction();
}

// dailyPlay already includes the win StageProgress has just counted: with a limit of 3, the third
// win leaves 3, so the replay is refused and the popup stays open.
void PopupWinController::ReplayAction() {
    if (!enemyWaveManager) enemyWaveManager = EnemyWaveManager::GetInstance();
    auto level = enemyWaveManager ? enemyWaveManager->currentLevel : currentLevel;
    if (!level) return;
    auto row = GameStageManager::GetInstance()->GetGameStage(level->zoneId, level->id);
    if (row->dailyPlay < level->dailyPlay) {
        GoToScene("GamePlayScene");
    } else {
        BattleServices::Get().showAlert("", "Maximum daily play");
    }
}

void PopupWinController::HomeAction() { GoToScene(istutorial ? "Splash" : "Home_scene_2"); }

void PopupWinController::UpgradeHEro() {
    if (auto* play = GamePlayController::GetInstance()) play->ShowPopupUpgrade();
}

// The tab is stored before the scene change, so the hub can find it when it opens.
void PopupWinController::GoHomeTab(int tab) {
    if (auto* dm = GameDataManager::GetInstance()) dm->lastTabSelect = static_cast<data::HomeTab>(tab);
    GoToScene("Home_scene_2");
}

void PopupWinController::ShowTabShop() { GoHomeTab(static_cast<int>(data::HomeTab::Shop)); }
void PopupWinController::ShowTabCraft() { GoHomeTab(static_cast<int>(data::HomeTab::Craft)); }
void PopupWinController::ShowTabFight() { GoHomeTab(static_cast<int>(data::HomeTab::Fight)); }
void PopupWinController::ShowTabHero() { GoHomeTab(static_cast<int>(data::HomeTab::Heroes)); }
void PopupWinController::ShowTabCastle() { GoHomeTab(static_cast<int>(data::HomeTab::Upgrade)); }

// The pro version claims at once. Otherwise a rewarded video must be ready, or the tap does
// nothing and the button stays for another try.
void PopupWinController::X2GoldAction() {
    auto* dm = GameDataManager::GetInstance();
    if (dm && dm->proVersion) {
        ClaimX2Coins();
        return;
    }
    auto& services = BattleServices::Get();
    if (!services.isRewardedReady()) return;
    engine::Ref<PopupWinController> self(this);
    services.showRewardedVideo(
        [self] {
            // The popup may be gone or hidden when the video ends, so it is looked up again
            // through the Ref, and without an active popup nothing is paid.
            PopupWinController* popup = self.get();
            if (popup && popup->gameObject()->activeInHierarchy())
                popup->Invoke(
                    "ClaimX2Coins", [popup] { popup->ClaimX2Coins(); }, 0.5f);
        },
        [] { engine::Log::Info("x2 Coins: the ad ended without its reward; nothing paid"); });
}

// Pays the extra share on top of what RewardReveal has already paid. With coinBonus 300 and
// x2Rewared 1 it adds 300, and the cell shows 300 * 2 = 600. The button is hidden first, so it
// can't be tapped for a second claim.
void PopupWinController::ClaimX2Coins() {
    SetActive(btnX2Coins, false);
    auto& prefs = engine::Preferences::Shared();
    prefs.SetInt("x2CoinsOnWin", prefs.GetInt("x2CoinsOnWin", 0) + 1);
    prefs.SetInt("AdsDailyGift", 0);
    prefs.Save();
    if (auto* player = Player()) player->IncreaseMoney(x2Rewared * coinBonus, data::CurrencyDestination::UpgradingHero);
    engine::Log::Info("x2 Coins: +" + std::to_string(x2Rewared * coinBonus) + " coins");
    if (itemCoins) itemCoins->ShowCount(shell::VqHelper::FormatGameMoney(coinBonus * (x2Rewared + 1)));
    PlayerManager::GetInstance()->SavePlayerData();
    BattleServices::Get().showAddMoney(x2Rewared * coinBonus);
}

// Normal is tested before Easy because a stage may have both flags; Normal cleared leads to Hard,
// only Easy cleared leads to Normal. Without a stage row or level nothing happens.
void PopupWinController::PlayNewMode() {
    if (!gameStageDBModel || !currentLevel) return;
    if (gameStageDBModel->normalMode == 1)
        currentLevel->leveMode = data::LevelMode::Hard;
    else if (gameStageDBModel->easyMode == 1)
        currentLevel->leveMode = data::LevelMode::Normal;
    GoToScene("GamePlayScene");
}

}  // namespace quorvel::battle
