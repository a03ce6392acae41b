/*
 * Shows a full-screen ad with a countdown and reports whether it was watched to the end. Open
 * builds the canvas and starts Play, which counts the time down each frame. Running out, the close
 * button and the closeAfter limit all lead to Finish; destruction from outside reports through
 * OnDestroy. These paths share `done_`, so the first one to arrive sends the only report.
 */
#include "store/AdPanel.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

AdPanel* AdPanel::Open(bool rewarded, float seconds, float closeAfter, std::function<void(bool)> finished) {
    GameObject* root = GameObject::Create("AdPanel");
    DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;  // over every scene and popup

    // The backdrop takes every press, so nothing under the ad reacts.
    K::AddImage(K::Fill(root, "Backdrop"), "", Color{10, 8, 18, 240});

    // The picture in its own proportions (a portrait 9:16), framed.
    constexpr float kArtH = 1100, kArtW = kArtH * 9 / 16, kArtX = (1080 - kArtW) / 2;
    K::Picture(K::Place(root, "Art", kArtX, 360, kArtW, kArtH), "title_background")->preserveAspect = true;
    K::AddSliced(K::Place(root, "Frame", kArtX - 20, 340, kArtW + 40, kArtH + 40), "frame_gold", K::kPanelBorder, 0.75f)
        ->raycastTarget = false;

    const shell::Lang* lang = shell::Lang::GetInstance();
    K::Label(root, lang->getString(rewarded ? "ad_rewarded_title" : "ad_interstitial_title"), {90, 200, 900, 100},
             {.size = 64, .color = K::kGold, .outline = 4});
    auto* panel = root->AddComponent<AdPanel>();
    panel->note =
        Ref<Text>(K::Label(root, lang->getString(rewarded ? "ad_reward_note" : "ad_note"), {90, 1500, 900, 80},
                           {.size = 40, .color = K::kParchment, .display = false, .outline = 4}));
    panel->countdown =
        Ref<Text>(K::Label(root, "", {390, 1600, 300, 140}, {.size = 110, .color = K::kGold, .outline = 4}));

    ui::Button* button = K::CloseButton(root, 900, 190, 120);
    button->onClick.Connect([p = Ref<AdPanel>(panel)] {
        if (auto* live = p.get()) live->Close();
    });

    panel->rewarded_ = rewarded;
    panel->finished_ = std::move(finished);
    engine::SceneInstance<AdPanel>::Publish(panel, *panel);
    panel->StartCoroutine(panel->Play(seconds, closeAfter));
    return panel;
}

Routine AdPanel::Play(float seconds, float closeAfter) {
    remaining_ = seconds;
    while (remaining_ > 0) {
        // Rounds up, so 4.2 shows 5 and 0 never appears.
        if (auto* t = countdown.get()) t->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
        // With 5 seconds and closeAfter 2, the ad closes once 3 or fewer remain and counts as
        // unwatched; zero or less turns this off.
        if (closeAfter > 0 && seconds - remaining_ >= closeAfter) {
            Close();
            co_return;
        }
        co_await NextFrame();
        // Unscaled time keeps the countdown running while game time is paused.
        remaining_ -= Time::unscaledDeltaTime();
    }
    remaining_ = 0;
    Finish(true);
}

void AdPanel::Close() {
    if (done_) return;
    Finish(remaining_ <= 0);
}

void AdPanel::Finish(bool watched) {
    if (done_) return;
    // Set before the object is destroyed, so OnDestroy does not report a second time.
    done_ = true;
    // Moved to a local, so the call below no longer relies on the panel's own member.
    auto fn = std::move(finished_);
    finished_ = nullptr;
    Destroy(gameObject());
    if (fn) fn(watched);
}

void AdPanel::OnDestroy() {
    // Torn down from outside (end of run): the ad counts as closed unwatched.
    if (!done_) {
        // Set first, so a Close from within the callback does nothing.
        done_ = true;
        if (auto fn = std::move(finished_)) fn(false);
    }
}

}  // namespace quorvel::store
