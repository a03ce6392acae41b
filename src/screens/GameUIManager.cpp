/*
 * Polls the back key each frame and offers a press to one taker at a time: the purchase sheet, the
 * host's popup, then, outside battle, the home hub. A step that uses the press ends the handling,
 * so one press closes at most one thing.
 */
#include "screens/GameUIManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/Input.h"
#include "screens/MainController.h"
#include "shell/IGamePopupHub.h"
#include "store/StoreSheet.h"

namespace quorvel::screens {

GameUIManager* GameUIManager::GetInstance() {
    // Awake publishes the instance, so a later call finds it here instead of creating a second
    // object.
    if (GameUIManager* m = engine::SceneInstance<GameUIManager>::Get()) return m;
    engine::GameObject* g = engine::GameObject::Create("GameUIManager");
    auto* m = g->AddComponent<GameUIManager>();
    engine::DontDestroyOnLoad(g);
    return m;
}

void GameUIManager::Awake() { engine::SceneInstance<GameUIManager>::Publish(this, *this); }

void GameUIManager::Update() {
    if (engine::Input::Current().BackKeyDown()) OnBackKey();
}

void GameUIManager::OnBackKey() {
    engine::Log::Info("Back key");
    // The store's purchase sheet takes the back key as its cancel.
    if (store::StoreSheet* sheet = store::StoreSheet::GetInstance()) {
        sheet->Choose(store::StoreSheet::Answer::Cancel);
        return;
    }
    if (MainController* host = MainController::GetInstance(); host && host->CloseCurrentPopupAnimated()) return;
    if (inGamePlay) return;
    // The quit question needs a hub that reports nothing to close; without a hub, the press ends
    // here.
    if (shell::IGamePopupHub* hub = shell::IGamePopupHub::GetInstance(); hub && !hub->CloseCurrentPopup())
        if (MainController* host = MainController::GetInstance()) host->ShowPopupQuitGame();
}

}  // namespace quorvel::screens
