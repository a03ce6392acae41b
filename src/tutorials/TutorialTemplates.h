#pragma once
// The looks of the guides: the chat box with its speaker, the pointing hand,
// and the home tutorial popup's template.
#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace quorvel::tutorials {

struct ChatParts {
    engine::GameObject* box = nullptr;     // the chat box, parked below the screen
    engine::GameObject* anchor = nullptr;  // where it comes to rest
    engine::ui::Text* label = nullptr;     // what the typewriter writes into
};

// A chat box of the full width whose top comes to rest at `restTop`
// (reference pixels from the top of `parent`).
// The box waits at `parkedTop` (off the screen) until it slides in.
ChatParts ChatBox(engine::GameObject* parent, float restTop, float parkedTop = 2000);
// A pointing hand whose fingertip sits at (x, y); hidden.
engine::GameObject* Hand(engine::GameObject* parent, float x, float y);
// An invisible press area of w x h centred on (x, y).
engine::ui::Button* PressArea(engine::GameObject* parent, const char* name, float x, float y, float w, float h);
// A full-screen dim that catches every press.
engine::GameObject* Dim(engine::GameObject* parent, int alpha = 110);

// The frame of a guide over a screen of the hub: a full-screen dim, the
// chat box resting at `chatTop`, and a skip button at `skipTop` (none when
// negative). The guide component is added by the caller.
struct GuideFrame {
    ChatParts chat;
    engine::ui::Button* skip = nullptr;
};
GuideFrame ScreenGuideFrame(engine::GameObject& root, const char* name, float chatTop, float skipTop = -1);

// A press of `button` calls `action` on `guide` while the guide lives.
template <class Guide>
engine::ui::Button* BindPress(engine::ui::Button* button, Guide* guide, void (Guide::*action)()) {
    engine::Ref<Guide> ref(guide);
    button->onClick.Connect([ref, action] {
        if (Guide* g = ref.get()) (g->*action)();
    });
    return button;
}

// The home tutorial popup (the popup hub's template); once per program.
void RegisterTutorialTemplates();

}  // namespace quorvel::tutorials
