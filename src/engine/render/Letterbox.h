#pragma once
// Fitting the fixed-size canvas into a window of any size, keeping its aspect:
// the canvas is scaled uniformly and centred, leaving bars on two sides.
#include <algorithm>
#include <cmath>

#include "engine/render/RectF.h"

namespace engine {

struct Letterbox {
    // Output pixel = canvas point * scale + offset.
    float scale = 1;
    float offsetX = 0, offsetY = 0;

    // A zero or negative size on either side (a minimised window) gives the identity.
    static Letterbox Fit(float outputW, float outputH, float canvasW, float canvasH) {
        if (outputW <= 0 || outputH <= 0 || canvasW <= 0 || canvasH <= 0) return {};
        Letterbox lb;
        lb.scale = std::min(outputW / canvasW, outputH / canvasH);
        lb.offsetX = std::floor((outputW - canvasW * lb.scale) * 0.5f);
        lb.offsetY = std::floor((outputH - canvasH * lb.scale) * 0.5f);
        return lb;
    }

    Vector2 ToOutput(Vector2 canvas) const { return {canvas.x * scale + offsetX, canvas.y * scale + offsetY}; }
    RectF ToOutput(const RectF& r) const {
        return {r.x * scale + offsetX, r.y * scale + offsetY, r.w * scale, r.h * scale};
    }
    Vector2 ToCanvas(Vector2 output) const { return {(output.x - offsetX) / scale, (output.y - offsetY) / scale}; }
};

// How a window point (what SDL mouse events report) maps to the canvas. The
// window size is in points, the output in pixels; they differ on high-DPI screens.
// All zero (the default) maps points to the canvas unchanged.
struct PointerMapping {
    Vector2 windowSize;
    Vector2 outputSize;
    Vector2 canvasSize;

    Vector2 ToCanvas(Vector2 windowPoint) const {
        if (windowSize.x <= 0 || windowSize.y <= 0) return windowPoint;
        Vector2 output = outputSize.x > 0 && outputSize.y > 0 ? outputSize : windowSize;
        Vector2 pixel{windowPoint.x * output.x / windowSize.x, windowPoint.y * output.y / windowSize.y};
        if (canvasSize.x <= 0 || canvasSize.y <= 0) return pixel;
        return Letterbox::Fit(output.x, output.y, canvasSize.x, canvasSize.y).ToCanvas(pixel);
    }
};

}  // namespace engine
