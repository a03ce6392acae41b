/*
 * Resizes a rectangle to its content's preferred size, asking an enabled layout group first and an
 * enabled text otherwise; with neither, the rectangle stays as it is.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void ContentSizeFitter::Fit() {
    auto* rt = GetOrAddRect(gameObject());
    Vector2 want{-1, -1};
    if (auto* group = rt->layoutGroup(); group && group->enabled()) {
        want = group->PreferredSize();
    } else if (auto* text = GetComponent<Text>(); text && text->enabled()) {
        want.x = text->preferredWidth();
        if (verticalFit == FitMode::PreferredSize) {
            // The width is set before preferredHeight() is asked, so a height that depends on the
            // rectangle's width is taken at the new one.
            if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(Axis::Horizontal, want.x);
            want.y = text->preferredHeight();
        }
    } else {
        return;
    }
    if (horizontalFit == FitMode::PreferredSize && want.x >= 0) rt->SetSizeWithCurrentAnchors(Axis::Horizontal, want.x);
    if (verticalFit == FitMode::PreferredSize && want.y >= 0) rt->SetSizeWithCurrentAnchors(Axis::Vertical, want.y);
}

}  // namespace engine::ui
