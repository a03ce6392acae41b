#pragma once
// Per-frame input state. The mouse's left button is touch 0 (SDL also turns
// touches into mouse events on phones). "Down" and "Up" are edges of this frame,
// "held" is the state now. Positions are canvas pixels.
//
// Frame order: BeginFrame() clears the edges, then events arrive (from
// Window::PumpEvents, or Inject* in tests), then the game reads the state.
#include <SDL_events.h>
#include <SDL_keycode.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Letterbox.h"

namespace engine {

enum class AppEvent { FocusGained, FocusLost, Suspended, Resumed };

class Input {
public:
    static constexpr int kMouseButtons = 5;  // 0 left, 1 right, 2 middle, 3 and 4 side buttons

    // The one the engine feeds and the game reads.
    static Input& Current();

    void BeginFrame();
    // Back to the starting state: nothing held, focused, no quit.
    void Reset();

    // One SDL event; mouse positions go through `mapping` from window points to canvas.
    void ApplyEvent(const SDL_Event& event, const PointerMapping& mapping);

    // Test and tool feeds, canvas coordinates.
    void InjectMouse(int button, bool down, Vector2 canvasPos);
    void InjectMouseMove(Vector2 canvasPos);
    void InjectKey(SDL_Keycode key, bool down, bool repeat = false);
    void InjectText(std::string_view utf8);
    void InjectAppEvent(AppEvent event);
    void RequestQuit() { quit_ = true; }

    bool GetMouseButtonDown(int button) const;  // went down this frame
    bool GetMouseButton(int button) const;      // held now
    bool GetMouseButtonUp(int button) const;    // went up this frame
    Vector2 mousePosition() const { return mouse_; }
    // 1 while touch 0 is held or ended this frame, else 0.
    int touchCount() const { return held_[0] || up_[0] ? 1 : 0; }

    bool GetKeyDown(SDL_Keycode key) const { return keysDown_.count(key) != 0; }
    bool GetKey(SDL_Keycode key) const { return keysHeld_.count(key) != 0; }
    bool GetKeyUp(SDL_Keycode key) const { return keysUp_.count(key) != 0; }
    // The back key (Android back, Escape on desktop) went down this frame.
    bool BackKeyDown() const { return GetKeyDown(SDLK_ESCAPE) || GetKeyDown(SDLK_AC_BACK); }

    // Text typed this frame (UTF-8), for input fields.
    const std::string& textInput() const { return text_; }

    // Focus and suspend changes of this frame, in arrival order.
    const std::vector<AppEvent>& appEvents() const { return appEvents_; }
    bool focusGained() const { return Has(AppEvent::FocusGained); }
    bool focusLost() const { return Has(AppEvent::FocusLost); }
    bool suspended() const { return Has(AppEvent::Suspended); }
    bool resumed() const { return Has(AppEvent::Resumed); }
    bool hasFocus() const { return focused_; }

    // Stays set once the window was closed or the system asked to quit.
    bool quitRequested() const { return quit_; }

private:
    bool Has(AppEvent e) const;
    static int ButtonIndex(Uint8 sdlButton);

    bool down_[kMouseButtons] = {};
    bool held_[kMouseButtons] = {};
    bool up_[kMouseButtons] = {};
    Vector2 mouse_;
    std::unordered_set<SDL_Keycode> keysDown_, keysHeld_, keysUp_;
    std::string text_;
    std::vector<AppEvent> appEvents_;
    bool focused_ = true;
    bool quit_ = false;
};

}  // namespace engine
