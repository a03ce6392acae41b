#pragma once
// Base of the layout groups: they place their active children (in sibling
// order, skipping those whose LayoutElement ignores layout) inside their own
// rectangle less the padding, and report the size the children need.
// Children are anchored to the group's top-left corner; their pivots are kept.
#include <vector>

#include "engine/Component.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::TopLeft;

    // Places the children now (the canvas does it before each draw).
    virtual void Arrange() = 0;
    // The size of the children with padding and spacing, in reference pixels.
    virtual Vector2 PreferredSize() = 0;

    RectTransform* rectTransform() { return GetOrAddRect(gameObject()); }

protected:
    void Awake() override;
    // The children that take part, with their size fitters applied first.
    std::vector<RectTransform*> LayoutChildren();
    // A child's size as the group sees it.
    static Vector2 ChildSize(RectTransform* child);
    // Puts a child's top-left corner at (x, y) from the group's top-left
    // corner (y growing downwards), with the given size.
    void Place(RectTransform* child, float x, float y, Vector2 size);
    // Alignment fractions: 0 left/top, 0.5 centre, 1 right/bottom.
    float AlignX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f; }
    float AlignY() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f; }

    // A row (vertical false) or column of children `spacing` apart: its
    // preferred size, and the placing. `controlCross` gives each child the
    // inner size across the line; `expandAlong` spreads spare room over them.
    Vector2 LinePreferredSize(float spacing, bool vertical);
    void ArrangeLine(float spacing, bool vertical, bool controlCross, bool expandAlong);
};

}  // namespace engine::ui
