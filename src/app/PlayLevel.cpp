#include "app/PlayLevel.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "battle/CastleIngameController.h"
#include "battle/CastleManager.h"
#include "battle/EnemyWaveManager.h"
#include "battle/GamePlayController.h"
#include "battle/GamePlayScene.h"
#include "battle/SceneChange.h"
#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/GameTextAssets.h"
#include "data/MapManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "online/LoginController.h"
#include "online/RemoteSettingSaveGame.h"
#include "online/SyndataManager.h"
#include "quests/DailyEventManager.h"
#include "rewards/GameItemManager.h"
#include "shell/Lang.h"
#include "store/AdsManager.h"
#include "tutorials/TutorialHelper.h"

namespace quorvel::app {
namespace {

using namespace engine;
using data::GameDataManager;

// The text assets live from the launch until the first covered scene change.
void EnsureTextAssets() {
    using data::GameTextAssets;
    if (GameTextAssets::GetInstance()) return;
    GameObject* holder = GameObject::Create("GameTextAssets");
    DontDestroyOnLoad(holder);
    holder->AddComponent<GameTextAssets>()->LoadFromResources();
}

bool ParseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

PlayLevelRequest& Request() {
    static PlayLevelRequest request;
    return request;
}

float CastlePercent() {
    auto* castle = battle::CastleIngameController::GetInstance();
    return castle ? castle->GetBloodPecent() : 0.0f;
}

// Ends the run once no cloud push is under way.
class QuitAfterPush : public Component {
protected:
    void Start() override { StartCoroutine(Wait()); }

private:
    static Routine Wait() {
        co_await WaitUntil([] { return !online::SyndataManager::BackgroundPushRunning(); });
        Device::RequestQuit();
    }
};

void Report(bool win, int stars) {
    auto* spawner = battle::EnemyWaveManager::GetInstance();
    auto* play = battle::GamePlayController::GetInstance();
    const auto& r = Request();
    // A fallen castle has nothing left (the lose popup opens before the last blow is written).
    Log::Info(BattleOverLine(win, r.zone, r.stage, stars, win ? static_cast<int>(CastlePercent()) : 0,
                             spawner ? spawner->collectedMoney : 0, spawner ? spawner->numbEnemyKill : 0,
                             play ? play->timePlay : 0.0f));
    if (!r.quitAtEnd) return;
    // A won level's cloud push finishes before the run ends.
    GameObject* holder = GameObject::Create("PlayLevelQuit");
    DontDestroyOnLoad(holder);
    holder->AddComponent<QuitAfterPush>();
}

// Ends the run when the battle goes on past its bound.
class BattleWatch : public Component {
protected:
    void Update() override {
        auto* play = battle::GamePlayController::GetInstance();
        if (!play || fired_ || play->timePlay <= gPlayLevelMaxBattleSeconds) return;
        fired_ = true;
        const auto& r = Request();
        const std::string why = "level " + std::to_string(r.zone) + "-" + std::to_string(r.stage) +
                                " did not end within " + std::to_string(static_cast<int>(gPlayLevelMaxBattleSeconds)) +
                                " s of battle time";
        Log::Error("The battle was stopped: " + why);
        Device::ReportRunFailure(why);
        Device::RequestQuit();
    }

private:
    bool fired_ = false;
};

// Runs the launch's loads, then starts the battle.
class PlayLevelLauncher : public Component {
protected:
    void Start() override { StartCoroutine(Launch()); }

private:
    Routine Launch() {
        const auto& r = Request();
        co_await LoadGameAsLaunch();
        if (!GameDataManager::startError.empty()) {
            Log::Error("The game data did not load: " + GameDataManager::startError);
            Device::ReportRunFailure("the game data did not load");
            Device::RequestQuit();
            co_return;
        }
        auto* dm = GameDataManager::GetInstance();
        auto entry = dm->GetListLevelSave().GetLevel(r.zone, r.stage);
        if (!entry) {
            Log::Error("There is no level " + std::to_string(r.zone) + "-" + std::to_string(r.stage));
            Device::ReportRunFailure("there is no level " + std::to_string(r.zone) + "-" + std::to_string(r.stage));
            Device::RequestQuit();
            co_return;
        }
        std::shared_ptr<data::LevelModel> level;
        try {
            level = data::MapManager::GetInstance()->GetLevel(entry);
        } catch (const std::exception& e) {
            Log::Error(std::string("Level ") + std::to_string(r.zone) + "-" + std::to_string(r.stage) +
                       " did not load: " + e.what());
            Device::ReportRunFailure("level " + std::to_string(r.zone) + "-" + std::to_string(r.stage) +
                                     " did not load");
            Device::RequestQuit();
            co_return;
        }
        dm->curLevelSelect = entry;
        level->leveMode = r.mode;
        auto& prefs = Preferences::Shared();
        if (r.autoPlay) {
            prefs.SetInt("AutoAttack", 1);
            prefs.SetInt("AutoSkill", 1);
        }
        prefs.Save();
        // The device login of the start button, so that a win reports and
        // pushes like a played one; the battle is played offline without it.
        auto answered = std::make_shared<std::optional<bool>>();
        online::LoginController::SilentLogin([answered](bool ok) { *answered = ok; });
        co_await WaitUntil([&] { return answered->has_value(); });
        Log::Info(**answered ? "PlayLevel: logged in to the game server"
                             : "PlayLevel: the login failed; the battle is played offline");
        co_await NextFrame();
        // The login took some frames; the battle starts on a whole tenth of a
        // second, where the 60 Hz frames and the 50 Hz physics steps meet, so
        // its physics keeps the same rhythm on every run.
        while (Time::frameCount() % 6 != 0) co_await NextFrame();
        if (r.seed) Random::Seed(*r.seed);
        GameObject* watch = GameObject::Create("PlayLevelWatch");
        DontDestroyOnLoad(watch);
        watch->AddComponent<BattleWatch>();
        battle::GoToScene(battle::kGamePlaySceneName);
    }
};

}  // namespace

Routine LoadGameAsLaunch() {
    // A start is a new run: every manager loads afresh.
    shell::GameSession::Current().ResetAll();
    EnsureTextAssets();
    shell::Lang::GetInstance()->RestoreSavedLanguage();
    // The remote settings as the title loads them: the cached values at once,
    // the service's answer when it comes.
    online::RemoteSettingSaveGame::GetInstance();
    co_await GameDataManager::GameDataManagerGetDataStart();
    if (!GameDataManager::startError.empty()) co_return;
    auto* store = data::PlayerManager::GetInstance();
    store->GetPlayerData();
    data::GameStageManager::GetInstance();
    battle::CastleManager::GetInstance()->GetCastleData();
    // As the title does: the daily events read their tables now, while the
    // text assets are loaded (a scene change lets them go).
    quests::DailyEventManager::GetInstance();
    auto* dm = GameDataManager::GetInstance();
    auto& player = *dm->playerData->_playerdata;
    // With the guides on, the launch keeps the tutorial progress as it is
    // (a fresh install's first battle grants what follows).
    if (tutorials::TutorialHelper::Enabled()) co_return;
    // A fresh install's first play: the first hero and the starting purse.
    if (player.Tutorial == 0 && dm->playerData->listMainCharacter.listCharacters.empty()) {
        rewards::GameItemManager::GetInstance()->UnlockMainHero(1);
        dm->trialTestHero = 1;
        player.mainHero = 1;
        player.IncreaseDiamond(100, data::CurrencyDestination::Others);
        player.IncreaseMoney(5000, data::CurrencyDestination::Others);
        player.Tutorial = 9;
        store->SavePlayerData();
    }
    player.Tutorial = 9;
    dm->trialTestHero = 0;
}

bool ParseLevelName(const std::string& text, int& zone, int& stage) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) return false;
    int z = 0, s = 0;
    if (!ParseInt(std::string_view(text).substr(0, dash), z) || !ParseInt(std::string_view(text).substr(dash + 1), s))
        return false;
    if (z < 1 || z > 10 || s < 1 || s > 10) return false;
    zone = z;
    stage = s;
    return true;
}

bool ParseLevelMode(const std::string& text, data::LevelMode& mode) {
    if (text == "easy")
        mode = data::LevelMode::Easy;
    else if (text == "normal")
        mode = data::LevelMode::Normal;
    else if (text == "hard")
        mode = data::LevelMode::Hard;
    else
        return false;
    return true;
}

std::string BattleOverLine(bool win, int zone, int stage, int stars, int castlePercent, int coins, int kills,
                           float timePlay) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", static_cast<double>(timePlay));
    return std::string("Battle over: ") + (win ? "Win" : "GameOver") + " level " + std::to_string(zone) + "-" +
           std::to_string(stage) + " stars " + std::to_string(stars) + " castle " + std::to_string(castlePercent) +
           "% coins " + std::to_string(coins) + " kills " + std::to_string(kills) + " time " + time;
}

void BattleEnded(bool win, int stars) {
    if (Request().zone == 0) return;  // not a level played from the command line
    Report(win, stars);
}

void RegisterPlayLevel(const PlayLevelRequest& request) {
    Request() = request;
    battle::RegisterGamePlayScene();
    SceneManager::Register(kPlayLevelSceneName, [](Scene&) {
        GameObject::Create("PlayLevel")->AddComponent<PlayLevelLauncher>();
        // The ads load from the launch, as the start scene's manager does.
        GameObject::Create("Ads")->AddComponent<store::AdsManager>();
    });
}

}  // namespace quorvel::app
