#pragma once
// One posed instance of a SkeletonData: bones with their current local pose
// and world (skeleton space) transform, slots with their current attachment
// and colour, the skin and a whole-skeleton tint.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // World transform in skeleton space: world = [a b; c d] * local + (worldX, worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    Vector2 worldPosition() const { return {worldX, worldY}; }
    // Direction of the bone's x axis, degrees counter-clockwise.
    float worldRotation() const;
    Vector2 LocalToWorld(Vector2 local) const {
        return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
    }
    Vector2 WorldToLocal(Vector2 world) const;
};

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    Color color = Color::White();
    std::string attachmentName;
    std::shared_ptr<RegionAttachment> attachment;
};

struct Bounds {
    Vector2 min, max;
    bool empty = true;
    Vector2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    Vector2 size() const { return {max.x - min.x, max.y - min.y}; }
    void Add(Vector2 p);
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    std::shared_ptr<const SkeletonData> sharedData() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indices, back to front.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const { return data_->FindSlotIndex(name); }
    Slot* FindSlot(std::string_view name);

    // Skins. A named skin of the data ("default" included), or one made at run
    // time. Slots showing an attachment look it up again by name; with no skin
    // before, the slots go to their setup attachments.
    bool SetSkin(std::string_view name);
    void SetSkin(std::shared_ptr<Skin> skin);
    const std::shared_ptr<Skin>& skin() const { return skin_; }
    // The current skin's attachment, else the default skin's, else null.
    std::shared_ptr<RegionAttachment> GetAttachment(int slotIndex, std::string_view name) const;
    // Shows `name` in the slot (empty: nothing). False when no skin has it (the slot empties).
    bool SetAttachment(int slotIndex, std::string_view name);
    bool SetAttachment(std::string_view slotName, std::string_view name);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    // Multiplies every slot's colour when drawn.
    Color color = Color::White();

    // The box around every visible attachment, in skeleton space (after UpdateWorldTransform).
    Bounds GetBounds() const;
    // Corners of a slot's attachment in skeleton space (bottom-left, bottom-right, top-right, top-left).
    bool AttachmentCorners(int slotIndex, Vector2 out[4]) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    std::shared_ptr<Skin> skin_;
};

}  // namespace engine
