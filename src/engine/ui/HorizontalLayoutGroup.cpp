#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

namespace engine::ui {

Vector2 HorizontalLayoutGroup::PreferredSize() {
    auto kids = LayoutChildren();
    float w = padding.left + padding.right, h = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = ChildSize(kids[i]);
        w += s.x + (i > 0 ? spacing : 0);
        h = std::max(h, s.y);
    }
    return {w, h + padding.top + padding.bottom};
}

void HorizontalLayoutGroup::Arrange() {
    auto kids = LayoutChildren();
    if (kids.empty()) return;
    const UiRect r = rectTransform()->rect();
    const float innerW = r.width - padding.left - padding.right;
    const float innerH = r.height - padding.top - padding.bottom;
    std::vector<Vector2> sizes;
    float total = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = ChildSize(kids[i]);
        if (controlChildHeight) s.y = innerH;
        sizes.push_back(s);
        total += s.x + (i > 0 ? spacing : 0);
    }
    if (childForceExpandWidth && total < innerW) {
        const float extra = (innerW - total) / static_cast<float>(kids.size());
        for (auto& s : sizes) s.x += extra;
        total = innerW;
    }
    float x = padding.left + (innerW - total) * AlignX();
    for (size_t i = 0; i < kids.size(); ++i) {
        const float y = padding.top + (innerH - sizes[i].y) * AlignY();
        Place(kids[i], x, y, sizes[i]);
        x += sizes[i].x + spacing;
    }
}

}  // namespace engine::ui
