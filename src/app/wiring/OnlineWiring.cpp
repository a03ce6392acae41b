#include <string>

#include "app/Wiring.h"
#include "battle/EnemyWaveManager.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "online/OnlineServices.h"
#include "screens/MainController.h"

namespace quorvel::app {

namespace {
// A newer cloud save was found while a battle ran: the choice waits for the hub.
bool gCloudChoicePending = false;

// Opens the cloud-save choice once no scene change runs (the host drops a
// change asked for during another one).
engine::Routine OpenCloudSaveChoice() {
    auto* host = screens::MainController::GetInstance();
    while (host->IsChangingScene()) co_await engine::NextFrame();
    if (engine::SceneManager::ActiveSceneName() == "SynDataScene") co_return;
    host->goToScecen("SynDataScene");
}

}  // namespace

bool TakeCloudSaveChoice() {
    const bool pending = gCloudChoicePending;
    gCloudChoicePending = false;
    return pending;
}

void WireOnline() {
    using screens::MainController;
    auto& services = online::OnlineServices::Get();
    // The login reaches the popup host through these.
    services.showLoading = [](bool show) { MainController::GetInstance()->ShowPopupLoading(show); };
    services.showAlert = [](const std::string& title, const std::string& text) {
        MainController::GetInstance()->ShowAlert(title, text);
    };
    services.goToScene = [](const std::string& scene) { MainController::GetInstance()->goToScecen(scene); };
    services.enemiesAlive = [] {
        auto* spawner = battle::EnemyWaveManager::GetInstance();
        return spawner ? static_cast<int>(spawner->GetListEnemy().size()) : 0;
    };
    // Another device pushed since this one took the cloud save: the player
    // chooses between the two saves in the sync scene, as at a login with the
    // cloud ahead. A battle is never left for it: the hub asks when it opens.
    services.cloudSaveNewer = [] {
        const std::string scene = engine::SceneManager::ActiveSceneName();
        if (scene == "SynDataScene") return;  // the choice is open already
        if (scene == "GamePlayScene") {
            engine::Log::Info("Cloud save: newer on the server; the choice opens with the home hub");
            gCloudChoicePending = true;
            return;
        }
        engine::Log::Info("Cloud save: newer on the server; the player chooses which save stays");
        MainController::GetInstance()->StartCoroutine(OpenCloudSaveChoice());
    };
    services.tableApplied = [](std::string_view table) {
        engine::Log::Debug("[PullAllData] replaced the local table " + std::string(table));
    };
}

}  // namespace quorvel::app
