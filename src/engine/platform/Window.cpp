/*
 * Opens the SDL window with its renderer and feeds the window's events to the input state. Open
 * goes through video, window and renderer in turn; a failure at any of them fills error and
 * returns null, and the destructor undoes the steps that were done.
 */
#include "engine/platform/Window.h"
#include "engine/Text.h"

#include <cctype>

namespace engine {
namespace {

// Finds name anywhere in the list, ignoring the list's case; name itself must be lower case.
bool ListNames(const char* list, const char* name) {
    if (!list) return false;
    return text::ToLower(list).find(name) != std::string::npos;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("Cannot open the game window: SDL video did not start (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Set only after a successful start, so the destructor does not stop video that never started.
    w->videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string driverName = driver ? driver : "";
    // These drivers show nothing on a screen, so they are accepted only when the hint names them:
    // "dummy" with no hint set is refused.
    if ((driverName == "offscreen" || driverName == "dummy") &&
        !ListNames(SDL_GetHint(SDL_HINT_VIDEODRIVER), driverName.c_str())) {
        error = "Cannot open the game window: no display is available (SDL fell back to the \"" + driverName +
                "\" video driver); set DISPLAY or WAYLAND_DISPLAY, or run headless";
        return nullptr;
    }
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("Cannot open the game window: ") + SDL_GetError();
        return nullptr;
    }
    std::string why;
    w->renderer_ = SdlRenderer::CreateForWindow(w->window_, options.canvasWidth, options.canvasHeight, options.software,
                                                options.vsync, why);
    if (!w->renderer_) {
        error = "Cannot open the game window: " + why;
        return nullptr;
    }
    return w;
}

Window::~Window() {
    // The renderer draws to the window, so it has to go first.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PumpEvents(Input& input) {
    PointerMapping mapping = renderer_->CurrentPointerMapping();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A resize changes the mapping, so later events in the same queue need the new one, while
        // those before it used the old.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            mapping = renderer_->CurrentPointerMapping();
        input.ApplyEvent(e, mapping);
    }
}

}  // namespace engine
