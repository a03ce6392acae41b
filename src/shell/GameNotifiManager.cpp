#include "shell/GameNotifiManager.h"

#include <memory>

namespace quorvel {
GameNotifiManager* GameNotifiManager::GetInstance() {
    if (!instance) instance = std::make_shared<GameNotifiManager>();
    return instance.get();
}

void GameNotifiManager::ResetForNewRun() { instance.reset(); }

}  // namespace quorvel
