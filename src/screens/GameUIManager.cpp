#include "screens/GameUIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/Input.h"
#include "screens/MainController.h"
#include "shell/IGamePopupHub.h"
#include "store/StoreSheet.h"

namespace quorvel::screens {

GameUIManager* GameUIManager::GetInstance() {
    if (GameUIManager* m = instance.get()) return m;
    engine::GameObject* g = engine::GameObject::Create("GameUIManager");
    auto* m = g->AddComponent<GameUIManager>();
    engine::DontDestroyOnLoad(g);
    return m;
}

void GameUIManager::Awake() { instance = engine::Ref<GameUIManager>(this); }

void GameUIManager::Update() {
    if (engine::Input::Current().BackKeyDown()) OnBackKey();
}

void GameUIManager::OnBackKey() {
    engine::Log::Info("Back key");
    // The store's purchase sheet takes the back key as its cancel.
    if (store::StoreSheet* sheet = store::StoreSheet::Current()) {
        sheet->Choose(store::StoreSheet::Answer::Cancel);
        return;
    }
    if (MainController* host = MainController::instance.get(); host && host->CloseCurrentPopupAnimated()) return;
    if (inGamePlay) return;
    if (IGamePopupHub* hub = IGamePopupHub::Current(); hub && !hub->CloseCurrentPopup())
        if (MainController* host = MainController::GetInstance()) host->ShowPopupQuitGame();
}

}  // namespace quorvel::screens
