/*
 * Holds the pose of one skeleton and turns it into skeleton-space geometry. The constructor links
 * bones and slots to the shared data, applies the setup pose and computes world transforms once.
 * After that, a change to a local pose reaches corners and bounds only when UpdateWorldTransform
 * runs again. Slots remember an attachment by name as well as by pointer, which lets a skin change
 * look the same names up in the new skin.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kDeg = 3.14159265358979f / 180.0f;
}  // namespace

// atan2 limits the result to -180..180, so a root bone with rotation 270 reads as about -90.
float Bone::worldRotation() const { return std::atan2(c, a) / kDeg; }

Vector2 Bone::WorldToLocal(Vector2 world) const {
    const float det = a * d - b * c;
    // A bone scaled to 0 on an axis has no inverse; the result is then the zero vector instead of
    // a division by zero.
    if (det == 0) return {};
    const float x0 = world.x - worldX, y0 = world.y - worldY;
    return {(d * x0 - b * y0) / det, (a * y0 - c * x0) / det};
}

void Bounds::Add(Vector2 p) {
    if (empty) {
        // The first point replaces both corners; otherwise the zero defaults would pull the origin
        // into every box.
        min = max = p;
        empty = false;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        // These pointers reach into the shared data, which data_ keeps alive as long as the
        // skeleton.
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data = &data_->slots[i];
        slots_[i].bone = data_->slots[i].bone;
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& b : bones_)
        if (b.data->name == name) return &b;
    return nullptr;
}

const Bone* Skeleton::FindBone(std::string_view name) const {
    for (const Bone& b : bones_)
        if (b.data->name == name) return &b;
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int i = FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

bool Skeleton::SetSkin(std::string_view name) {
    auto s = data_->FindSkin(name);
    if (!s) return false;
    SetSkin(s);
    return true;
}

void Skeleton::SetSkin(std::shared_ptr<Skin> skin) {
    const bool hadSkin = skin_ != nullptr;
    skin_ = std::move(skin);
    // Going from no skin to a skin is a full slot reset: colours and draw order return to setup
    // along with the attachments. A later change of skin leaves colours and draw order alone.
    if (!hadSkin) {
        SetSlotsToSetupPose();
        return;
    }
    for (size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].attachmentName.empty()) SetAttachment(static_cast<int>(i), slots_[i].attachmentName);
}

std::shared_ptr<RegionAttachment> Skeleton::GetAttachment(int slotIndex, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (auto a = skin_->GetAttachment(slotIndex, name)) return a;
    // The default skin is the fallback, and is not searched a second time when it is already the
    // current skin.
    if (auto def = data_->defaultSkin(); def && def != skin_) return def->GetAttachment(slotIndex, name);
    return nullptr;
}

// The slot remembers a requested name even when no skin has it, and SetSkin tries remembered names
// again. An unknown slot name arrives here as index -1 and returns false with nothing changed.
bool Skeleton::SetAttachment(int slotIndex, std::string_view name) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(slots_.size())) return false;
    Slot& s = slots_[static_cast<size_t>(slotIndex)];
    if (name.empty()) {
        s.attachmentName.clear();
        s.attachment.reset();
        return true;
    }
    s.attachmentName = std::string(name);
    s.attachment = GetAttachment(slotIndex, name);
    return s.attachment != nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view name) {
    return SetAttachment(FindSlotIndex(slotName), name);
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

// Attachments are looked up through the current skin, so skin_ must be set before this runs, as
// SetSkin does.
void Skeleton::SetSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        drawOrder_[i] = static_cast<int>(i);
        slots_[i].color = slots_[i].data->color;
        SetAttachment(static_cast<int>(i), slots_[i].data->attachment);
    }
}

// One pass is enough because a parent's world values are finished before its children read them.
// With a root at (10, 0) rotated 90 degrees, a child at local (5, 0) ends up at world (10, 5).
void Skeleton::UpdateWorldTransform() {
    for (Bone& b : bones_) {
        const float cs = std::cos(b.rotation * kDeg), sn = std::sin(b.rotation * kDeg);
        // The columns are the bone's scaled axes: rotation 90 with scaleX 2 gives la 0 and lc 2,
        // an x axis pointing up with length 2.
        const float la = cs * b.scaleX, lb = -sn * b.scaleY, lc = sn * b.scaleX, ld = cs * b.scaleY;
        if (b.parent < 0) {
            b.a = la;
            b.b = lb;
            b.c = lc;
            b.d = ld;
            b.worldX = b.x;
            b.worldY = b.y;
            continue;
        }
        const Bone& p = bones_[static_cast<size_t>(b.parent)];  // parents come first
        b.worldX = p.a * b.x + p.b * b.y + p.worldX;
        b.worldY = p.c * b.x + p.d * b.y + p.worldY;
        b.a = p.a * la + p.b * lc;
        b.b = p.a * lb + p.b * ld;
        b.c = p.c * la + p.d * lc;
        b.d = p.c * lb + p.d * ld;
    }
}

// On false, `out` is left untouched, so callers must check the result before reading it.
bool Skeleton::AttachmentCorners(int slotIndex, Vector2 out[4]) const {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(slots_.size())) return false;
    const Slot& s = slots_[static_cast<size_t>(slotIndex)];
    if (!s.attachment) return false;
    const Bone& b = bones_[static_cast<size_t>(s.bone)];
    const auto local = s.attachment->LocalCorners();
    for (int i = 0; i < 4; ++i) out[i] = b.LocalToWorld(local[static_cast<size_t>(i)]);
    return true;
}

Bounds Skeleton::GetBounds() const {
    Bounds box;
    for (int i : drawOrder_) {
        const Slot& s = slots_[static_cast<size_t>(i)];
        // Fully transparent slots or attachments do not widen the box. The whole-skeleton tint and
        // the validity of the sprite are not considered. With nothing visible, the box stays
        // empty.
        if (!s.attachment || s.color.a == 0 || s.attachment->color.a == 0) continue;
        Vector2 corners[4];
        if (!AttachmentCorners(i, corners)) continue;
        for (const Vector2& p : corners) box.Add(p);
    }
    return box;
}

}  // namespace engine
