#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace engine {

// Places its object at a bone's world position every frame (after the
// skeletons have moved): muzzles, markers, stars, the bullet start point.
class BoneFollower : public Component {
public:
    Ref<SkeletonRenderer> skeleton;
    std::string boneName;
    bool followRotation = false;
    Vector2 offset;  // in the bone's own space, skeleton units

    void Follow();

protected:
    void LateUpdate() override { Follow(); }
};

}  // namespace engine
