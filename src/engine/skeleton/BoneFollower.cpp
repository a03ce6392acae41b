/*
 * Moves the owning object onto a bone, and turns it too if asked; with no valid renderer or no
 * such bone, the object stays where it was.
 */
#include "engine/skeleton/BoneFollower.h"

#include "engine/GameObject.h"

namespace engine {

void BoneFollower::Follow() {
    SkeletonRenderer* sr = skeleton.get();
    if (!sr || !sr->valid()) return;
    const Bone* b = sr->skeleton().FindBone(boneName);
    if (!b) return;
    const Vector3 world = sr->SkeletonToWorld(b->LocalToWorld(offset));
    Transform& t = gameObject()->transform();
    // The object's own z is kept, so following a bone does not change its depth.
    t.SetPosition({world.x, world.y, t.position().z});
    if (followRotation) t.SetRotation(sr->BoneWorldRotation(boneName));
}

}  // namespace engine
