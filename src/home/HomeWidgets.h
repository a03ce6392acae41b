#pragma once
// The small widgets the home's screens share: scrolling grids, cost boxes,
// stars, icon labels and buttons, tab rows, and setters that skip a widget a
// layout lacks. The builders of whole panels (item cells, the hero and item
// detail panels) are in home/templates/HomeBuilders.h. Positions are
// reference pixels from the parent's top-left corner, as in the screen kit.
#include <functional>
#include <string>
#include <vector>

#include "data/ItemModel.h"

#include "data/GameEnums.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home::widgets {

std::string Tr(const char* key);

// A reference to a widget a builder just made, for a component's field.
template <class T>
engine::Ref<T> R(T* t) {
    return engine::Ref<T>(t);
}

// Setters that skip a widget the layout does not have.
inline void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}
inline void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (auto* o = g.get()) o->SetActive(on);
}
template <class T>
void ShowWidget(const engine::Ref<T>& w, bool on) {
    if (auto* c = w.get()) c->gameObject()->SetActive(on);
}

// A cell of an item grid: "plain" (the heroes tab), "craft" (worn mark and
// highlight) or "sell" (price and selection mark).
enum class CellKind { Plain, Craft, Sell };

// An image child at (x, y, w, h) that lets presses through; hidden while it
// has no sprite.
engine::ui::Image* Pic(engine::GameObject* parent, const char* name, const std::string& sprite, float x, float y,
                       float w, float h, bool aspect = true);

// A scrolling grid at (x, y, w, h) of the parent.
struct GridParts {
    engine::GameObject* view = nullptr;
    engine::GameObject* content = nullptr;
};
GridParts ScrollGrid(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                     engine::Vector2 cell, engine::Vector2 spacing, bool horizontal = false);

// A cost box: a currency icon and its amount; the amount is the box's text.
engine::GameObject* CostBox(engine::GameObject* parent, const char* icon, float x, float y, float w, float h,
                            float textSize = 34);
// A row of `count` stars; each star is returned.
std::vector<engine::Ref<engine::GameObject>> Stars(engine::GameObject* parent, float x, float y, int count, float size);
// A label with an icon to its left.
engine::ui::Text* IconLabel(engine::GameObject* parent, const char* icon, float x, float y, float w, float h,
                            float size, engine::Color color);
// A small round button showing an icon.
engine::ui::Button* IconButton(engine::GameObject* parent, const char* icon, float x, float y, float size);

// A row of tab buttons: pressing one lights it (orange) and calls `onSelect`
// with its index. Returns the buttons; tab `lit` starts lit (-1: none). With
// `columns` the tabs wrap into rows of that many, `h` + 12 apart.
std::vector<engine::ui::Button*> TabRow(engine::GameObject* parent, const std::vector<std::string>& labels, float x,
                                        float y, float w, float h, float textSize,
                                        const std::function<void(int)>& onSelect, int lit = 0, int columns = 0);

}  // namespace quorvel::home::widgets
