/*
 * Turns a frame's pointer state into events for the objects under the pointer. ProcessNow lays out
 * the canvases, finds the top-most hit, then handles exit and enter, press, drag and release in
 * that order, so one pass can carry both a press and its release. What must outlast a frame, such
 * as the pressed, dragged and hovered objects and the last position, is kept in members, while a
 * single PointerEventData is updated along the way. Process adds the once-per-frame guard.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
namespace {

// The components of one object that take events of kind I.
template <class I>
std::vector<I*> HandlersOn(GameObject* g) {
    std::vector<I*> out;
    if (!g) return out;
    for (auto& c : g->components()) {
        // An object whose handlers are all disabled counts as having none, so FindHandler goes on
        // to its parent.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = ComponentAs<I>(c.get())) out.push_back(h);
    }
    return out;
}

// The nearest object from `g` up that has a handler of kind I.
template <class I>
GameObject* FindHandler(GameObject* g) {
    for (; g; g = g->parent())
        if (!HandlersOn<I>(g).empty()) return g;
    return nullptr;
}

template <class I, class F>
void Send(GameObject* g, F&& call) {
    if (!g) return;
    for (I* h : HandlersOn<I>(g)) call(h);
}

}  // namespace

EventSystem& EventSystem::Current() {
    static EventSystem system;
    return system;
}

void EventSystem::Reset() {
    hit_.reset();
    press_.reset();
    drag_.reset();
    selected_.reset();
    hovered_.clear();
    dragging_ = false;
    overUI_ = false;
    lastFrame_ = -1;
    lastEngine_ = nullptr;
}

void EventSystem::Process() {
    const Engine* engine = Engine::Current();
    const int64_t frame = Time::frameCount();
    // The engine is compared as well as the frame, since another engine can be at the same frame
    // number. Both are stored before routing, so a handler that calls Process again returns at
    // once.
    if (engine == lastEngine_ && frame == lastFrame_) return;
    lastEngine_ = engine;
    lastFrame_ = frame;
    ProcessNow();
}

Graphic* EventSystem::RaycastAll(Vector2 p) {
    // Hit tests move nothing: each element is brought in step once.
    RectTransform::HitTestPass pass;
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    // RootCanvases is in draw order, so walking it backwards tests the canvas drawn last first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* g = (*it)->Raycast(p)) return g;
    return nullptr;
}

void EventSystem::SetSelected(GameObject* object) {
    if (selected_.get() == object) return;
    GameObject* old = selected_.get();
    // Changed before the event goes out, so an OnDeselect handler that reads selected() sees the
    // new object.
    selected_ = Ref<GameObject>(object);
    Send<IDeselectHandler>(old, [](IDeselectHandler* h) { h->OnDeselect(); });
}

void EventSystem::ProcessNow() {
    Input& in = Input::Current();
    const Vector2 pos = in.mousePosition();
    // Layout comes first so that the hit test uses this frame's rectangles.
    Canvas::ForceUpdateCanvases();
    Graphic* top = RaycastAll(pos);
    GameObject* hitObj = top ? top->gameObject() : nullptr;
    hit_ = Ref<GameObject>(hitObj);
    overUI_ = hitObj != nullptr;

    PointerEventData data;
    data.position = pos;
    data.pressPosition = pressPos_;
    data.delta = pos - lastPos_;
    data.pointerPress = press_.get();
    data.pointerDrag = drag_.get();
    data.dragging = dragging_;

    // Enter and exit: the chain of objects under the pointer.
    std::vector<GameObject*> chain;
    for (GameObject* g = hitObj; g; g = g->parent()) chain.push_back(g);
    std::vector<Ref<GameObject>> nowHovered;
    // Only the difference between the old and new chains is told: moving from one button to its
    // sibling sends exit to the first and enter to the second, and nothing to their common parent.
    for (auto& old : hovered_) {
        GameObject* g = old.get();
        if (g && std::find(chain.begin(), chain.end(), g) == chain.end())
            Send<IPointerExitHandler>(g, [&](IPointerExitHandler* h) { h->OnPointerExit(data); });
    }
    // Runs from the root down, so parents hear the enter before their children. hovered_ must keep
    // the old chain until this loop ends, because `was` is read from it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* g = *it;
        const bool was =
            std::any_of(hovered_.begin(), hovered_.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
        if (!was) Send<IPointerEnterHandler>(g, [&](IPointerEnterHandler* h) { h->OnPointerEnter(data); });
        nowHovered.emplace_back(g);
    }
    hovered_ = std::move(nowHovered);

    if (in.GetMouseButtonDown(0)) {
        pressPos_ = pos;
        data.pressPosition = pos;
        dragging_ = false;
        // The selection survives a press only if the selected object is the nearest down handler
        // or the nearest click handler under the pointer.
        GameObject* press = FindHandler<IPointerDownHandler>(hitObj);
        // Focus moves to what is pressed (input fields take it on click).
        if (selected_.get() && selected_.get() != press && selected_.get() != FindHandler<IPointerClickHandler>(hitObj))
            SetSelected(nullptr);
        if (press) {
            data.pointerPress = press;
            Send<IPointerDownHandler>(press, [&](IPointerDownHandler* h) { h->OnPointerDown(data); });
        } else {
            press = FindHandler<IPointerClickHandler>(hitObj);
        }
        press_ = Ref<GameObject>(press);
        GameObject* drag = FindHandler<IDragHandler>(hitObj);
        drag_ = Ref<GameObject>(drag);
        data.pointerPress = press;
        data.pointerDrag = drag;
        Send<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(data); });
    }

    // The release frame counts too, so a last jump past the threshold still begins, moves and ends
    // a drag in one pass.
    if (in.GetMouseButton(0) || in.GetMouseButtonUp(0)) {
        GameObject* drag = drag_.get();
        if (drag && !dragging_) {
            // Measured from the press position, not per frame: three steps of 8 pixels in one
            // direction make 24 and pass a threshold of 20.
            const Vector2 moved = pos - pressPos_;
            if (moved.Length() >= dragThreshold) {
                dragging_ = true;
                data.dragging = true;
                Send<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(data); });
                // A drag takes the press away: no click for the pressed object.
                if (GameObject* press = press_.get(); press && press != drag) {
                    Send<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(data); });
                    press_.reset();
                    data.pointerPress = nullptr;
                }
            }
        }
        // Holding still sends no OnDrag. The frame that begins a drag can send OnBeginDrag and
        // OnDrag, in that order.
        if (drag && dragging_ && (data.delta.x != 0 || data.delta.y != 0))
            Send<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(data); });
    }

    if (in.GetMouseButtonUp(0)) {
        if (GameObject* press = press_.get()) {
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(data); });
            // press_ is read again because an OnPointerUp handler may have cleared it, for example
            // through Reset.
            if (press_.get() && FindHandler<IPointerClickHandler>(hitObj) == press)
                Send<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(data); });
        }
        if (GameObject* drag = drag_.get(); drag && dragging_)
            Send<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(data); });
        press_.reset();
        drag_.reset();
        dragging_ = false;
    }
    lastPos_ = pos;
}

}  // namespace engine::ui
