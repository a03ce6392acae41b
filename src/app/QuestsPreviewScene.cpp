/*
 * Opens one quest, event or calendar screen over the home hub, with game state made up to suit it.
 * A table maps each scene name to a pair of actions: one edits the freshly loaded save, the other
 * opens the screen. The registered scene creates a component that loads the throwaway save, writes
 * the shared progress, runs the first action, saves, loads the hub and then runs the second. The
 * order matters, since the hub starts from what was saved before it.
 */
#include "app/QuestsPreviewScene.h"

#include <functional>
#include <map>
#include <string>

#include "app/PreviewSave.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "data/QuestHelper.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "home/HomeServices.h"
#include "home/hub/HomeController.h"
#include "home/popups/GamePopupController.h"
#include "quests/DailyEventManager.h"
#include "quests/EventQuests.h"
#include "quests/OfflineCoins.h"
#include "quests/SeasonData.h"
#include "screens/MainController.h"

namespace quorvel::app {
namespace {

using namespace engine;
using data::GameDataManager;

// A player half-way through zone 3, with a few quests ready to claim.
void DemoProgress() {
    // Needs the game data loaded, as the player record is used without a check.
    auto* dm = GameDataManager::GetInstance();
    auto& player = *dm->playerData->_playerdata;
    player.zoneID = 3;
    player.stageID = 4;
    player.stamina = 96;
    auto* stages = data::GameStageManager::GetInstance();
    for (int zone = 1; zone <= 3; ++zone) {
        // Zones 1 and 2 get all ten stages, zone 3 only its first three, which makes 23 saved
        // rows.
        const int last = zone < 3 ? 10 : 3;
        for (int stage = 1; stage <= last; ++stage) {
            auto row = stages->GetGameStage(zone, stage);
            // Two stars where stage + zone divides by 4, three elsewhere: stages 3 and 7 of zone
            // 1, stages 2, 6 and 10 of zone 2, and stage 1 of zone 3.
            row->numbStar = (stage + zone) % 4 == 0 ? 2 : 3;
            row->easyMode = 1;
            row->normalMode = zone == 1 ? 1 : 0;
            stages->SaveGameStage(row);
        }
    }
    stages->curZonePlay = 3;
    auto* store = data::PlayerManager::GetInstance();
    std::map<int, int> kills = {{1, 140}, {2, 60}, {22, 1}};
    store->SaveKillQuestData(kills);
    store->SaveCurrentUpgradeQuest(0, 6);
    // Integer division passes each number from 1 to 12 twice: i = 0 and 1 give 1, i = 22 and 23
    // give 12.
    for (int i = 0; i < 24; ++i) store->SaveCompleteStage(i / 2 + 1);
    store->SavePlayerData();
    // No offer or calendar of its own on the way in.
    auto& prefs = Preferences::Shared();
    prefs.SetInt("FirstPlay", 1);
    // The hub's start ends before its offers (a waiting home tutorial, at the last tutorial step).
    prefs.SetInt("ReadyTutorial", 1);
    // The DailyGift entry reverses this value and the one above in its own prepare step, which
    // runs after this function.
    prefs.SetInt("DailyGiftLogin", 0);
    prefs.Save();
}

// The live player record, by reference, so an entry's edits go straight into what Run saves next.
// Valid only once the load has succeeded.
data::PlayerDataModel& Profile() { return *GameDataManager::GetInstance()->playerData->_playerdata; }

// The season's record at `points` and pass level `level`.
void SeasonPoints(int points, int level) {
    // GetData comes before the record is asked for. With no record, the points and level are
    // dropped without an error. The pass flag follows the level: (260, 0) leaves it at 0, (120, 1)
    // sets it to 1.
    auto* season = quests::EventDataManager::GetInstance();
    season->GetData();
    if (auto record = season->GetEventDataMode()) {
        record->eventPoint = points;
        record->vipLevel = level;
        record->battlePass = level > 0 ? 1 : 0;
        season->UpdateEventData();
    }
    quests::EventQuestManager::GetInstance();
}

// `prepare` runs after DemoProgress and before the save and the hub; `open` runs once the hub has
// had time to start. Both are called without a check, so an entry with nothing to do needs an
// empty lambda: calling an empty std::function throws.
struct Preview {
    std::function<void()> prepare;
    std::function<void()> open;
};

// Registration and lookup both use this table, so a new entry becomes a scene without further
// work. Building it only stores lambdas, so it can be called before any game data exists.
const std::map<std::string, Preview>& Previews() {
    static const std::map<std::string, Preview> previews = {
        {"QuestPanel", {[] {}, [] { home::HomeServices::Get().showQuestPanel(); }}},
        {"StarBonus",
         {[] { Profile().starBonus = 1; },
          [] {
              // The hub controller may not be there when this runs; the screen then stays closed.
              // The other entries check their host or controller in the same way.
              if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowPopupStarBonus();
          }}},
        // Week 2, day 3 of the 4-week calendar: the hub opens it by itself.
        {"DailyGift",
         {[] {
              // Day 10 is one full week of 7 plus 3. `open` is empty because the hub reads these
              // values and shows the calendar itself.
              Profile().loginDay = 10;
              Preferences::Shared().SetInt("DailyGiftLogin", 1);
              Preferences::Shared().SetInt("ReadyTutorial", 0);
          },
          [] {}}},
        {"OfflineCoins",
         {[] { Preferences::Shared().SetInt(quests::kOfflineMinutesKey, 500); },
          [] {
              if (auto* button = quests::OfflineCoinManager::GetInstance()) button->ClaimCoinOffline();
          }}},
        {"PushReward",
         {[] {
              auto& prefs = Preferences::Shared();
              prefs.SetInt(quests::kPushCoinsKey, 25000);
              prefs.SetInt(quests::kPushGemsKey, 50);
              prefs.SetInt(quests::kPushStaminaKey, 0);
          },
          [] {
              if (auto* host = screens::MainController::GetInstance()) host->ShowPopupNotificationMoneyPush();
          }}},
        {"DailyEvents",
         {[] {
              Preferences::Shared().SetInt(quests::DailyEventManager::kDailyEventKey, 1);
              // The day's statistics may be absent; the event key above is set either way.
              if (auto* stats = data::QuestHelper::GameStageDBModel()) {
                  stats->todayLevelPass = 3;
                  stats->todayenemyKill = 260;
              }
          },
          [] {
              if (auto* host = screens::MainController::GetInstance()) host->ShowPopupEvent();
          }}},
        {"BattlePass",
         {[] { SeasonPoints(260, 0); },
          [] {
              if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowPopupBattlePass();
          }}},
        {"EventQuests",
         {[] { SeasonPoints(120, 1); },
          [] {
              if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowPopupQuestEvent();
          }}},
        // The season panel, and lanterns over the hub (the first comes 5 to 14 s in at pass level 2).
        {"EventHome", {[] { SeasonPoints(420, 2); }, [] {}}},
        {"SevenDayGift",
         {[] {
              Profile().gift7day = 2;
              Preferences::Shared().SetInt("Gift7DayLogin", 1);
          },
          [] {
              if (auto* host = screens::MainController::GetInstance()) host->ShowPopup7DayGift();
          }}},
    };
    return previews;
}

// Loads the game as a start would, on a save of its own, then the hub and the screen.
class QuestsPreview : public Component {
public:
    std::string scene;

protected:
    void Start() override {
        // Run goes on after it has loaded the hub scene. Without this the object would go with the
        // old scene, and `open` would not be reached.
        DontDestroyOnLoad(gameObject());
        StartCoroutine(Run());
    }

private:
    Routine Run() {
        bool loaded = false;
        // Own preferences are asked for, so the values written by DemoProgress and the entries
        // stay in the throwaway folder and leave the user's alone.
        co_await LoadGameOnPreviewSave(PreviewSaveFolder(), true, loaded);
        if (!loaded) co_return;
        DemoProgress();
        quests::DailyEventManager::GetInstance();
        quests::EventDataManager::GetInstance()->GetData();
        // The reference stays good across the wait below because the table is static. at() throws
        // for an unknown name, but the names come from the same table.
        const Preview& preview = Previews().at(scene);
        preview.prepare();
        // Progress and preferences are both written out before the hub loads; a change made later
        // could miss the hub's start.
        data::PlayerManager::GetInstance()->SavePlayerData();
        Preferences::Shared().Save();
        SceneManager::LoadScene(home::HomeController::kSceneName);
        // Gives the hub time to start and create the controllers that the `open` actions look up.
        co_await WaitSeconds(1.5f);
        preview.open();
    }
};

}  // namespace

void RegisterQuestsPreviewScenes() {
    for (const auto& [name, preview] : Previews()) {
        // Copied into the lambda, which runs when the scene is loaded, after this loop has ended.
        const std::string scene = name;
        SceneManager::Register(scene, [scene](Scene&) {
            GameObject::Create("Quests Preview")->AddComponent<QuestsPreview>()->scene = scene;
        });
    }
}

}  // namespace quorvel::app
