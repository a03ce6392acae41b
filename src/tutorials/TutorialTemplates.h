#pragma once
// The looks of the guides: the chat box with its speaker, the pointing hand,
// and the home tutorial popup's template.
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::ui {
class Text;
class Button;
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

// The home tutorial popup (the popup hub's template); once per program.
void RegisterTutorialTemplates();

}  // namespace quorvel::tutorials
