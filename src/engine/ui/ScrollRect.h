#pragma once
// A scroll view: dragging moves `content` inside `viewport` (default: this
// object's rectangle), with inertia after release and elastic (or clamped)
// edges. With `snapToChildren` it settles with a child's centre on the snap
// point (the viewport's centre), the next child when flicked, and tells:
//   onStartMoving      a drag or a jump begins,
//   onItemChanged(i)   the child nearest the snap point changed while moving,
//   onItemFoundToSnap(i) the child it is going to settle on was chosen,
//   onSnapped(i)       it settled on child i.
// Positions are content anchored positions (y up, reference pixels).
#include <vector>

#include "engine/Signal.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    bool snapToChildren = false;
    float snapDuration = 0.25f;
    // Release speed (reference pixels per second) that moves on to the neighbour.
    float flickSpeed = 300;

    Signal<> onStartMoving;
    Signal<int> onItemChanged;
    Signal<int> onItemFoundToSnap;
    Signal<int> onSnapped;
    Signal<Vector2> onValueChanged;

    Vector2 velocity{0, 0};
    bool isDragging() const { return dragging_; }
    bool isSnapping() const { return snapping_; }
    void StopMovement();

    // Moves to child `index` over `duration` seconds (unscaled); 0 jumps at once.
    void JumpToIndex(int index, float duration = 0.1f);
    // The child whose centre is nearest the snap point, or -1 without children.
    int NearestIndex();
    // A scale for child `index` by its distance to the snap point: `max` at
    // the point, falling to `min` one child-spacing away.
    float ChildScale(int index, float min = 0.7f, float max = 1.0f);
    int childCount();

    // 0..1 along each axis: 0 the start (left, bottom), 1 the end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 n);

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    RectTransform* View();
    std::vector<RectTransform*> Children();
    UiRect ViewBounds();
    UiRect ContentBounds();
    Vector2 ContentPivotInView();
    Vector2 ChildCenterInView(RectTransform* child);
    // How far the content is past its limits after moving by delta.
    Vector2 CalculateOffset(Vector2 delta);
    Vector2 TargetFor(int index);
    void SetContentPosition(Vector2 p);
    void StartSnap(int index, float duration);
    void TrackItem();

    bool dragging_ = false;
    Vector2 pointerStart_, contentStart_, prevPosition_;
    bool snapping_ = false;
    Vector2 snapFrom_, snapTo_;
    float snapTime_ = 0, snapLength_ = 0;
    int snapIndex_ = -1;
    int dragStartIndex_ = -1;
    int lastItem_ = -1;
    bool moving_ = false;
};

}  // namespace engine::ui
