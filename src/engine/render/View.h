#pragma once
// How world positions land on the canvas during a frame.
//
// Without a camera the world is the canvas: one unit is one canvas pixel,
// origin top-left, y down. With a camera the world has y up, and a point at
// the camera's position lands in the middle of the canvas, `pixelsPerUnit`
// canvas pixels to a unit.
#include "engine/Math.h"

namespace engine {

struct View {
    bool camera = false;
    float pixelsPerUnit = 1;
    Vector2 center;  // world point at the middle of the canvas (camera only)
    Vector2 canvasSize{1080, 1920};

    // The canvas view: world = canvas pixels.
    static View Canvas(Vector2 canvas = {1080, 1920}) {
        View v;
        v.canvasSize = canvas;
        return v;
    }

    // +1 when world y grows down the canvas, -1 when it grows up.
    float yDown() const { return camera ? -1.0f : 1.0f; }

    Vector2 ToCanvas(Vector2 world) const {
        if (!camera) return world;
        return {(world.x - center.x) * pixelsPerUnit + canvasSize.x * 0.5f,
                (center.y - world.y) * pixelsPerUnit + canvasSize.y * 0.5f};
    }
    Vector2 ToWorld(Vector2 canvas) const {
        if (!camera) return canvas;
        const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
        return {(canvas.x - canvasSize.x * 0.5f) / ppu + center.x, center.y - (canvas.y - canvasSize.y * 0.5f) / ppu};
    }
    // A world length as canvas pixels.
    float ToPixels(float worldLength) const { return worldLength * pixelsPerUnit; }
};

}  // namespace engine
