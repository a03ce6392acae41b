#pragma once
// An axis-aligned rectangle on the canvas: top-left corner and size, y down.
#include "engine/Math.h"

namespace engine {

using Vec2 = Vector2;

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr RectF() = default;
    constexpr RectF(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}

    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y + h; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {w, h}; }
    constexpr Vector2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }

    // Left and top edges inside, right and bottom edges outside.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }

    constexpr bool operator==(const RectF&) const = default;
};

}  // namespace engine
