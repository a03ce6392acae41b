/*
 * Poses a skeleton from timelines of keys at a given clip time. Apply goes through the bone and
 * slot timelines, and each Sample finds the key in force with KeyAt and blends towards the next by
 * Fraction. Results are built on the setup pose and not on the last one, so applying the same time
 * twice does not add up. Parts without a timeline are left as they are, so the caller resets the
 * pose first. Keys must be sorted by time, which is not checked here.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

// Index of the last key at or before `time`, or -1 before the first.
template <class K>
int KeyAt(const std::vector<K>& keys, float time) {
    // Finds the first key later than `time` and steps back one. With keys at 0, 1 and 2, time 1
    // finds index 2 and returns 1; among keys with equal times the last one wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// How far `time` is from key i to the next, 0 to 1: keys at 1 and 3 give 0.25 at time 1.5. Stepped
// keys and the last key give 0, which also tells callers not to read key i + 1.
template <class K>
float Fraction(const std::vector<K>& keys, int i, float time) {
    if (i < 0 || i + 1 >= static_cast<int>(keys.size()) || keys[static_cast<size_t>(i)].curve == Curve::Stepped)
        return 0;
    const float t0 = keys[static_cast<size_t>(i)].time, t1 = keys[static_cast<size_t>(i) + 1].time;
    return t1 > t0 ? std::clamp((time - t0) / (t1 - t0), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

// Before the first key its angle holds, and after the last key the last angle holds.
float Animation::Sample(const std::vector<RotateKey>& keys, float time) {
    if (keys.empty()) return 0;
    int i = KeyAt(keys, time);
    if (i < 0) return keys.front().angle;
    const float f = Fraction(keys, i, time);
    const float a = keys[static_cast<size_t>(i)].angle;
    if (f <= 0) return a;
    // Blends the plain numbers, not the shorter way round: halfway from 350 to 10 is 180, not 0.
    return a + (keys[static_cast<size_t>(i) + 1].angle - a) * f;
}

Vector2 Animation::Sample(const std::vector<Vector2Key>& keys, float time) {
    if (keys.empty()) return {};
    int i = KeyAt(keys, time);
    if (i < 0) return {keys.front().x, keys.front().y};
    const float f = Fraction(keys, i, time);
    const Vector2Key& k = keys[static_cast<size_t>(i)];
    if (f <= 0) return {k.x, k.y};
    const Vector2Key& n = keys[static_cast<size_t>(i) + 1];
    return {k.x + (n.x - k.x) * f, k.y + (n.y - k.y) * f};
}

Color Animation::Sample(const std::vector<ColorKey>& keys, float time) {
    if (keys.empty()) return Color::White();
    int i = KeyAt(keys, time);
    if (i < 0) return keys.front().color;
    const float f = Fraction(keys, i, time);
    if (f <= 0) return keys[static_cast<size_t>(i)].color;
    return Color::Lerp(keys[static_cast<size_t>(i)].color, keys[static_cast<size_t>(i) + 1].color, f);
}

// Attachments switch without blending. Before the first key the first one already applies. The
// pointer goes into `keys`, so it is good only while that vector is unchanged.
const AttachmentKey* Animation::Sample(const std::vector<AttachmentKey>& keys, float time) {
    if (keys.empty()) return nullptr;
    int i = KeyAt(keys, time);
    return &keys[static_cast<size_t>(std::max(i, 0))];
}

void Animation::Apply(Skeleton& skeleton, float time) const {
    auto& bonesNow = skeleton.bones();
    for (const BoneTimelines& t : bones) {
        // Skips timelines with no matching bone, such as the default index -1.
        if (t.bone < 0 || t.bone >= static_cast<int>(bonesNow.size())) continue;
        Bone& b = bonesNow[static_cast<size_t>(t.bone)];
        const BoneData& setup = *b.data;
        // With a setup rotation of 30 and a sampled 15 the bone gets 45. The empty test keeps
        // bones without rotation keys untouched.
        if (!t.rotate.empty()) b.rotation = setup.rotation + Sample(t.rotate, time);
        if (!t.translate.empty()) {
            const Vector2 v = Sample(t.translate, time);
            b.x = setup.x + v.x;
            b.y = setup.y + v.y;
        }
        if (!t.scale.empty()) {
            const Vector2 v = Sample(t.scale, time);
            // Multiplies, so a setup scale of 2 and a sampled 0.5 give 1.
            b.scaleX = setup.scaleX * v.x;
            b.scaleY = setup.scaleY * v.y;
        }
    }
    for (const SlotTimelines& t : slots) {
        if (t.slot < 0 || t.slot >= static_cast<int>(skeleton.slots().size())) continue;
        // Null means there are no keys. A key with an empty name is still passed on, since it
        // stands for no attachment.
        if (const AttachmentKey* k = Sample(t.attachment, time)) skeleton.SetAttachment(t.slot, k->name);
        // The sampled colour replaces the slot's colour; it is not combined with the setup colour.
        if (!t.color.empty()) skeleton.slots()[static_cast<size_t>(t.slot)].color = Sample(t.color, time);
    }
}

}  // namespace engine
