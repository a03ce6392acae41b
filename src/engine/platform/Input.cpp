/*
 * Turns SDL events into the input state that the game reads during a frame. ApplyEvent sorts the
 * events and passes most of them to the Inject methods, so injected input takes the same path as
 * real input. Those methods compare a press or release with the held state to decide whether it is
 * an edge.
 */
#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

Input& Input::Current() {
    static Input input;
    return input;
}

// Held buttons and keys, the pointer position, focus and the quit flag carry over to the next
// frame.
void Input::BeginFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
    appEvents_.clear();
}

void Input::Reset() { *this = Input(); }

bool Input::Has(AppEvent e) const { return std::find(appEvents_.begin(), appEvents_.end(), e) != appEvents_.end(); }

// The range is tested first, so an unknown button answers false instead of reading outside the
// array.
bool Input::GetMouseButtonDown(int button) const { return button >= 0 && button < kMouseButtons && down_[button]; }
bool Input::GetMouseButton(int button) const { return button >= 0 && button < kMouseButtons && held_[button]; }
bool Input::GetMouseButtonUp(int button) const { return button >= 0 && button < kMouseButtons && up_[button]; }

// A press and release within one frame leave both edges set and the button not held, so a quick
// tap is still seen.
void Input::InjectMouse(int button, bool down, Vector2 canvasPos) {
    mouse_ = canvasPos;
    if (button < 0 || button >= kMouseButtons) return;
    if (down) {
        // A second press without a release between them makes no new edge.
        if (!held_[button]) down_[button] = true;
        held_[button] = true;
    } else {
        if (held_[button]) up_[button] = true;
        held_[button] = false;
    }
}

void Input::InjectMouseMove(Vector2 canvasPos) { mouse_ = canvasPos; }

void Input::InjectKey(SDL_Keycode key, bool down, bool repeat) {
    if (down) {
        // A repeat of a key not yet held marks it held without a down edge.
        if (!repeat && !keysHeld_.count(key)) keysDown_.insert(key);
        keysHeld_.insert(key);
    } else {
        // erase returns 0 for a key that was not held, so a stray release makes no up edge.
        if (keysHeld_.erase(key)) keysUp_.insert(key);
    }
}

void Input::InjectText(std::string_view utf8) { text_ += utf8; }

void Input::InjectAppEvent(AppEvent event) {
    // The last change decides hasFocus(), while the list keeps them all: lost then gained in one
    // frame reports both, and ends focused.
    if (event == AppEvent::FocusGained) focused_ = true;
    if (event == AppEvent::FocusLost) focused_ = false;
    appEvents_.push_back(event);
}

// SDL counts from 1 with the middle button before the right one, so taking away 1 would swap those
// two: right is 3 in SDL and 1 here.
int Input::ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

void Input::ApplyEvent(const SDL_Event& e, const PointerMapping& mapping) {
    auto toCanvas = [&](Sint32 x, Sint32 y) {
        return mapping.ToCanvas({static_cast<float>(x), static_cast<float>(y)});
    };
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: InjectAppEvent(AppEvent::Suspended); break;
        case SDL_APP_DIDENTERFOREGROUND: InjectAppEvent(AppEvent::Resumed); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                InjectAppEvent(AppEvent::FocusGained);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                InjectAppEvent(AppEvent::FocusLost);
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                quit_ = true;
            break;
        case SDL_MOUSEMOTION: InjectMouseMove(toCanvas(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int index = ButtonIndex(e.button.button);
            Vector2 pos = toCanvas(e.button.x, e.button.y);
            // A button without an index still moves the pointer.
            if (index < 0)
                InjectMouseMove(pos);
            else
                InjectMouse(index, e.type == SDL_MOUSEBUTTONDOWN, pos);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: InjectKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0); break;
        case SDL_TEXTINPUT: InjectText(e.text.text); break;
        default: break;
    }
}

}  // namespace engine
