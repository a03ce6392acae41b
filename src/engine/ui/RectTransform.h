#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle.
//
// Like the UI layouts the game was designed with, a rect transform works with
// y pointing up: anchors, pivot and anchored position are fractions and
// offsets where (0, 0) is the bottom-left corner of the parent and (1, 1) its
// top-right. The anchors name a rectangle inside the parent (min and max
// corners as fractions of the parent's size); the element's size is that
// rectangle's size plus `sizeDelta`, and its pivot sits `anchoredPosition`
// away from the pivot's point in the anchor rectangle.
//
// The element's Transform is kept in step: its local position becomes the
// pivot's place in the parent (canvas pixels, y down, like every Transform).
// Moving the Transform directly (a tween, a re-parent) is taken back into the
// anchored position at the next layout, so both stay usable.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/RectF.h"

namespace engine::ui {

class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;

// A rectangle in a rect transform's own space: y up, origin at the pivot.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    constexpr bool operator==(const UiRect&) const = default;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The parent's rect transform, or null at the top of a UI tree.
    RectTransform* parentRect() const;
    // The layout components on this object (enabled or not; null when it has
    // none). Like `parentRect`, looked up again only after the engine's
    // hierarchy changed (a component, object, parent or active flag).
    ContentSizeFitter* sizeFitter() const;
    LayoutGroup* layoutGroup() const;
    LayoutElement* layoutElement() const;

    // The element's rectangle in its own space (y up, relative to the pivot).
    // Kept between calls until a field of this element or of an ancestor
    // changes, or the parent does.
    UiRect rect() const;
    Vector2 size() const { return rect().size(); }

    // Anchor shorthands.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors on all four edges of the parent with the given insets (left,
    // bottom, right, top) in the parent's units.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The offsets of the rectangle's corners from the anchor corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The local position of the pivot in the parent's Transform space (y down),
    // as the layout writes it.
    Vector2 LayoutLocalPosition() const;

    // Brings the Transform in step with the rect (taking outside moves back
    // into `anchoredPosition` first). Also done for the ancestors by the
    // corner functions below, and for the whole tree before each draw.
    void Apply();
    void ApplyWithAncestors();

    // A layout pass: while one is open, an element that has been laid out
    // (Settle) keeps its rect without looking at its ancestors again, since
    // a pass only writes the elements below the one it is at. Passes nest.
    class LayoutPass {
    public:
        LayoutPass();
        ~LayoutPass();
        LayoutPass(const LayoutPass&) = delete;
        LayoutPass& operator=(const LayoutPass&) = delete;

    private:
        uint64_t previous_;
    };
    // A pass for hit tests: nothing in it writes a rect field or moves a
    // Transform, so an element brought in step with its ancestors stays so
    // until it closes, and later elements below it stop there. Opened inside
    // another pass, it is just that pass.
    class HitTestPass {
    public:
        HitTestPass();
        ~HitTestPass();
        HitTestPass(const HitTestPass&) = delete;
        HitTestPass& operator=(const HitTestPass&) = delete;

    private:
        bool opened_;
    };
    // Marks this element as laid out for the open pass (if any).
    void Settle();

    // Corners on the canvas (pixels, y down), in the order bottom-left,
    // top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 out[4]);
    // The axis-aligned box around the world corners.
    RectF ScreenRect();
    bool ContainsScreenPoint(Vector2 screenPoint);
    // A canvas point in this element's own space (y up, relative to the pivot).
    Vector2 ScreenToLocal(Vector2 screenPoint);
    // A point of this element's own space on the canvas.
    Vector2 LocalToScreen(Vector2 local);

private:
    struct KeptRect {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;  // what `rect` came from
        const RectTransform* parent = nullptr;
        uint64_t parentStamp = 0;
        uint64_t stamp = 0;      // 0: nothing kept yet
        uint64_t settledIn = 0;  // the layout pass that laid this element out
        UiRect rect;
    };
    // A number that changes whenever `rect` may have.
    uint64_t RectStamp() const;

    struct Found {
        uint64_t hierarchy = 0;  // the hierarchy version they were found in; 0: not yet
        RectTransform* parent = nullptr;
        ContentSizeFitter* fitter = nullptr;
        LayoutGroup* group = nullptr;
        LayoutElement* element = nullptr;
    };
    const Found& Lookups() const;

    // What the last Apply placed the Transform from.
    struct Applied {
        const RectTransform* parent = nullptr;
        uint64_t parentStamp = 0;
        Vector2 anchoredPosition, anchorMin, anchorMax, pivot;
    };

    bool written_ = false;
    Vector2 lastWritten_{};
    Applied applied_;
    uint64_t inStepIn_ = 0;  // the hit-test pass that applied it with its ancestors
    mutable KeptRect kept_;
    mutable Found found_;
};

// The rect transform of an object, added when it has none.
RectTransform* GetOrAddRect(GameObject* object);

}  // namespace engine::ui
