#include "engine/ui/LayoutGroup.h"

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
        if (auto* le = ch->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        if (auto* fit = ch->GetComponent<ContentSizeFitter>(); fit && fit->enabled()) fit->Fit();
        out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::ChildSize(RectTransform* child) {
    Vector2 s = child->size();
    if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

void LayoutGroup::Place(RectTransform* child, float x, float y, Vector2 size) {
    child->anchorMin = {0, 1};
    child->anchorMax = {0, 1};
    child->sizeDelta = size;
    child->anchoredPosition = {x + size.x * child->pivot.x, -(y + size.y * (1 - child->pivot.y))};
    child->Apply();
}

}  // namespace engine::ui
