/*
 * Shows the popups of the MainController host from a single table of steps, used in two ways. The
 * controller's Update walks the table on a timer, and the registered scene lays out one button per
 * entry that runs the same action. A mouse press turns the timer off, and nothing here turns it on
 * again, so from then on only the buttons open popups.
 */
#include "app/PopupGalleryScene.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "screens/MainController.h"
#include "shell/ScreenKit.h"

namespace quorvel::app {
namespace {

using namespace engine;
using namespace engine::ui;
using K = quorvel::shell::ScreenKit;
using quorvel::screens::MainController;

MainController* Host() { return MainController::CreateHost(); }

}  // namespace

// The times must rise from entry to entry, because Update stops at the first step that is not yet
// due. The names are button captions and also keys: Update compares them with "Ad failed" and
// "Cover".
std::vector<PopupGalleryController::Step> PopupGalleryController::Steps() {
    return {
        {0.5f, "Alert", [] { Host()->ShowAlert("Notice", "The castle gates are open. Defend them!"); }},
        {3.0f, "No coins", [] { Host()->ShowAlertNoCoins("Coins", ""); }},
        {5.5f, "No gems", [] { Host()->ShowAlertNoGem("Gems", ""); }},
        {8.0f, "Ad notice", [] { Host()->ShowAlertVideoAds(); }},
        {9.5f, "Ad failed", [] { Host()->ShowAlertVideoAdsFailed(); }},
        {11.0f, "Confirm",
         [] {
             Host()->ShowPopupConfirm("Sell", "Sell the Flame Sword for 1,200 coins?", "Sell", nullptr, nullptr, "");
         }},
        {13.5f, "Quit", [] { Host()->ShowPopupQuitGame(); }},
        {16.0f, "Leaderboard", [] { Host()->ShowPopupTopUser(); }},
        {18.5f, "Cover", [] { Host()->goToScecen(kPopupGallerySceneName); }},
    };
}

void PopupGalleryController::Update() {
    const double now = Time::unscaledTime();
    // The negative start value means not started, so the script's zero is the first Update, not
    // the creation of the component.
    if (start_ < 0) start_ = now;
    // Tested before the steps, so a step due in the same frame as the press does not run.
    if (Input::Current().GetMouseButtonDown(0)) autoplay = false;
    if (!autoplay) return;
    static const std::vector<Step> steps = Steps();
    const float t = static_cast<float>(now - start_);
    // A loop, so a long frame catches up: at t = 6 with next_ at 1, both the 3.0 and the 5.5 step
    // run in this one call.
    while (next_ < steps.size() && t >= steps[next_].at) {
        const Step& s = steps[next_++];
        // The ad failure and the cover act on what is open; the others replace it.
        if (s.name != "Ad failed" && s.name != "Cover") Host()->CloseCurrentPopup();
        s.show();
    }
}

void RegisterPopupGalleryScene() {
    SceneManager::Register(kPopupGallerySceneName, [](Scene&) {
        Host();
        GameObject* root = GameObject::Create("Popup Gallery Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<PopupGalleryController>();
        GameObject* sky = K::Fill(root, "sky");
        K::AddImage(sky, "title_background");
        K::Ribbon(root, "POPUP GALLERY", {150, 128, 780, 150}, 60);
        GameObject* panel = K::Panel(root, "panel_stone", {60, 330, 960, 1000}, "Open a popup");
        const auto steps = PopupGalleryController::Steps();
        const char* colours[] = {"green", "blue", "orange", "red"};
        for (size_t i = 0; i < steps.size(); ++i) {
            // Two columns, filled row by row: i = 3 gives x = 490 and y = 280.
            const float x = 50 + static_cast<float>(i % 2) * 440, y = 110 + static_cast<float>(i / 2) * 170;
            Button* b = K::MakeButton(panel, colours[i % 4], steps[i].name, {x, y, 420, 130}, 46);
            // The action is copied because the steps vector is gone by the time a button is
            // pressed.
            auto show = steps[i].show;
            b->onClick.Connect([show] { show(); });
        }
    });
}

}  // namespace quorvel::app
