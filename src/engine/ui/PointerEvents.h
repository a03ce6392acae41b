#pragma once
// Pointer events of the UI. The event system finds the top-most raycast
// target under the pointer and hands each event to the nearest object, from
// the target up through its parents, with a component that takes that kind of
// event. Positions are canvas pixels (y down).
#include "engine/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::ui {

struct PointerEventData {
    Vector2 position;                    // the pointer now
    Vector2 pressPosition;               // where the press began
    Vector2 delta;                       // movement since the last frame
    GameObject* pointerPress = nullptr;  // the object receiving the press, if any
    GameObject* pointerDrag = nullptr;   // the object being dragged, if any
    bool dragging = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
// A press and release on the same object, released while still over it and
// not turned into a drag.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
// Sent on the press to the object that would be dragged (a scroll view stops its glide).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};
// Focus: the selected object (an input field being typed into) hears when it loses it.
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
