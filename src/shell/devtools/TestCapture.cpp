/*
 * Takes a picture of the game world on request and shows it in an image. A request only registers
 * a draw callback; the callback renders the world into a texture, copies its pixels and shows the
 * result. `overlay_` holds the callback's id, with 0 meaning none, and so blocks a second request
 * while one waits. CaptureOrClose switches between taking and hiding, while the V key asks for a
 * new shot even if one is shown.
 */
#include "shell/devtools/TestCapture.h"

#include <climits>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/RectTransform.h"

namespace quorvel::shell {
namespace {

std::string GameTime() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", engine::Time::time());
    return buf;
}

}  // namespace

void TestCapture::Start() {
    engine::Camera* cam = _camera ? _camera.get() : engine::Camera::main();
    // With no camera the size falls back to 1080 x 1920.
    const engine::Vector2 screen = cam ? cam->canvasSize() : engine::Vector2{1080, 1920};
    resWidth = static_cast<int>(screen.x);
    resHeight = static_cast<int>(screen.y);
}

void TestCapture::Update() {
    if (engine::Input::Current().GetKeyDown(SDLK_v)) TakeScreenShot();
}

void TestCapture::OnDestroy() {
    // A callback still waiting is withdrawn together with its owner.
    if (overlay_) engine::RenderPass::RemoveOverlay(overlay_);
    overlay_ = 0;
}

void TestCapture::CaptureOrClose() {
    if (!_captured) {
        TakeScreenShot();
        return;
    }
    if (auto* image = _image.get()) image->gameObject()->SetActive(false);
    _captured = false;
}

void TestCapture::TakeScreenShot() {
    if (overlay_) return;  // one shot at a time
    // Stamped at the request; Capture adds the time at which the shot was drawn.
    note_ = "Before: " + GameTime();
    // The renderer is at hand once the frame is drawn: the shot runs first
    // among the overlays, after the world, and only once.
    overlay_ = engine::RenderPass::AddOverlay(
        [self = engine::Ref<TestCapture>(this)](engine::RenderBackend& backend) {
            if (auto* t = self.get()) t->Capture(backend);
        },
        INT_MIN);
}

void TestCapture::Capture(engine::RenderBackend& backend) {
    engine::RenderPass::RemoveOverlay(overlay_);
    // Cleared before the early return below, so a failed shot does not block the next request.
    overlay_ = 0;
    auto target = resWidth > 0 && resHeight > 0 ? backend.CreateRenderTexture(resWidth, resHeight) : nullptr;
    if (!target || !engine::RenderPass::DrawWorldTo(engine::Engine::Get(), backend, *target, engine::Color::Black())) {
        engine::Log::Error("Screenshot: the renderer cannot draw off screen");
        return;
    }
    _screenShot = {};
    _screenShot.texture = target;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // When the read-back fails, size and pixels stay empty, though the texture is still shown.
    if (backend.ReadPixels(target.get(), rgba, w, h)) {
        _screenShot.width = w;
        _screenShot.height = h;
        _screenShot.rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
        // Drops each fourth byte: a 2 x 1 picture shrinks from 8 bytes to 6.
        for (size_t i = 0, o = 0; i + 3 < rgba.size(); i += 4, o += 3) {
            _screenShot.rgb[o] = rgba[i];
            _screenShot.rgb[o + 1] = rgba[i + 1];
            _screenShot.rgb[o + 2] = rgba[i + 2];
        }
    }
    engine::Log::Info("Took screenshot");
    if (auto* image = _image.get()) {
        image->texture = target;
        image->rectTransform()->pivot = {0, 0};
        image->SetNativeSize();
        image->gameObject()->SetActive(true);
    }
    _captured = true;
    if (auto* text = _textTime.get()) text->text = note_ + " --- After: " + GameTime();
}

}  // namespace quorvel::shell
