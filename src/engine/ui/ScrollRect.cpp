/*
 * Scrolls a content rect behind a viewport by changing its anchored position. Pointer handlers
 * record where a drag began and move the content with the pointer, and LateUpdate then carries on
 * with a timed snap, a spring back to the edge or inertia. Positions are compared in the
 * viewport's own space, y up, with the limits worked out in CalculateOffset. Moves go through
 * SetContentPosition, which respects locked axes and reports changes. Velocity is measured in
 * LateUpdate while dragging, so the flick test at the end of a drag depends on frames having run
 * in between.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// Softens a pull past the edge: the result keeps the sign of the pull and approaches the view size
// without reaching it. A pull of 100 in a view of 500 gives (1 - 1 / 1.11) * 500, about 49.5.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring step towards the target, with the velocity carried between calls by
// the caller. The factor e approximates exp(-x) and stays stable for long frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step has passed the target, or started on it without rising above it. Landing exactly
    // there prevents oscillation and leaves the velocity at zero.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// Axis 0 is x and any other value is y, which lets the code below treat both directions in one
// loop.
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; }

}  // namespace

void ScrollRect::Awake() { GetOrAddRect(gameObject()); }

// Without a viewport of its own, the scroll rect's object serves as the view.
RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.get()) return v;
    return GetOrAddRect(gameObject());
}

// The list that child indices in this class refer to: active children with a rect transform, in
// hierarchy order. Turning a child off shifts the indices after it. The list is rebuilt, with a
// layout, on each call.
std::vector<RectTransform*> ScrollRect::Children() {
    std::vector<RectTransform*> out;
    RectTransform* c = content.get();
    if (!c) return out;
    // Children placed by a layout group must be where they will be drawn.
    Canvas::LayoutTree(c->gameObject());
    for (auto& ch : c->gameObject()->children())
        if (ch->activeSelf())
            if (auto* rt = ch->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

int ScrollRect::childCount() { return static_cast<int>(Children().size()); }

UiRect ScrollRect::ViewBounds() { return View()->rect(); }

// The content's pivot in the viewport's space (y up). The content is a child
// of the viewport, or of something laid over it.
Vector2 ScrollRect::ContentPivotInView() {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c) return {};
    if (c->parentRect() == v) {
        const Vector2 p = c->LayoutLocalPosition();
        // Layout positions run y down and view space runs y up, hence the sign change.
        return {p.x, -p.y};
    }
    return v->ScreenToLocal(c->LocalToScreen({0, 0}));
}

UiRect ScrollRect::ContentBounds() {
    RectTransform* c = content.get();
    if (!c) return {};
    const UiRect r = c->rect();
    const Vector2 p = ContentPivotInView();
    return {p.x + r.x, p.y + r.y, r.width, r.height};
}

// Adds up the content's pivot, the child's pivot within the content and the centre of the child's
// rect. Only the middle term is y down, so it alone is subtracted in y.
Vector2 ScrollRect::ChildCenterInView(RectTransform* child) {
    const Vector2 pivot = ContentPivotInView();
    const Vector2 lp = child->LayoutLocalPosition();  // in the content's space, y down
    const Vector2 centre = child->rect().center();
    return {pivot.x + lp.x + centre.x, pivot.y - lp.y + centre.y};
}

// Gives the correction still needed after moving the content by delta, or zero on an axis that is
// within its limits or locked. Callers add it to the new position.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const UiRect view = ViewBounds();
    if (snapToChildren) {
        // Any child's centre may sit on the snap point, no further.
        auto kids = Children();
        if (kids.empty()) return offset;
        const Vector2 first = ChildCenterInView(kids.front()) + delta;
        const Vector2 last = ChildCenterInView(kids.back()) + delta;
        const Vector2 snap = view.center();
        for (int axis = 0; axis < 2; ++axis) {
            if (axis == 0 ? !horizontal : !vertical) continue;
            // Only the first and last child set the limits, so they must be the outermost ones;
            // min and max allow for either direction. With the snap point at 100 and the lowest
            // centre at 130, the correction is -30.
            float lo = std::min(Get(first, axis), Get(last, axis));
            float hi = std::max(Get(first, axis), Get(last, axis));
            const float s = Get(snap, axis);
            if (lo > s)
                Set(offset, axis, s - lo);
            else if (hi < s)
                Set(offset, axis, s - hi);
        }
        return offset;
    }
    const UiRect cb = ContentBounds();
    const float minX = cb.x + delta.x, maxX = cb.xMax() + delta.x;
    const float minY = cb.y + delta.y, maxY = cb.yMax() + delta.y;
    if (horizontal) {
        // Content that fits inside the view is held at the left edge, and vertically at the top
        // edge. Larger content is corrected only when a gap shows: a left edge 20 inside the view
        // gives -20.
        if (cb.width <= view.width)
            offset.x = view.x - minX;
        else if (minX > view.x)
            offset.x = view.x - minX;
        else if (maxX < view.xMax())
            offset.x = view.xMax() - maxX;
    }
    if (vertical) {
        if (cb.height <= view.height)
            offset.y = view.yMax() - maxY;
        else if (maxY < view.yMax())
            offset.y = view.yMax() - maxY;
        else if (minY > view.y)
            offset.y = view.y - minY;
    }
    return offset;
}

// An unchanged position returns early, so onValueChanged isn't sent for resting content. The
// Transform is brought up to date before listeners run.
void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition;
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->anchoredPosition = p;
    c->Apply();
    onValueChanged.Emit(normalizedPosition());
}

// Ends a snap wherever it has got to, without sending onSnapped.
void ScrollRect::StopMovement() {
    velocity = {0, 0};
    snapping_ = false;
}

// Measures along x whenever horizontal scrolling is on, even if vertical is too. On a tie the
// lower index wins; without children the result is -1.
int ScrollRect::NearestIndex() {
    auto kids = Children();
    if (kids.empty()) return -1;
    const Vector2 snap = ViewBounds().center();
    const int axis = horizontal ? 0 : 1;
    int best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < kids.size(); ++i) {
        const float d = std::fabs(Get(ChildCenterInView(kids[i]), axis) - Get(snap, axis));
        if (d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Falls linearly from max at the view's centre to min one child spacing away. With min 0.8, max 1
// and a spacing of 200, a child 50 off centre gets 1 - 0.2 * 0.25 = 0.95. An index out of range
// gets min.
float ScrollRect::ChildScale(int index, float min, float max) {
    auto kids = Children();
    if (index < 0 || index >= static_cast<int>(kids.size())) return min;
    const int axis = horizontal ? 0 : 1;
    const Vector2 snap = ViewBounds().center();
    const float d = std::fabs(Get(ChildCenterInView(kids[static_cast<size_t>(index)]), axis) - Get(snap, axis));
    float spacing = Get(kids[static_cast<size_t>(index)]->size(), axis);
    // The distance between the first two children stands for the spacing of them all; a single
    // child uses its own size.
    if (kids.size() > 1) {
        const float s = std::fabs(Get(ChildCenterInView(kids[1]), axis) - Get(ChildCenterInView(kids[0]), axis));
        if (s > 0) spacing = s;
    }
    if (spacing <= 0) return max;
    const float t = std::clamp(d / spacing, 0.0f, 1.0f);
    return max - (max - min) * t;
}

// The anchored position that would centre the child. Content and child move by the same amount, so
// the child's distance from the centre can be added directly. Without children the current
// position is kept.
Vector2 ScrollRect::TargetFor(int index) {
    RectTransform* c = content.get();
    auto kids = Children();
    if (!c || kids.empty()) return c ? c->anchoredPosition : Vector2{};
    index = std::clamp(index, 0, static_cast<int>(kids.size()) - 1);
    const Vector2 shift = ViewBounds().center() - ChildCenterInView(kids[static_cast<size_t>(index)]);
    Vector2 p = c->anchoredPosition;
    if (horizontal) p.x += shift.x;
    if (vertical) p.y += shift.y;
    return p;
}

void ScrollRect::StartSnap(int index, float duration) {
    RectTransform* c = content.get();
    if (!c) return;
    const int n = childCount();
    if (n == 0) return;
    snapIndex_ = std::clamp(index, 0, n - 1);
    snapFrom_ = c->anchoredPosition;
    snapTo_ = TargetFor(snapIndex_);
    snapTime_ = 0;
    snapLength_ = duration;
    snapping_ = true;
    // Leftover drag speed would otherwise resume as inertia once the snap ends.
    velocity = {0, 0};
    if (duration <= 0) {
        SetContentPosition(snapTo_);
        snapping_ = false;
        // Must come before moving_ is cleared, because TrackItem does nothing when both that flag
        // and snapToChildren are off.
        TrackItem();
        moving_ = false;
        onSnapped.Emit(snapIndex_);
    }
}

void ScrollRect::JumpToIndex(int index, float duration) {
    if (!content || childCount() == 0) return;
    moving_ = true;
    onStartMoving.Emit();
    StartSnap(index, duration);
}

// 0 shows the left or bottom end of the content and 1 the right or top. With a view from -100 to
// 100 and content from -250 to 250, x is 150 / 300 = 0.5. An axis without room to scroll reports
// 0.
Vector2 ScrollRect::normalizedPosition() {
    const UiRect view = ViewBounds(), cb = ContentBounds();
    Vector2 n{0, 0};
    if (cb.width > view.width) n.x = (view.x - cb.x) / (cb.width - view.width);
    if (cb.height > view.height) n.y = (view.y - cb.y) / (cb.height - view.height);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* c = content.get();
    if (!c) return;
    const UiRect view = ViewBounds(), cb = ContentBounds();
    Vector2 p = c->anchoredPosition;
    // The inverse of normalizedPosition: finds where the content's edge should be and shifts by
    // the difference. The input isn't clamped.
    if (horizontal && cb.width > view.width) p.x += (view.x - n.x * (cb.width - view.width)) - cb.x;
    if (vertical && cb.height > view.height) p.y += (view.y - n.y * (cb.height - view.height)) - cb.y;
    SetContentPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content || !isActiveAndEnabled()) return;
    dragging_ = true;
    snapping_ = false;
    // Taken in the view's space, which stays put while the content moves under the pointer.
    pointerStart_ = View()->ScreenToLocal(data.position);
    contentStart_ = content->anchoredPosition;
    // Starts the speed measurement afresh, so movement from before the drag doesn't count.
    prevPosition_ = contentStart_;
    dragStartIndex_ = NearestIndex();
    moving_ = true;
    onStartMoving.Emit();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    const Vector2 local = View()->ScreenToLocal(data.position);
    // Worked out from the start of the drag rather than the last event, so the rubber effect isn't
    // applied on top of itself.
    Vector2 position = contentStart_ + (local - pointerStart_);
    const Vector2 offset = CalculateOffset(position - c->anchoredPosition);
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        const UiRect view = ViewBounds();
        // The offset has already put the content back on its edge; subtracting the softened pull
        // lets it out again. For an offset of -100 in a view of 500, it ends about 49.5 past the
        // edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
    TrackItem();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (!snapToChildren || childCount() == 0) return;
    int target = NearestIndex();
    const int axis = horizontal ? 0 : 1;
    const float speed = Get(velocity, axis);
    // A quick flick too short to change the nearest child still moves on by one. If the drag
    // already reached another child, that one is used.
    if (std::fabs(speed) >= flickSpeed && target == dragStartIndex_) {
        // Content moving towards the start brings the next child in.
        const bool forward = axis == 0 ? speed < 0 : speed > 0;
        target = std::clamp(target + (forward ? 1 : -1), 0, childCount() - 1);
    }
    onItemFoundToSnap.Emit(target);
    StartSnap(target, snapDuration);
}

void ScrollRect::TrackItem() {
    if (!snapToChildren && !moving_) return;
    const int now = NearestIndex();
    if (now != lastItem_) {
        // The first item seen is only remembered. After the list has been empty the index is -1,
        // so the next item counts as first again.
        const bool first = lastItem_ < 0;
        lastItem_ = now;
        if (!first && now >= 0) onItemChanged.Emit(now);
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    if (lastItem_ < 0) lastItem_ = NearestIndex();
    if (snapping_) {
        snapTime_ += dt;
        // Aim at where the child is now (a layout may have moved it).
        snapTo_ = TargetFor(snapIndex_);
        const float t = snapLength_ > 0 ? std::clamp(snapTime_ / snapLength_, 0.0f, 1.0f) : 1.0f;
        // Fast at the start and slow at the end: halfway through the time, e is already 0.875.
        const float e = 1 - (1 - t) * (1 - t) * (1 - t);  // cubic out
        SetContentPosition(snapFrom_ + (snapTo_ - snapFrom_) * e);
        TrackItem();
        if (t >= 1) {
            // Both flags are cleared before the event, so a listener can start another jump
            // without having its state overwritten.
            snapping_ = false;
            moving_ = false;
            onSnapped.Emit(snapIndex_);
        }
        prevPosition_ = c->anchoredPosition;
        return;
    }
    // The speed measurement below divides by dt.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float v = Get(velocity, axis);
            float p = Get(position, axis);
            if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
                p = SmoothDamp(p, p + Get(offset, axis), v, elasticity, dt);
                // Cutting off small speeds lets the movement come to rest instead of fading
                // forever.
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The rate is the share of speed kept after one second, whatever the frame length.
                // With a rate of 0.25, half the speed is left after 0.5 seconds.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
            Set(velocity, axis, v);
            Set(position, axis, p);
        }
        // Inertia may have carried the content past an edge in this step, so it is pulled back
        // before being shown.
        if (movementType == MovementType::Clamped)
            position = position + CalculateOffset(position - c->anchoredPosition);
        SetContentPosition(position);
        TrackItem();
    }
    if (dragging_ && inertia) {
        const Vector2 now = c->anchoredPosition;
        const Vector2 v = (now - prevPosition_) * (1 / dt);
        // Blends in the newest speed by dt * 10, which evens out jerky pointer input: a frame of
        // 0.02 seconds counts for a fifth, and one of 0.1 or longer replaces the old value.
        velocity = velocity + (v - velocity) * std::clamp(dt * 10, 0.0f, 1.0f);
    }
    prevPosition_ = c->anchoredPosition;
}

}  // namespace engine::ui
