#pragma once
// Routes touch 0 (the mouse's left button) to the UI, once per frame.
//
// Each frame the top-most raycast target under the pointer is found over all
// canvases (higher sorting order first, later siblings before earlier ones);
// whatever lies below it gets nothing. Then, from that target up through its
// parents:
//  - press: pointer-down to the nearest down handler (else the nearest click
//    handler becomes the pressed object); the nearest drag handler is readied;
//  - moving more than `dragThreshold` canvas pixels while held starts a drag;
//    the pressed object, when it is not the dragged one, gets pointer-up and
//    no click;
//  - release: pointer-up to the pressed object, and a click when the nearest
//    click handler under the pointer is still that object; end-drag to the
//    dragged one;
//  - enter and exit as the pointer moves over objects.
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
class Engine;
}  // namespace engine

namespace engine::ui {

class Graphic;

class EventSystem {
public:
    static EventSystem& Current();

    float dragThreshold = 20;

    // Routes this frame's pointer state; a second call in the same frame does nothing.
    void Process();
    // Routes without the once-per-frame guard.
    void ProcessNow();
    // Forgets presses, drags, hover and selection.
    void Reset();

    // The top-most raycast target at a canvas point.
    Graphic* RaycastAll(Vector2 screenPoint);
    // Whether the pointer was over a raycast target at the last routing (world
    // taps should then be ignored).
    bool IsPointerOverUI() const { return overUI_; }
    GameObject* currentHit() const { return hit_.get(); }
    GameObject* pressedObject() const { return press_.get(); }
    GameObject* draggedObject() const { return dragging_ ? drag_.get() : nullptr; }

    // The focused object (an input field); others hear OnDeselect when it changes.
    GameObject* selected() const { return selected_.get(); }
    void SetSelected(GameObject* object);

private:
    Ref<GameObject> hit_, press_, drag_, selected_;
    std::vector<Ref<GameObject>> hovered_;
    bool dragging_ = false;
    bool overUI_ = false;
    Vector2 pressPos_, lastPos_;
    int64_t lastFrame_ = -1;
    const Engine* lastEngine_ = nullptr;
};

}  // namespace engine::ui
