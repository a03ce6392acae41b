/*
 * Builds a one-off burst from UI images and tweens: a swelling glow and a ring of sparks under one
 * object that is destroyed after its lifetime. Burst does the work, and the named effects only
 * choose its colour, spark count and reach. Callers must not use the returned pointer once the
 * lifetime has passed.
 */
#include "home/HomeEffects.h"

#include <cmath>

#include "engine/motion/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/ScreenKit.h"

namespace quorvel::home {

using engine::GameObject;
using engine::Tweens;

engine::GameObject* HomeEffects::Burst(GameObject* place, engine::Color color, int sparks, float reach,
                                       float lifetime) {
    if (!place) return nullptr;
    GameObject* parent = place->parent() ? place->parent() : place;
    auto* from = place->GetComponent<engine::ui::RectTransform>();
    GameObject* fx = GameObject::Create("Effect", parent);
    auto* rt = fx->AddComponent<engine::ui::RectTransform>();
    // Under the same parent, equal anchors, pivot, position and size make the effect cover the
    // place exactly. A place with no parent holds the effect itself, which then stretches to fill
    // it.
    if (from && parent != place) {
        rt->anchorMin = from->anchorMin;
        rt->anchorMax = from->anchorMax;
        rt->pivot = from->pivot;
        rt->anchoredPosition = from->anchoredPosition;
        rt->sizeDelta = from->sizeDelta;
    } else {
        rt->Stretch();
    }
    // A soft glow that swells and fades...
    GameObject* glow = shell::ScreenKit::Fill(fx, "Glow", -20);
    auto* glowImg = shell::ScreenKit::AddImage(glow, "glow", color);
    glowImg->raycastTarget = false;
    glow->transform().localScale = {0.3f, 0.3f, 1};
    Tweens::Scale(glow, 1.5f, 0.5f)->SetEase(engine::Ease::OutBack);
    Tweens::Fade(glowImg, 0, 0.9f)->SetDelay(0.4f);
    // ... and sparks that fly out from its middle.
    for (int i = 0; i < sparks; ++i) {
        // Even steps around a circle: with 8 sparks and a reach of 140, spark 1 flies at 45
        // degrees to about (99, 99). With 0 sparks the division is not reached.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sparks);
        GameObject* s = GameObject::Create("Spark", fx);
        auto* srt = s->AddComponent<engine::ui::RectTransform>();
        srt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        srt->sizeDelta = {44, 44};
        auto* img = shell::ScreenKit::AddImage(s, "fx_spark", color);
        img->raycastTarget = false;
        const engine::Vector2 to{std::cos(a) * reach, std::sin(a) * reach};
        Tweens::AnchorPos(srt, to, 0.7f)->SetEase(engine::Ease::OutQuad);
        Tweens::Fade(img, 0, 0.5f)->SetDelay(0.45f);
    }
    // The glow has faded at 1.3 s (0.4 + 0.9) and the sparks at 0.95 s (0.45 + 0.5); a shorter
    // lifetime cuts them off.
    engine::Destroy(fx, lifetime);
    return fx;
}

engine::GameObject* HomeEffects::LevelUp(GameObject* place) {
    return Burst(place, engine::Color{255, 216, 88, 255}, 10, 180);
}

engine::GameObject* HomeEffects::Evolution(GameObject* place) {
    return Burst(place, engine::Color{197, 88, 255, 255}, 16, 300);
}

engine::GameObject* HomeEffects::Failure(GameObject* place) {
    return Burst(place, engine::Color{230, 70, 60, 255}, 8, 140);
}

}  // namespace quorvel::home
