/*
 * Adapts layout when components start: the canvas match from a stored preference, and fixed
 * offsets or scales on zone maps when the game data flags a tablet. The label fitter differs,
 * since its coroutine keeps measuring the text again.
 */
#include "screens/LayoutHelpers.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "engine/Preferences.h"
#include "engine/ui/Canvas.h"

namespace quorvel::screens {
using namespace quorvel::data;
using namespace engine;

namespace {
bool Tablet() {
    auto* data = shell::GameSession::Current().Find<data::GameDataManager>();
    return data && data->isIpad;
}
}  // namespace

void CanvasSacleCheck::Start() {
    if (auto* c = GetComponent<ui::Canvas>())
        c->matchWidthOrHeight = Preferences::Shared().GetInt("isIphoneX", 0) == 1 ? 0.0f : 1.0f;
}

void TextScaler::Start() {
    if (!rectTransform) rectTransform = Ref<ui::RectTransform>(GetComponent<ui::RectTransform>());
    if (!_text) _text = Ref<ui::Text>(GetComponent<ui::Text>());
    // The starting width becomes the upper limit in Fit, so it is read before the loop starts
    // changing sizeDelta.x. With a width of 200, text preferring 120 gives 120, and text
    // preferring 260 gives 200.
    if (auto* rt = rectTransform.get()) width = rt->sizeDelta.x;
    StartCoroutine(Fit());
}

Routine TextScaler::Fit() {
    for (;;) {
        ui::RectTransform* rt = rectTransform.get();
        ui::Text* t = _text.get();
        if (rt && t) rt->sizeDelta.x = std::min(t->preferredWidth(), width);
        co_await WaitSeconds(time);
    }
}

void Zone1UIControl::Start() {
    if (!Tablet()) return;
    if (auto* l = treeLeft.get()) l->transform().localPosition = {-3.75f, 0, 0};
    if (auto* r = treeRight.get()) r->transform().localPosition = {1, 0, 0};
}

void Zone5UIControl::Start() {
    if (!Tablet()) return;
    if (auto* bg = imgBg.get()) bg->transform().localScale = {0.94f, 1, 1.7f};
}

}  // namespace quorvel::screens
