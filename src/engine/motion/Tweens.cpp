/*
 * Builds each shortcut as a pair of closures, one that reads the start value when the delay has
 * passed and one that writes the blended value each step, and hands the tween to the running
 * engine's manager. Simple properties go through To, while offsets, paths and punches keep their
 * own shared start state and build the tween themselves. Transform shortcuts end in Bind, which
 * makes the object both the kill key and the lifetime link. Value, DelayedCall and NewSequence set
 * neither, so the caller must add a target or link if one is needed.
 */
#include "engine/motion/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// The clamp matters because eases such as Back overshoot: 1.2 gives 255 instead of wrapping
// around, and 0.5 gives 127.5, which rounds to 128.
uint8_t Tweens::AlphaByte(float a) { return static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f)); }

// The closures hold a bare Transform pointer. The link to obj protects it: the manager checks the
// link before each advance and drops the tween once the object is gone.
TweenPtr Tweens::Move(GameObject* obj, Vector3 to, float duration) {
    Transform* t = &obj->transform();
    return Bind(To<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration), obj,
                obj);
}

TweenPtr Tweens::MoveX(GameObject* obj, float x, float duration) {
    Transform* t = &obj->transform();
    return Bind(To<float>([t] { return t->position().x; },
                          [t](float v) {
                              // The position is read afresh at each step and only x replaced, so
                              // another tween can move y or z at the same time.
                              Vector3 p = t->position();
                              p.x = v;
                              t->SetPosition(p);
                          },
                          x, duration),
                obj, obj);
}

TweenPtr Tweens::MoveY(GameObject* obj, float y, float duration) {
    Transform* t = &obj->transform();
    return Bind(To<float>([t] { return t->position().y; },
                          [t](float v) {
                              Vector3 p = t->position();
                              p.y = v;
                              t->SetPosition(p);
                          },
                          y, duration),
                obj, obj);
}

TweenPtr Tweens::LocalMove(GameObject* obj, Vector3 to, float duration) {
    Transform* t = &obj->transform();
    return Bind(To<Vector3>([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, to, duration),
                obj, obj);
}

TweenPtr Tweens::LocalMoveX(GameObject* obj, float x, float duration) {
    Transform* t = &obj->transform();
    return Bind(To<float>([t] { return t->localPosition.x; }, [t](float v) { t->localPosition.x = v; }, x, duration),
                obj, obj);
}

TweenPtr Tweens::LocalMoveY(GameObject* obj, float y, float duration) {
    Transform* t = &obj->transform();
    return Bind(To<float>([t] { return t->localPosition.y; }, [t](float v) { t->localPosition.y = v; }, y, duration),
                obj, obj);
}

// The end is relative, so it is worked out from the captured start: from x = 2 with an offset of
// 3, half way gives 3.5. The start is shared between the two closures because one writes it and
// the other reads it.
TweenPtr Tweens::LocalMoveBy(GameObject* obj, Vector3 offset, float duration) {
    Transform* t = &obj->transform();
    auto from = std::make_shared<Vector3>();
    auto tween = std::make_shared<Tween>(
        duration, [t, from] { *from = t->localPosition; },
        [t, from, offset](float e) { t->localPosition = *from + offset * e; });
    return Bind(TweenManager::Get().Add(tween), obj, obj);
}

TweenPtr Tweens::Scale(GameObject* obj, Vector3 to, float duration) {
    Transform* t = &obj->transform();
    return Bind(To<Vector3>([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, to, duration), obj,
                obj);
}

TweenPtr Tweens::Scale(GameObject* obj, float uniform, float duration) {
    return Scale(obj, Vector3{uniform, uniform, uniform}, duration);
}

TweenPtr Tweens::ScaleX(GameObject* obj, float x, float duration) {
    Transform* t = &obj->transform();
    return Bind(To<float>([t] { return t->localScale.x; }, [t](float v) { t->localScale.x = v; }, x, duration), obj,
                obj);
}

TweenPtr Tweens::ScaleY(GameObject* obj, float y, float duration) {
    Transform* t = &obj->transform();
    return Bind(To<float>([t] { return t->localScale.y; }, [t](float v) { t->localScale.y = v; }, y, duration), obj,
                obj);
}

TweenPtr Tweens::Rotate(GameObject* obj, float degrees, float duration) {
    Transform* t = &obj->transform();
    return Bind(To<float>([t] { return t->localRotation; }, [t](float v) { t->localRotation = v; }, degrees, duration),
                obj, obj);
}

TweenPtr Tweens::Path(GameObject* obj, const std::vector<Vector3>& points, float duration, bool local) {
    Transform* t = &obj->transform();
    struct State {
        std::vector<Vector3> pts;
        std::vector<float> lengths;  // cumulative, per point
    };
    auto st = std::make_shared<State>();
    auto get = [t, local] { return local ? t->localPosition : t->position(); };
    auto set = [t, local](Vector3 v) {
        if (local)
            t->localPosition = v;
        else
            t->SetPosition(v);
    };
    // Points are measured in the capture step, since the first segment begins wherever the object
    // stands at that moment. A start at (0,0,0) with points (3,0,0) and (3,1,0) gives cumulative
    // lengths 0, 3, 4.
    auto tween = std::make_shared<Tween>(
        duration,
        [st, points, get] {
            st->pts.clear();
            st->lengths.clear();
            st->pts.push_back(get());
            st->lengths.push_back(0);
            for (const Vector3& p : points) {
                st->lengths.push_back(st->lengths.back() + (p - st->pts.back()).Length());
                st->pts.push_back(p);
            }
        },
        [st, set](float e) {
            if (st->pts.empty()) return;
            const float total = st->lengths.back();
            // With no points, or all of them on the start, there is no length to divide by, so the
            // last point is set directly.
            if (total <= 0 || st->pts.size() == 1) {
                set(st->pts.back());
                return;
            }
            const float d = e * total;
            // Finds the segment that holds distance d, stopping at the last one. With lengths 0,
            // 3, 4 and e = 0.875, d is 3.5, so i becomes 2, f is 0.5 and the object sits at
            // (3,0.5,0).
            size_t i = 1;
            while (i + 1 < st->pts.size() && st->lengths[i] < d) ++i;
            const float segStart = st->lengths[i - 1];
            const float segLen = st->lengths[i] - segStart;
            // A repeated point makes a segment of zero length; using 1 avoids the division and
            // lands on its end.
            const float f = segLen > 0 ? (d - segStart) / segLen : 1.0f;
            set(TweenLerp(st->pts[i - 1], st->pts[i], f));
        });
    // Linear keeps the speed even along the path; a later SetEase by the caller replaces it.
    tween->SetEase(Ease::Linear);
    return Bind(TweenManager::Get().Add(tween), obj, obj);
}

TweenPtr Tweens::PunchScale(GameObject* obj, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &obj->transform();
    auto from = std::make_shared<Vector3>();
    // At least one swing, because zero would hold the sine at 0 and nothing would move.
    const float swings = static_cast<float>(std::max(1, vibrato));
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    auto tween = std::make_shared<Tween>(
        duration, [t, from] { *from = t->localScale; },
        [t, from, punch, swings, elasticity](float e) {
            // Puts the start scale back exactly at the end. Past 1 the fading factor 1 - e would
            // turn negative and flip the swing.
            if (e >= 1) {
                t->localScale = *from;
                return;
            }
            // Each swing is half a sine wave, alternately out and back. With 10 swings, e = 0.05
            // gives a wave of 1 and a strength of 0.95; e = 0.15 gives -1, which elasticity 0.5
            // and the fade turn into -0.425.
            float wave = std::sin(e * swings * std::numbers::pi_v<float>);
            if (wave < 0) wave *= elasticity;
            t->localScale = *from + punch * (wave * (1 - e));
        });
    tween->SetEase(Ease::Linear);
    return Bind(TweenManager::Get().Add(tween), obj, obj);
}

// Both ends are fixed at the call, so there is nothing to capture.
TweenPtr Tweens::Value(float from, float to, float duration, const std::function<void(float)>& onValue) {
    auto tween = std::make_shared<Tween>(duration, nullptr, [from, to, onValue](float e) {
        if (onValue) onValue(TweenLerp(from, to, e));
    });
    return TweenManager::Get().Add(tween);
}

TweenPtr Tweens::DelayedCall(float delay, std::function<void()> fn) {
    // A tween of zero length with nothing to apply: its end falls where the delay ends, and
    // OnComplete makes the call.
    auto tween = std::make_shared<Tween>(0.0f, nullptr, nullptr);
    tween->SetDelay(delay)->OnComplete(std::move(fn));
    return TweenManager::Get().Add(tween);
}

SequencePtr Tweens::NewSequence() {
    auto seq = std::make_shared<Sequence>();
    // Add returns a plain TweenPtr, so seq is kept to return the sequence type.
    TweenManager::Get().Add(seq);
    return seq;
}

}  // namespace engine
