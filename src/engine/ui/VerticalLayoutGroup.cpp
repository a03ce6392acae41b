#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace engine::ui {

Vector2 VerticalLayoutGroup::PreferredSize() {
    auto kids = LayoutChildren();
    float w = 0, h = padding.top + padding.bottom;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = ChildSize(kids[i]);
        h += s.y + (i > 0 ? spacing : 0);
        w = std::max(w, s.x);
    }
    return {w + padding.left + padding.right, h};
}

void VerticalLayoutGroup::Arrange() {
    auto kids = LayoutChildren();
    if (kids.empty()) return;
    const UiRect r = rectTransform()->rect();
    const float innerW = r.width - padding.left - padding.right;
    const float innerH = r.height - padding.top - padding.bottom;
    std::vector<Vector2> sizes;
    float total = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = ChildSize(kids[i]);
        if (controlChildWidth) s.x = innerW;
        sizes.push_back(s);
        total += s.y + (i > 0 ? spacing : 0);
    }
    if (childForceExpandHeight && total < innerH) {
        const float extra = (innerH - total) / static_cast<float>(kids.size());
        for (auto& s : sizes) s.y += extra;
        total = innerH;
    }
    float y = padding.top + (innerH - total) * AlignY();
    for (size_t i = 0; i < kids.size(); ++i) {
        const float x = padding.left + (innerW - sizes[i].x) * AlignX();
        Place(kids[i], x, y, sizes[i]);
        y += sizes[i].y + spacing;
    }
}

}  // namespace engine::ui
