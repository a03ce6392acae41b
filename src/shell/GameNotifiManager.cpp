#include "shell/GameNotifiManager.h"

#include <memory>

namespace quorvel {
namespace {

std::unique_ptr<GameNotifiManager>& Slot() {
    static std::unique_ptr<GameNotifiManager> flags;
    return flags;
}

}  // namespace

GameNotifiManager* GameNotifiManager::instance = nullptr;

GameNotifiManager* GameNotifiManager::GetInstance() {
    if (!Slot()) {
        Slot() = std::make_unique<GameNotifiManager>();
        instance = Slot().get();
    }
    return instance;
}

void GameNotifiManager::ResetForNewRun() {
    Slot().reset();
    instance = nullptr;
}

}  // namespace quorvel
