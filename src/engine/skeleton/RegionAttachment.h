#pragma once
// A picture fixed to a bone: an image (or a sheet region) placed by an
// offset, rotation (degrees, counter-clockwise) and scale in the bone's space,
// drawn `width` x `height` skeleton units, y up.
#include <array>
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/SpriteSheet.h"

namespace engine {

class RegionAttachment {
public:
    std::string name;  // its name in the skin
    std::string path;  // the image as the data names it
    Sprite sprite;     // the image it draws (invalid: draws nothing)
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
    Color color = Color::White();
    bool premultipliedAlpha = false;

    // The same placement drawing another image: offset, rotation, scale,
    // size, colour and alpha mode are kept ("the weapon in the hand").
    std::shared_ptr<RegionAttachment> CloneWithSprite(const Sprite& other, const std::string& newName = "") const;
    std::shared_ptr<RegionAttachment> Clone() const { return std::make_shared<RegionAttachment>(*this); }

    // Corners in bone space: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector2, 4> LocalCorners() const;
};

}  // namespace engine
