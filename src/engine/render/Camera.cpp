/*
 * Maps between world units and canvas pixels, and moves the view while a shake runs. Enabled
 * cameras sit in a shared list from which main() picks one. Drawing, point conversion and
 * WorldRect add the same shake offset, so they agree within a frame. Update only counts the
 * shake's remaining time down; the offset is worked out from that time whenever it is asked for.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

std::map<std::string, CameraShakePreset>& Presets() {
    // Built on first use, so presets can be registered even from other static initialisers.
    static std::map<std::string, CameraShakePreset> presets = {
        {"CastleTakeHitPreset", {0.3f, 0.18f, 28.0f}},
        {"SmallHitPreset", {0.15f, 0.08f, 30.0f}},
        {"ExplosionPreset", {0.5f, 0.35f, 22.0f}},
    };
    return presets;
}

// Enabled cameras, in the order they were enabled.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Forget(Camera* c) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace

void Camera::OnEnable() {
    // Removing first keeps the list free of duplicates and puts a camera that is enabled again at
    // the end.
    Forget(this);
    Enabled().push_back(this);
}
void Camera::OnDisable() { Forget(this); }
// The list holds bare pointers, so a camera must be gone from it by the time it is freed,
// whichever way it ends.
Camera::~Camera() { Forget(this); }
void Camera::OnDestroy() { Forget(this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::pixelsPerUnit() const {
    // The floor keeps the division finite for a zero or negative size. With the defaults the
    // result is 1920 / (2 * 9.6) = 100.
    const float size = orthographicSize > 0 ? orthographicSize : 1e-3f;
    return canvasSize_.y / (2 * size);
}

float Camera::orthographicWidth() const {
    // This is half the width seen, as orthographicSize is half the height: 9.6 * 1080 / 1920 =
    // 5.4, which WorldRect doubles to 10.8.
    return canvasSize_.y > 0 ? orthographicSize * canvasSize_.x / canvasSize_.y : 0;
}

View Camera::view() const {
    View v;
    v.camera = true;
    v.canvasSize = canvasSize_;
    v.pixelsPerUnit = pixelsPerUnit();
    v.center = gameObject()->transform().position().xy() + shakeOffset();
    return v;
}

RectF Camera::WorldRect() const {
    const Vector2 c = gameObject()->transform().position().xy() + shakeOffset();
    const float hw = orthographicWidth(), hh = orthographicSize;
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    Vector2 w = view().ToWorld(screen);
    return {w.x, w.y, 0};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const { return view().ToCanvas(world.xy()); }

void Camera::Shake(float duration, float amplitude, float frequency) {
    if (duration <= 0) return;
    // A new shake replaces the running one rather than adding to it, while a duration of zero or
    // less leaves the running one alone.
    shakeDuration_ = shakeLeft_ = duration;
    shakeAmplitude_ = amplitude;
    shakeFrequency_ = frequency > 0 ? frequency : 25;
}

bool Camera::ShakePreset(const std::string& name) {
    const CameraShakePreset* p = FindShakePreset(name);
    if (!p) {
        Log::Warning("Unknown camera shake preset \"" + name + "\"");
        return false;
    }
    Shake(p->duration, p->amplitude, p->frequency);
    return true;
}

void Camera::StopShake() { shakeLeft_ = 0; }

Vector2 Camera::shakeOffset() const {
    if (shakeLeft_ <= 0 || shakeDuration_ <= 0) return {};
    const float elapsed = shakeDuration_ - shakeLeft_;
    // Falls in a straight line from 1 to 0: halfway through a shake of amplitude 0.18, each axis
    // moves by at most 0.09, since the sine weights below add up to 1.
    const float fade = shakeLeft_ / shakeDuration_;
    constexpr float kTwoPi = 6.28318530718f;
    const float phase = kTwoPi * shakeFrequency_ * elapsed;
    // Two wobbles at unrelated rates per axis, so the motion does not look like a line.
    const float x = 0.7f * std::sin(phase + 0.3f) + 0.3f * std::sin(phase * 2.37f + 1.1f);
    const float y = 0.7f * std::sin(phase * 1.13f + 2.0f) + 0.3f * std::sin(phase * 2.91f + 0.4f);
    return {x * shakeAmplitude_ * fade, y * shakeAmplitude_ * fade};
}

void Camera::RegisterShakePreset(const std::string& name, CameraShakePreset preset) { Presets()[name] = preset; }

const CameraShakePreset* Camera::FindShakePreset(const std::string& name) {
    // The pointer stays good while other presets are added, as map nodes do not move; registering
    // the same name again changes the value behind it.
    auto it = Presets().find(name);
    return it == Presets().end() ? nullptr : &it->second;
}

void Camera::AdvanceShake(float seconds) {
    if (shakeLeft_ <= 0) return;
    shakeLeft_ -= seconds;
    if (shakeLeft_ < 0) shakeLeft_ = 0;
}

void Camera::Update() { AdvanceShake(unscaledShake ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
