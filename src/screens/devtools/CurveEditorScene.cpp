/*
 * Registers a developer scene for editing curves, made of a handle layer, a line drawer and the
 * panel that controls it, with a close button back to the home scene.
 */
#include "screens/devtools/CurveEditorScene.h"

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "screens/MainController.h"
#include "shell/ScreenKit.h"
#include "shell/devtools/MapLineDrawer.h"
#include "shell/devtools/MapLineDrawerPanel.h"

namespace quorvel::screens {
using namespace engine;
using K = shell::ScreenKit;

void RegisterCurveEditorScene() {
    SceneManager::Register(kCurveEditorSceneName, [](Scene&) {
        GameObject* root = K::SceneCanvas("CurveEditorCanvas", Color{22, 30, 38, 255});
        GameObject* handles = K::Fill(root, "Handles");
        auto* drawer = GameObject::Create("Map Line Drawer")->AddComponent<quorvel::shell::MapLineDrawer>();
        // The drawer gets its handle layer before the panel is built on it, so Build receives a
        // drawer that is already connected.
        drawer->handleLayer = Ref<GameObject>(handles);
        quorvel::shell::MapLineDrawerPanel::Build(root, drawer);
        ui::Button* close = K::CloseButton(root, 960, 40, 96);
        close->onClick.Connect([] {
            if (auto* host = MainController::GetInstance())
                host->goToScecen(data::GameDataManager::GetInstance()->HomeScene);
        });
    });
}

}  // namespace quorvel::screens
