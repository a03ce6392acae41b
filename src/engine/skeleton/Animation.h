#pragma once
// A clip: timelines that move bones and change slots over `duration`
// seconds, and events at given times. Bone values are relative to the setup
// pose: a rotation adds degrees, a translation adds units, a scale multiplies.
// Keys ease linearly to the next key, or hold until it when stepped.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Color.h"

namespace engine {

class Skeleton;

enum class Curve : unsigned char { Linear, Stepped };

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// An event as it fires: the definition (compare by identity) and the values of the key.
struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct RotateKey {
    float time = 0;
    float angle = 0;
    Curve curve = Curve::Linear;
};
struct Vector2Key {
    float time = 0;
    float x = 0, y = 0;
    Curve curve = Curve::Linear;
};
struct AttachmentKey {
    float time = 0;
    std::string name;  // empty: no attachment
};
struct ColorKey {
    float time = 0;
    Color color;
    Curve curve = Curve::Linear;
};

struct BoneTimelines {
    int bone = -1;
    std::vector<RotateKey> rotate;
    std::vector<Vector2Key> translate;
    std::vector<Vector2Key> scale;
};
struct SlotTimelines {
    int slot = -1;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
    std::vector<Event> events;  // sorted by time

    // Poses the skeleton at `time` (seconds into the clip, not wrapped here).
    void Apply(Skeleton& skeleton, float time) const;

    // Value of a timeline at `time`.
    static float Sample(const std::vector<RotateKey>& keys, float time);
    static Vector2 Sample(const std::vector<Vector2Key>& keys, float time);
    static Color Sample(const std::vector<ColorKey>& keys, float time);
    static const AttachmentKey* Sample(const std::vector<AttachmentKey>& keys, float time);
};

}  // namespace engine
