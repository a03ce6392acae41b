#include <string>

#include "app/Wiring.h"
#include "battle/EnemyWaveManager.h"
#include "engine/Log.h"
#include "online/OnlineServices.h"
#include "screens/MainController.h"

namespace quorvel::app {

void WireOnline() {
    using screens::MainController;
    auto& online = OnlineServices::Get();
    // The login reaches the popup host through these.
    online.showLoading = [](bool show) { MainController::GetInstance()->ShowPopupLoading(show); };
    online.showAlert = [](const std::string& title, const std::string& text) {
        MainController::GetInstance()->ShowAlert(title, text);
    };
    online.goToScene = [](const std::string& scene) { MainController::GetInstance()->goToScecen(scene); };
    online.enemiesAlive = [] {
        auto* spawner = battle::EnemyWaveManager::GetInstance();
        return spawner ? static_cast<int>(spawner->GetListEnemy().size()) : 0;
    };
    online.tableApplied = [](std::string_view table) {
        engine::Log::Debug("[PullAllData] replaced the local table " + std::string(table));
    };
}

}  // namespace quorvel::app
