#pragma once
// The game window: resizable, high-DPI aware, with an SdlRenderer on it that
// letterboxes the canvas. Owns SDL's video subsystem while it is open.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/Input.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

struct WindowOptions {
    std::string title = "Quorvel";
    int width = 540;  // window points
    int height = 960;
    int canvasWidth = 1080;
    int canvasHeight = 1920;
    bool software = false;  // force the software renderer
    bool vsync = true;
};

class Window {
public:
    // Nullptr with a sentence in `error` when there is no display or SDL refuses.
    // The offscreen and dummy video drivers (what SDL falls back to without a
    // display) are only accepted when SDL_VIDEODRIVER names them.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* native() const { return window_; }

    // Feeds every pending SDL event into `input` (call input.BeginFrame() first).
    // Closing the window requests quit.
    void PumpEvents(Input& input);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool videoStarted_ = false;
};

}  // namespace engine
