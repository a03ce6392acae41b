/*
 * Carries the game from a cold start to the tap that begins play. OnSceneStart clears the session,
 * restores the language and starts Load, a coroutine that brings up the texts, the shared
 * managers, the static data and the player's data in that order, then does the daily-login
 * bookkeeping. An error caught in the texts, the static data, the player's data or the daily login
 * goes through Fail and ends the coroutine with the start button still disabled. Once ready_ is
 * set, OnButtonStartClick passes control to the login controller.
 */
#include "screens/SplashController.h"

#include <chrono>

#include "data/DataService.h"
#include "data/GameDataManager.h"
#include "data/GamePrefabsManager.h"
#include "data/GamePropertiesManager.h"
#include "data/GameStageManager.h"
#include "data/GameTextAssets.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "online/LoginController.h"
#include "online/RemoteSettingSaveGame.h"
#include "rewards/GameItemManager.h"
#include "screens/LaunchServices.h"
#include "screens/MainController.h"
#include "shell/GameTimeManager.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::screens {
using namespace quorvel::data;
namespace {
using quorvel::data::GameDataManager;
using quorvel::data::PlayerManager;

// A borrowed pointer: PlayerManager keeps ownership. It is null while the session has no manager
// or the manager has no data, so callers test it.
PlayerDataModel* Profile() {
    auto* store = shell::GameSession::Current().Find<PlayerManager>();
    return store && store->_playerdata ? store->_playerdata.get() : nullptr;
}

engine::Preferences& Prefs() { return engine::Preferences::Shared(); }

// Compares dates, not elapsed time: 23:59 and 00:01 are two minutes apart yet count as different
// days.
bool SameCalendarDate(engine::DateTime a, engine::DateTime b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

}  // namespace

void SplashController::ShowProgress(float p) {
    progress_ = p;
    if (auto* fill = _loadingFill.get()) fill->fillAmount = p;
}

// The reset comes first because managers fetched before it would be dropped with the old session.
// The start button stays off until Load nears its end.
void SplashController::OnSceneStart() {
    // A launch begins a new run: what the run before held (progress reset,
    // a cloud save taken over) is dropped, and every manager loads afresh.
    shell::GameSession::Current().ResetAll();
    // The engine settings of the run.
    if (auto* b = _btnStart.get()) b->interactable = false;
    // The player's language from the last run (English on a first start).
    shell::Lang::GetInstance()->RestoreSavedLanguage();
    if (auto* t = _txtLoading.get()) t->text = shell::Lang::GetInstance()->getString("Loading");
    shell::SoundManager::GetInstance();
    engine::Time::SetTargetFrameRate(60);
    Prefs().SetInt("isIphoneX", 1);
    const int memory = engine::Device::SystemMemoryMB();
    // A reading of 0 or less is ignored. A device with exactly 2048 MB still drops to 30 frames
    // per second, one above that keeps the 60 set earlier.
    if (memory > 0 && memory <= 2048) {
        Prefs().SetInt("HIGH_FRAME_RATE", 0);
        engine::Time::SetTargetFrameRate(30);
        Prefs().Save();
    }
    online::RemoteSettingSaveGame::GetInstance();
    StartCoroutine(Load());
}

// Records and shows the error but doesn't stop the launch by itself, so Load must co_return right
// after the call. The step name goes to failure_ and the log, not to the screen.
void SplashController::Fail(const std::string& step, const std::string& error) {
    failure_ = step + ": " + error;
    engine::Log::Error("Launch failed at " + failure_);
    if (auto* t = _txtError.get()) {
        t->text = shell::Lang::GetInstance()->getString("launch_failed") + "\n" + error;
        t->gameObject()->SetActive(true);
    }
    if (auto* t = _txtLoading.get()) t->text.clear();
}

engine::Routine SplashController::Load() {
    co_await engine::WaitRealtime(0.1f);
    const auto started = std::chrono::steady_clock::now();
    if (auto* t = _txtLoading.get()) t->text = shell::Lang::GetInstance()->getString("Loading");
    try {
        if (!GameTextAssets::GetInstance()) {
            engine::GameObject* holder = engine::GameObject::Create("GameTextAssets");
            engine::DontDestroyOnLoad(holder);
            holder->AddComponent<GameTextAssets>()->LoadFromResources();
        }
    } catch (const std::exception& e) {
        Fail("text assets", e.what());
        co_return;
    }
    ShowProgress(0.1f);
    co_await engine::WaitRealtime(0.1f);

    if (!engine::SceneInstance<MainController>::Get()) MainController::CreateHost();
    if (!GamePrefabsManager::GetInstance()) {
        engine::GameObject* prefabs = engine::GameObject::Create("GamePrefabsManager");
        engine::DontDestroyOnLoad(prefabs);
        prefabs->AddComponent<GamePrefabsManager>();
    }
    shell::SoundManager::GetInstance()->PlayBackgroundMusicOutGame();
    ShowProgress(0.2f);

    // This stage reports failure through startError; an empty string means the launch can go on.
    co_await GameDataManager::GameDataManagerGetDataStart();
    if (!GameDataManager::startError.empty()) {
        Fail("static data", GameDataManager::startError);
        co_return;
    }
    ShowProgress(0.8f);
    // A notice isn't a failure, and the launch continues with the panel open. Line breaks become
    // spaces for the log; the panel keeps them.
    if (const std::string& notice = DataService::OpenNotice(); !notice.empty()) {
        std::string oneLine = notice;
        for (char& c : oneLine)
            if (c == '\n') c = ' ';
        engine::Log::Info("Splash: " + oneLine);
        if (auto* t = _txtNotice.get()) t->text = notice;
        if (auto* panel = _noticePanel.get()) panel->SetActive(true);
    }

    try {
        // Has to come before the daily login, which needs the profile and does nothing without
        // one.
        PlayerManager::GetInstance()->GetPlayerData();
        data::GameStageManager::GetInstance();
        data::GamePropertiesManager::GetInstance()->LoadData();
        LaunchServices::Get().seasonalEventGetData();
    } catch (const std::exception& e) {
        Fail("player store", e.what());
        co_return;
    }
    // Unlike the stages around it, an exception here is logged and the launch goes on. If
    // castleLoad throws, dailyEventStart is skipped.
    try {
        LaunchServices::Get().castleLoad();
        LaunchServices::Get().dailyEventStart();
    } catch (const std::exception& e) {
        engine::Log::Error("CastleManager error");
    }
    ShowProgress(0.9f);

    try {
        CheckDailyLogin(shell::GameTimeManager::GetInstance()->_timeNow);
        LaunchServices::Get().saleOffStart();

        auto* store = PlayerManager::GetInstance();
        PlayerDataModel* player = Profile();
        auto& roster = GameDataManager::GetInstance()->playerData;
        // No tutorial step and no hero mark a fresh install. CheckDailyLogin may have just taken
        // its first-login path; dayActive is set to 1, not raised, so the repeat doesn't count a
        // second day.
        if (player && player->Tutorial == 0 && roster && roster->listMainCharacter.listCharacters.empty()) {
            SetFirstLogin();
            ResetNewDay();
            Prefs().Save();
            if (store->_gameStatsDBModel) store->_gameStatsDBModel->dayActive = 1;
            // With the guides on, a fresh install stays at nothing played: the
            // first battle's win grants the first hero and the starting purse.
            if (!LaunchServices::Get().tutorialsOn()) {
                rewards::GameItemManager::GetInstance()->UnlockMainHero(1);
                GameDataManager::GetInstance()->trialTestHero = 1;
                player->mainHero = 1;
                player->IncreaseDiamond(100, CurrencyDestination::Others);
                player->IncreaseMoney(5000, CurrencyDestination::Others);
                // Tutorial leaves 0 in the same save as the grant, so the test above fails at the
                // next launch and the purse isn't given twice.
                player->Tutorial = 9;
                store->SavePlayerData();
            }
        }
    } catch (const std::exception& e) {
        Fail("daily login", e.what());
        co_return;
    }

    // Every start.
    if (auto* b = _btnStart.get()) b->interactable = true;
    if (auto* t = _txtLoading.get()) t->text = shell::Lang::GetInstance()->getString("tap_play");
    const bool guided = LaunchServices::Get().tutorialsOn();
    if (PlayerDataModel* player = Profile()) {
        if (!guided) player->Tutorial = 9;
        if (player->diamond < 0) player->diamond = 100;
    }
    for (const char* key : {"FirstPlay", "player_happy", "Show_later"}) Prefs().SetInt(key, 0);
    if (!guided) Prefs().SetInt("ReadyTutorial", 0);
    Prefs().Save();
    ShowProgress(1.0f);
    ready_ = true;

    if (LaunchServices::Get().webBridgeLoggedIn()) OnButtonStartClick();

    lastLaunchMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    engine::Log::Info("Splash: ready");
    engine::Log::Info(std::to_string(static_cast<long long>(lastLaunchMs)) + " ms");
}

// Taps before ready_ do nothing. trialTestHero goes back to 0 here, undoing the 1 that a first
// launch without guides sets.
void SplashController::OnButtonStartClick() {
    if (!ready_) return;
    if (auto* data = shell::GameSession::Current().Find<GameDataManager>()) data->trialTestHero = 0;
    if (auto* login = loginController.get()) login->Login();
}

// Writes the time stamp whose absence marks a first login, so the next CheckDailyLogin takes the
// ordinary path. Saving is left to the callers.
void SplashController::SetFirstLogin() {
    PlayerDataModel* player = Profile();
    if (!player) return;
    player->loginDay = 1;
    player->lastTimePlay = engine::WallClock::LocalNow().ToTicksString();
    Prefs().SetInt("DailyGiftLogin", 1);
    Prefs().SetInt("Gift7DayLogin", 1);
}

// Without a profile the player's counters are skipped, but the preferences are still reset.
// Callers save both.
void SplashController::ResetNewDay() {
    PlayerDataModel* player = Profile();
    if (player) {
        player->coinLootBox = 5;
        player->gemLootBox = 1;
        player->bossHunterDaily = 0;
        player->numbAdsBossHunter = 0;
        player->DailyQuest = std::string();
    }
    auto& p = Prefs();
    p.SetInt("totalSpinToday", 0);
    p.SetInt("VipUserDailyGift", 1);
    p.SetInt("dailyVideoReward", 20);
    p.SetInt("DailyEvent", 1);
    p.SetInt("TimeOnline", 0);
    p.SetInt("FreeSpin", 1);
    p.SetInt("AdsDailyGift", 1);
    p.SetInt("Event_Quest_New_Day", 1);
    // The running host keeps its own count, which has to be zeroed along with the stored one.
    if (auto* host = engine::SceneInstance<MainController>::Get()) host->timeOnline = 0;
    if (auto* store = shell::GameSession::Current().Find<PlayerManager>()) store->ResetDailyQuest();
}

// Has three outcomes: a missing stamp means a first login, the same date just updates the time
// away, and another date starts a new day.
void SplashController::CheckDailyLogin(engine::DateTime timeNow) {
    auto* store = PlayerManager::GetInstance();
    PlayerDataModel* player = Profile();
    if (!player) return;
    auto& p = Prefs();
    if (!player->lastTimePlay || player->lastTimePlay->empty()) {
        // The first login ever, or the first after a data reset.
        if (store->_gameStatsDBModel) store->_gameStatsDBModel->dayActive = 1;
        p.SetInt("OflineMinutes", 0);
        p.SetInt("report_active_user", 1);
        SetFirstLogin();
        ResetNewDay();
        // Zone 3, for example, gives 3 * 20 + 80 = 140. Stamina below this is raised to it, and a
        // higher amount is left alone.
        const int cap = player->zoneID * 20 + 80;
        if (player->stamina < cap) player->stamina = cap;
        p.Save();
        store->SavePlayerData();
        return;
    }
    const engine::DateTime last = shell::VqHelper::ParseDateTime(*player->lastTimePlay, timeNow);
    const double minutesExact = timeNow.SecondsSince(last) / 60.0;
    const long long minutes = static_cast<long long>(minutesExact);  // toward zero
    // Keeps the longest absence: with 90 stored, 30 new minutes change nothing. Part minutes are
    // cut off, so 125 seconds count as 2. The clamp is there because SetInt is given an int.
    if (p.GetInt("OflineMinutes", 0) < minutes) {
        p.SetInt("OflineMinutes", minutes > INT32_MAX ? INT32_MAX : static_cast<int>(minutes));
        p.Save();
    }
    const bool online = shell::VqHelper::checkInternetAvail();
    if (online) {
        // last was read before this, so the date test below still compares with the previous
        // visit. Offline, the old stamp stays.
        player->lastTimePlay = timeNow.ToTicksString();
        store->SavePlayerData();
    }
    if (SameCalendarDate(timeNow, last)) return;

    ResetNewDay();
    if (online) {
        p.SetInt("DailyGiftLogin", 1);
        p.SetInt("report_active_user", 1);
        if (player->gift7day <= 6) p.SetInt("Gift7DayLogin", 1);
    } else {
        p.SetInt("DailyGiftLogin", 0);
    }
    if (store->_gameStatsDBModel) store->_gameStatsDBModel->dayActive += 1;
    store->SaveGameStats();
    p.Save();
    store->SavePlayerData();
}

}  // namespace quorvel::screens
