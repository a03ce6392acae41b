/*
 * Works out where an image's corners lie in its bone's space, and copies a placement with another
 * image swapped in.
 */
#include "engine/skeleton/RegionAttachment.h"

#include <cmath>

namespace engine {

std::shared_ptr<RegionAttachment> RegionAttachment::CloneWithSprite(const Sprite& other,
                                                                    const std::string& newName) const {
    auto copy = std::make_shared<RegionAttachment>(*this);
    copy->sprite = other;
    // A sprite without a name is identified by its file instead.
    copy->path = other.name.empty() ? other.file : other.name;
    if (!newName.empty()) copy->name = newName;
    return copy;
}

std::array<Vector2, 4> RegionAttachment::LocalCorners() const {
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    const float c = std::cos(rotation * kDeg), s = std::sin(rotation * kDeg);
    const float hw = width * 0.5f * scaleX, hh = height * 0.5f * scaleY;
    // Scaled half sizes are rotated first, then offset. With width 4, height 2, scale 1, rotation
    // 90 and x 10, the bottom-left (-2, -1) lands at (11, -2).
    auto at = [&](float lx, float ly) { return Vector2{x + lx * c - ly * s, y + lx * s + ly * c}; };
    return {at(-hw, -hh), at(hw, -hh), at(hw, hh), at(-hw, hh)};
}

}  // namespace engine
