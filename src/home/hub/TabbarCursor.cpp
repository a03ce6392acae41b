/*
 * Hides the marker at once, or activates it and eases its scale from 0.6 to 1, dropping any
 * running tween first so two never overlap.
 */
#include "home/hub/TabbarCursor.h"

#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"

namespace quorvel::home {

void TabbarCursor::Show(bool show) {
    engine::GameObject* g = gameObject();
    if (!show) {
        g->SetActive(false);
        return;
    }
    g->SetActive(true);
    engine::Tweens::Kill(g);
    g->transform().localScale = {0.6f, 0.6f, 1};
    engine::Tweens::Scale(g, 1.0f, 0.25f)->SetEase(engine::Ease::OutBack);
}

}  // namespace quorvel::home
