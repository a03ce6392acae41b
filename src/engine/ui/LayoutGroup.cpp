/*
 * Measures and places children in a row or column, one routine serving both directions. Both
 * passes start from LayoutChildren and ChildSize, so the reported size and the arrangement agree
 * on who takes part and how large each is. ArrangeLine then adjusts sizes, finds the start by
 * alignment and hands each child to Place.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

void LayoutGroup::Awake() { GetOrAddRect(gameObject()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() {
    std::vector<RectTransform*> out;
    for (auto& ch : gameObject()->children()) {
        if (!ch->activeSelf()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = rt->layoutElement(); le && le->enabled() && le->ignoreLayout) continue;
        // The fitter must run before the child's size is read, or the group would use the old one.
        if (auto* fit = rt->sizeFitter(); fit && fit->enabled()) fit->Fit();
        out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::ChildSize(RectTransform* child) {
    Vector2 s = child->size();
    if (auto* le = child->layoutElement(); le && le->enabled()) {
        // Zero is a real size here; only a negative value leaves the child's own.
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

void LayoutGroup::Place(RectTransform* child, float x, float y, Vector2 size) {
    child->anchorMin = {0, 1};
    child->anchorMax = {0, 1};
    child->sizeDelta = size;
    // The anchored position locates the pivot, with y growing upwards. A 40 x 20 child with a
    // centred pivot at (10, 5) gets (30, -15).
    child->anchoredPosition = {x + size.x * child->pivot.x, -(y + size.y * (1 - child->pivot.y))};
    child->Apply();
}

Vector2 LayoutGroup::LinePreferredSize(float spacing, bool vertical) {
    auto kids = LayoutChildren();
    float along = 0, across = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        const Vector2 s = ChildSize(kids[i]);
        // Spacing goes only between children: three of 50 with spacing 10 need 170.
        along += (vertical ? s.y : s.x) + (i > 0 ? spacing : 0);
        across = std::max(across, vertical ? s.x : s.y);
    }
    const float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
    return vertical ? Vector2{across + padX, along + padY} : Vector2{along + padX, across + padY};
}

void LayoutGroup::ArrangeLine(float spacing, bool vertical, bool controlCross, bool expandAlong) {
    auto kids = LayoutChildren();
    if (kids.empty()) return;
    const UiRect r = rectTransform()->rect();
    const float innerW = r.width - padding.left - padding.right;
    const float innerH = r.height - padding.top - padding.bottom;
    const float innerAlong = vertical ? innerH : innerW;
    auto alongOf = [vertical](Vector2& v) -> float& { return vertical ? v.y : v.x; };
    auto acrossOf = [vertical](Vector2& v) -> float& { return vertical ? v.x : v.y; };
    std::vector<Vector2> sizes;
    float total = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = ChildSize(kids[i]);
        if (controlCross) acrossOf(s) = vertical ? innerW : innerH;
        sizes.push_back(s);
        total += alongOf(s) + (i > 0 ? spacing : 0);
    }
    if (expandAlong && total < innerAlong) {
        // Two children of 50 with spacing 10 fill 110 of 210, so each grows by 50.
        const float extra = (innerAlong - total) / static_cast<float>(kids.size());
        for (auto& s : sizes) alongOf(s) += extra;
        // The line is now full, which leaves alignment nothing to shift.
        total = innerAlong;
    }
    // A line too long gives negative spare room: centred, 110 in 90 starts 10 before the padding
    // edge and overflows both ends equally.
    float pos = (vertical ? padding.top : padding.left) + (innerAlong - total) * (vertical ? AlignY() : AlignX());
    for (size_t i = 0; i < kids.size(); ++i) {
        if (vertical) {
            Place(kids[i], padding.left + (innerW - sizes[i].x) * AlignX(), pos, sizes[i]);
        } else {
            Place(kids[i], pos, padding.top + (innerH - sizes[i].y) * AlignY(), sizes[i]);
        }
        pos += alongOf(sizes[i]) + spacing;
    }
}

}  // namespace engine::ui
