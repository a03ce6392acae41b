/*
 * Fills the battle's service slots with small functions that forward to the home, rewards, online,
 * store, quest and screen code, so the battle can call them without knowing their types. The
 * managers are looked up inside each function, when the battle calls it, and not while WireBattle
 * runs. Most slots pass their arguments straight on; a few build a reward, copy settings or filter
 * by event first.
 */
#include "app/PlayLevel.h"
#include "app/Wiring.h"
#include "app/wiring/StandIns.h"
#include "battle/BattleServices.h"
#include "data/BonusItems.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "home/CraftManager.h"
#include "home/items/DetailGameItemController.h"
#include "home/map/MapTemplates.h"
#include "online/KvrClientAPI.h"
#include "online/RemoteSettingSaveGame.h"
#include "online/SyndataManager.h"
#include "online/TopUserManager.h"
#include "quests/SeasonData.h"
#include "rewards/GameItemManager.h"
#include "screens/MainController.h"
#include "store/AdsManager.h"

namespace quorvel::app {

void WireBattle() {
    using screens::MainController;
    // The battle reaches the rooms above it through its service slots.
    auto& battle = battle::BattleServices::Get();
    battle.findRecipe = [](int id) { return home::CraftManager::GetInstance()->GetCraftModelByID(id); };
    // The recipe travels as an ordinary bonus item: the type and id say what it is, and the count
    // goes beside it as its own argument.
    battle.grantRecipe = [](int id, int count) {
        data::BonusItems reward;
        reward.bonusItemTypes = data::BonusItems::BonusItemType::Recipe;
        reward.itemID = id;
        rewards::GameItemManager::GetInstance()->ClaimBonusItemNum(reward, count);
    };
    battle.grantMaterial = [](const data::BonusMaterial& m) { rewards::GameItemManager::GetInstance()->ClaimItem(m); };
    battle.unlockMainHero = [](int id) { rewards::GameItemManager::GetInstance()->UnlockMainHero(id); };
    // The shared notice takes coins and gems; the battle reports coins only, so gems are 0.
    battle.showAddMoney = [](int coins) { ShowAddMoneyNotice(coins, 0); };
    battle.reportStage = [](int zone, int stage, int stars) {
        auto login = data::PlayerManager::GetInstance()->GetPlayerSaveLoginDBModel();
        // A missing login or user id does not stop the report; it goes out with an empty user. The
        // reply is only logged, so the battle learns nothing of a failure.
        const std::string user = login && login->userId ? *login->userId : "";
        online::KvrClientAPI::PlayStage(user, zone, stage, stars, [](const online::KvrResponse& r) {
            engine::Log::Info("PlayStage response => success:" + std::string(r.success ? "True" : "False") +
                              ", data:" + r.data + ", message:" + r.message);
        });
    };
    // No callback is given and the result is dropped, so the battle neither waits for the push nor
    // hears how it ended.
    battle.pushCloudSave = [] { online::SyndataManager::PushChangedTables(); };
    battle.hostPopupOpen = [] {
        auto* host = engine::SceneInstance<MainController>::Get();
        // Without a host no popup can be open, so the answer is false.
        return host && host->AnyPopupOpen();
    };
    battle.showItemDetail = [](std::shared_ptr<data::ItemModel> item) {
        home::DetailGameItemController::OpenItemDetail(std::move(item));
    };
    battle.showRecipeDetail = [](const std::shared_ptr<data::CraftModel>& recipe) {
        home::DetailGameItemController::OpenRecipe(recipe);
    };
    battle.tuning = [] {
        const online::RemoteSettingSaveGame* remote = online::RemoteSettingSaveGame::GetInstance();
        // A fresh copy is made on each call, so the battle gets the settings as they stand at that
        // moment and later changes reach it only through another call.
        battle::BattleTuning tuning;
        tuning.speedX2 = remote->speedX2;
        tuning.speedUpLevel = remote->speedUpLevel;
        tuning.adsBanner = remote->adsBanner;
        tuning.replayValue = remote->replayValue;
        return tuning;
    };
    battle.changeScene = [](const std::string& scene) { MainController::GetInstance()->goToScecen(scene); };
    battle.changeSceneFast = [](const std::string& scene) { MainController::GetInstance()->goToScecenFast(scene); };
    battle.showAlert = [](const std::string& title, const std::string& text) {
        MainController::GetInstance()->ShowAlert(title, text);
    };
    // The end popups' ads.
    battle.showInterstitial = [] { store::AdsManager::GetInstance()->ShowInterstitialAds(true); };
    battle.isRewardedReady = [] { return store::AdsManager::GetInstance()->IsRewardedReady(); };
    // Both callbacks are moved on to the ads manager; this slot keeps neither and reports no
    // outcome itself.
    battle.showRewardedVideo = [](std::function<void()> onRewarded, std::function<void()> onFailed) {
        store::AdsManager::GetInstance()->ShowRewardVideoAds(std::move(onRewarded), std::move(onFailed));
    };
    // The leaderboard's rank line and star record.
    battle.rankOnLose = [](const data::LevelModel& level, float timePlay, float castlePercent) {
        return online::TopUserManager::GetInstance()->CheckTopOnLose(level, timePlay, castlePercent);
    };
    battle.checkTopStar = [] { online::TopUserManager::GetInstance()->CheckTopStar(); };
    battle.openLevelPopup = [](std::shared_ptr<data::LevelModel> level, std::shared_ptr<data::LevelSaveModel> entry) {
        home::OpenRaidLevelPopup(std::move(level), std::move(entry));
    };
    // The season's points of a supply drop in event mode go to the season's record.
    battle.addEventPoints = [](int eventId, int points) {
        auto* season = quests::EventDataManager::GetInstance();
        // Points for another event are dropped: with the season at event 8, a drop for event 7
        // changes nothing.
        if (eventId != season->eventId) return;
        season->GetEventDataMode();
        // Points are added after GetEventDataMode and before UpdateEventData, so the update works
        // on the new total. Keep this order.
        season->AddEventPoint(points);
        season->UpdateEventData();
    };
    // Both values are handed on unchanged; what follows a battle is decided in BattleEnded.
    battle.endSequenceDone = [](bool win, int stars) { BattleEnded(win, stars); };
}

}  // namespace quorvel::app
