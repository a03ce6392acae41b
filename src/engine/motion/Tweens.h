#pragma once
// Shortcuts that make and start tweens on the running engine's tween
// manager (see engine/motion/Tween.h for the timing rules).
//
// Transform shortcuts target and link the GameObject they move:
// Tweens::Kill(obj) stops them, and they die with the object. Colour and
// alpha shortcuts target and link the component they change. Any value can be
// tweened through To(getter, setter, end, duration); give it a target and a
// link for kill-by-target and lifetime:
//
//   Tweens::To([rt] { return rt->sizeDelta; }, [rt](Vector2 v) { rt->sizeDelta = v; },
//              Vector2{400, 210}, 0.3f)->SetTarget(rt)->SetLink(rt);
//
// The component shortcuts work on anything with the right public member:
// `Color color` (sprites, rectangles, text, images) for Fade and ColorTo,
// `float alpha` (a canvas group) for Fade, `Vector2 sizeDelta` (a rect) for
// Size, `Vector2 anchoredPosition` (a rect) for AnchorPos.
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/motion/Sequence.h"
#include "engine/motion/Tween.h"
#include "engine/motion/TweenManager.h"

namespace engine {

template <class C>
concept HasTweenColor = requires(C* c) {
    { c->color } -> std::convertible_to<Color>;
};
template <class C>
concept HasTweenAlpha = !HasTweenColor<C> && requires(C * c) {
    { c->alpha } -> std::convertible_to<float>;
};
template <class C>
concept HasTweenAnchoredPosition = requires(C* c) {
    { c->anchoredPosition } -> std::convertible_to<Vector2>;
};
template <class C>
concept HasTweenSizeDelta = requires(C* c) {
    { c->sizeDelta } -> std::convertible_to<Vector2>;
};

class Tweens {
public:
    // Any value with a blend (float, Vector2, Vector3, Color).
    template <class T, class Getter, class Setter>
    static TweenPtr To(Getter getter, Setter setter, T end, float duration) {
        auto from = std::make_shared<T>();
        auto tween = std::make_shared<Tween>(
            duration, [from, getter] { *from = static_cast<T>(getter()); },
            [from, setter, end](float e) { setter(TweenLerp(*from, end, e)); });
        return TweenManager::Get().Add(tween);
    }

    // World position.
    static TweenPtr Move(GameObject* obj, Vector3 to, float duration);
    static TweenPtr MoveX(GameObject* obj, float x, float duration);
    static TweenPtr MoveY(GameObject* obj, float y, float duration);
    // Local position.
    static TweenPtr LocalMove(GameObject* obj, Vector3 to, float duration);
    static TweenPtr LocalMoveX(GameObject* obj, float x, float duration);
    static TweenPtr LocalMoveY(GameObject* obj, float y, float duration);
    // Local position by an offset from where it is when the tween starts.
    static TweenPtr LocalMoveBy(GameObject* obj, Vector3 offset, float duration);
    // Local scale.
    static TweenPtr Scale(GameObject* obj, Vector3 to, float duration);
    static TweenPtr Scale(GameObject* obj, float uniform, float duration);
    static TweenPtr ScaleX(GameObject* obj, float x, float duration);
    static TweenPtr ScaleY(GameObject* obj, float y, float duration);
    // Local rotation, degrees counter-clockwise (no wrapping: 0 -> 720 turns twice).
    static TweenPtr Rotate(GameObject* obj, float degrees, float duration);
    // Along the points at an even speed, starting from where the object is;
    // pause and resume with Pause()/Play() on the tween.
    static TweenPtr Path(GameObject* obj, const std::vector<Vector3>& points, float duration, bool local = false);
    // A shake of the local scale by `punch` that dies away: `vibrato`
    // swings, `elasticity` (0..1) the size of the swings back past the start.
    static TweenPtr PunchScale(GameObject* obj, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // Alpha of a component with a `color` (0..1).
    template <HasTweenColor C>
    static TweenPtr Fade(C* c, float alpha, float duration) {
        return Bind(To<float>([c] { return c->color.a / 255.0f; },
                              [c](float a) { c->color = c->color.WithAlpha(AlphaByte(a)); }, alpha, duration),
                    c, c);
    }
    // Alpha of a component with a float `alpha` (a canvas group).
    template <HasTweenAlpha C>
    static TweenPtr Fade(C* c, float alpha, float duration) {
        return Bind(
            To<float>([c] { return static_cast<float>(c->alpha); }, [c](float a) { c->alpha = a; }, alpha, duration), c,
            c);
    }
    template <HasTweenColor C>
    static TweenPtr ColorTo(C* c, Color to, float duration) {
        return Bind(
            To<Color>([c] { return static_cast<Color>(c->color); }, [c](Color v) { c->color = v; }, to, duration), c,
            c);
    }
    template <HasTweenSizeDelta R>
    static TweenPtr Size(R* r, Vector2 to, float duration) {
        return Bind(To<Vector2>([r] { return static_cast<Vector2>(r->sizeDelta); },
                                [r](Vector2 v) { r->sizeDelta = v; }, to, duration),
                    r, r);
    }

    template <HasTweenAnchoredPosition R>
    static TweenPtr AnchorPos(R* r, Vector2 to, float duration) {
        return Bind(To<Vector2>([r] { return static_cast<Vector2>(r->anchoredPosition); },
                                [r](Vector2 v) { r->anchoredPosition = v; }, to, duration),
                    r, r);
    }
    // The vertical part only.
    template <HasTweenAnchoredPosition R>
    static TweenPtr AnchorPosY(R* r, float y, float duration) {
        return Bind(
            To<float>([r] { return r->anchoredPosition.y; }, [r](float v) { r->anchoredPosition.y = v; }, y, duration),
            r, r);
    }

    // A number from `from` to `to`, handed to onValue every frame.
    static TweenPtr Value(float from, float to, float duration, const std::function<void(float)>& onValue);
    // Calls fn after `delay` seconds (scaled unless SetUnscaled).
    static TweenPtr DelayedCall(float delay, std::function<void()> fn);
    // An empty sequence, running.
    static SequencePtr NewSequence();

    static int Kill(const void* target, bool complete = false) { return TweenManager::Get().Kill(target, complete); }
    static int KillAll(bool complete = false) { return TweenManager::Get().KillAll(complete); }
    static bool IsTweening(const void* target) { return TweenManager::Get().IsTweening(target); }

private:
    static TweenPtr Bind(TweenPtr t, const void* target, const Object* link) {
        t->SetTarget(target);
        t->SetLink(link);
        return t;
    }
    static uint8_t AlphaByte(float a);
};

}  // namespace engine
