/*
 * Runs the launch's loads and a silent login before it opens a scene that depends on them. The
 * wanted scene's name is stored at registration and read by the launcher's coroutine after the
 * loads. A failed load, or a battle with no playable level, ends the program, while a failed login
 * is only logged.
 */
#include "app/SceneLaunch.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/PlayLevel.h"
#include "battle/GamePlayScene.h"
#include "data/GameDataManager.h"
#include "data/MapManager.h"
#include "data/PlayerData.h"
#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "home/hub/HomeController.h"
#include "online/LoginController.h"
#include "screens/MainController.h"
#include "screens/SynDataController.h"
#include "tutorials/FirstBattle.h"

namespace quorvel::app {
namespace {

using namespace engine;
using data::GameDataManager;

// Holds a single name: registering again replaces it, and the launcher opens the latest.
std::string& Target() {
    static std::string scene;
    return scene;
}

// The stage a player plays next: the one after the last cleared, in the zone reached.
bool SelectNextLevel() {
    auto* dm = GameDataManager::GetInstance();
    const auto& player = *dm->playerData->_playerdata;
    const int zone = std::clamp(player.zoneID, 1, 10);
    // With zoneID 3 and stageID 4 this picks 3-5. After stage 10 the clamp keeps stage 10 of the
    // same zone, and a zoneID of 0 counts as zone 1.
    const int stage = std::clamp(player.stageID + 1, 1, 10);
    auto entry = dm->GetListLevelSave().GetLevel(zone, stage);
    if (!entry) {
        Log::Error("There is no level " + std::to_string(zone) + "-" + std::to_string(stage));
        return false;
    }
    // Both selections are assigned after the level has loaded, so an exception leaves the earlier
    // ones as they were.
    try {
        auto level = data::MapManager::GetInstance()->GetLevel(entry);
        level->leveMode = data::LevelMode::Easy;
        dm->curLevelSelect = entry;
        dm->levelSelect = level;
    } catch (const std::exception& e) {
        Log::Error(std::string("The level did not load: ") + e.what());
        return false;
    }
    return true;
}

class SceneLauncher : public Component {
protected:
    void Start() override { StartCoroutine(Launch()); }

private:
    static Routine Launch() {
        co_await LoadGameAsLaunch();
        if (!GameDataManager::startError.empty()) {
            Log::Error("The game data did not load: " + GameDataManager::startError);
            Device::RequestQuit();
            co_return;
        }
        const std::string scene = Target();
        // Only the battle needs a level chosen beforehand; for the other scenes the first test
        // skips the selection.
        if (scene == battle::kGamePlaySceneName && !SelectNextLevel()) {
            Device::RequestQuit();
            co_return;
        }
        // Three states: empty while waiting, then true or false. It is shared with the callback,
        // so the callback can still write to it whenever it is called.
        auto answered = std::make_shared<std::optional<bool>>();
        online::LoginController::SilentLogin([answered](bool ok) { *answered = ok; });
        co_await WaitUntil([&] { return answered->has_value(); });
        // The first star reaches the optional, the second its answer; the wait above guarantees
        // that there is one.
        if (!**answered) Log::Info("The login failed; " + scene + " opens offline");
        if (auto* host = screens::MainController::GetInstance()) host->goToScecen(scene);
    }
};

}  // namespace

bool SceneNeedsLaunch(const std::string& scene) {
    return scene == home::HomeController::kSceneName || scene == battle::kGamePlaySceneName ||
           scene == screens::SynDataController::kSceneName || scene == tutorials::kTutorialSceneName;
}

void RegisterSceneLaunch(const std::string& scene) {
    Target() = scene;
    // Only the launcher is registered here; the target itself must be registered elsewhere under
    // its own name.
    SceneManager::Register(kSceneLaunchName,
                           [](Scene&) { GameObject::Create("SceneLaunch")->AddComponent<SceneLauncher>(); });
}

}  // namespace quorvel::app
