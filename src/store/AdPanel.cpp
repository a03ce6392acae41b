#include "store/AdPanel.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/Lang.h"

namespace quorvel::store {
namespace {
using namespace engine;
using namespace engine::ui;

const Color kOutline{42, 26, 18, 255};
const Color kGold{255, 216, 88, 255};
const Color kParchment{246, 231, 198, 255};

GameObject* Rect(GameObject* parent, const char* name, float x, float y, float w, float h) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = {w, h};
    rt->anchoredPosition = {x + w * 0.5f, -(y + h * 0.5f)};
    return g;
}

Text* Label(GameObject* g, const std::string& text, float size, Color color, bool display) {
    auto* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::Center;
    t->color = color;
    t->font = display ? kDisplayFont : kBodyFont;
    t->bold = display;
    t->outlineWidth = 4;
    t->outlineColor = kOutline;
    t->raycastTarget = false;
    return t;
}

}  // namespace

AdPanel* AdPanel::Open(bool rewarded, float seconds, float closeAfter, std::function<void(bool)> finished) {
    GameObject* root = GameObject::Create("AdPanel");
    DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;  // over every scene and popup

    // The backdrop takes every press, so nothing under the ad reacts.
    GameObject* back = GameObject::Create("Backdrop", root);
    back->AddComponent<RectTransform>()->Stretch();
    back->AddComponent<Image>()->color = Color{10, 8, 18, 240};

    // The picture in its own proportions (a portrait 9:16), framed.
    constexpr float kArtH = 1100, kArtW = kArtH * 9 / 16, kArtX = (1080 - kArtW) / 2;
    GameObject* art = Rect(root, "Art", kArtX, 360, kArtW, kArtH);
    auto* artImg = art->AddComponent<Image>();
    artImg->sprite = "ui/title_background";
    artImg->preserveAspect = true;
    artImg->raycastTarget = false;
    GameObject* frame = Rect(root, "Frame", kArtX - 20, 340, kArtW + 40, kArtH + 40);
    auto* frameImg = frame->AddComponent<Image>();
    frameImg->sprite = "ui/frame_gold";
    frameImg->type = Image::Type::Sliced;
    frameImg->border = Border{64, 64, 64, 64};
    frameImg->borderScale = 0.75f;
    frameImg->raycastTarget = false;

    Label(Rect(root, "Title", 90, 200, 900, 100),
          Lang::GetInstance()->getString(rewarded ? "ad_rewarded_title" : "ad_interstitial_title"), 64, kGold, true);
    auto* panel = root->AddComponent<AdPanel>();
    panel->note = Ref<Text>(Label(Rect(root, "Note", 90, 1500, 900, 80),
                                  Lang::GetInstance()->getString(rewarded ? "ad_reward_note" : "ad_note"), 40,
                                  kParchment, false));
    panel->countdown = Ref<Text>(Label(Rect(root, "Countdown", 390, 1600, 300, 140), "", 110, kGold, true));

    GameObject* close = Rect(root, "Close", 900, 190, 120, 120);
    close->AddComponent<Image>()->sprite = "ui/button_close";
    auto* button = close->AddComponent<Button>();
    button->pressedScale = 0.92f;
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
        if (auto* t = countdown.get()) t->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
        if (closeAfter > 0 && seconds - remaining_ >= closeAfter) {
            Close();
            co_return;
        }
        co_await NextFrame();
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
    done_ = true;
    auto fn = std::move(finished_);
    finished_ = nullptr;
    Destroy(gameObject());
    if (fn) fn(watched);
}

void AdPanel::OnDestroy() {
    // Torn down from outside (end of run): the ad counts as closed unwatched.
    if (!done_) {
        done_ = true;
        if (auto fn = std::move(finished_)) fn(false);
    }
}

}  // namespace quorvel::store
