#pragma once
// An orthographic 2D camera. While a camera is in the scene the world has y
// up and is seen through it: `orthographicSize` is half the visible height in
// world units, so the default 9.6 shows 19.2 units over the 1920-pixel canvas
// (100 canvas pixels per unit). The camera looks at its object's position.
//
// "Screen" points are canvas pixels (origin top-left, y down), the same points
// the input reports for the mouse.
//
// A shake moves the view (not the object) for a while: by hand, or by a named
// preset ("CastleTakeHitPreset"). It runs on scaled game time unless
// `unscaledShake` is set.
#include <string>

#include "engine/Component.h"
#include "engine/render/RectF.h"
#include "engine/render/View.h"

namespace engine {

struct CameraShakePreset {
    float duration = 0.3f;   // seconds
    float amplitude = 0.2f;  // world units at the start, fading to 0
    float frequency = 25;    // wobbles per second
};

class Camera : public Component {
public:
    float orthographicSize = 9.6f;
    bool unscaledShake = false;

    ~Camera() override;

    // The camera the world is drawn through: the first active camera on an
    // object tagged "MainCamera", else the first active camera; null when none.
    static Camera* main();

    // The canvas the camera maps to; the render pass keeps it up to date.
    Vector2 canvasSize() const { return canvasSize_; }
    void SetCanvasSize(Vector2 size) { canvasSize_ = size; }

    float pixelsPerUnit() const;
    // Visible width in world units for the canvas' aspect.
    float orthographicWidth() const;
    // The view for drawing, including the shake offset.
    View view() const;
    // World rectangle seen (x, y: lower-left corner; y up).
    RectF WorldRect() const;

    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;

    void Shake(float duration, float amplitude, float frequency = 25);
    // False (and a warning) for an unknown name.
    bool ShakePreset(const std::string& name);
    void StopShake();
    bool shaking() const { return shakeLeft_ > 0; }
    Vector2 shakeOffset() const;

    static void RegisterShakePreset(const std::string& name, CameraShakePreset preset);
    static const CameraShakePreset* FindShakePreset(const std::string& name);

    // Advances the shake by `seconds` (Update does this every frame).
    void AdvanceShake(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    Vector2 canvasSize_{1080, 1920};
    float shakeDuration_ = 0;
    float shakeLeft_ = 0;
    float shakeAmplitude_ = 0;
    float shakeFrequency_ = 25;
};

}  // namespace engine
