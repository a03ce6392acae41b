#pragma once
// Small builders for the battle's screens in the game's skin: rectangles
// placed like a mock-up (from the parent's top-left, y down), sliced panels,
// labels and buttons.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace quorvel::battle::kit {

inline const engine::Color kOutline{42, 26, 18, 255};
inline const engine::Color kGold{255, 216, 88, 255};
inline const engine::Color kParchment{246, 231, 198, 255};

// A child rectangle at (x, y) from the parent's top-left, w x h reference pixels.
engine::GameObject* Box(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h);
// A child covering its parent, less `inset` on every side.
engine::GameObject* Cover(engine::GameObject* parent, const std::string& name, float inset = 0);
// An image of a sprite of the skin ("ui/panel_stone"); empty: a plain colour.
engine::ui::Image* Picture(engine::GameObject* g, const std::string& sprite,
                           engine::Color color = {255, 255, 255, 255});
// A nine-sliced panel of the skin.
engine::ui::Image* Panel(engine::GameObject* g, const std::string& sprite, float border = 64, float scale = 0.75f);
engine::ui::Text* Label(engine::GameObject* g, const std::string& text, float size,
                        engine::TextAnchor align = engine::TextAnchor::Center,
                        engine::Color color = {255, 255, 255, 255}, bool display = true, float outline = 4);
// A skin button ("green", "orange", ...) with a label, calling `onClick`.
engine::ui::Button* Button(engine::GameObject* parent, const std::string& colour, const std::string& label, float x,
                           float y, float w, float h, std::function<void()> onClick, float textSize = 44);

}  // namespace quorvel::battle::kit
