#pragma once
// Builders of the widgets the hero, item, craft and sale screens share: item
// cells and grids, cost boxes, stars, equipment slots, the hero panel and
// the item detail panel. Positions are reference pixels from the parent's
// top-left corner, as in the screen kit.
#include <functional>
#include <string>
#include <vector>

#include "data/ItemModel.h"

#include "data/GameEnums.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class ItemUI;
class ListItemUIController;
class ItemDetailUIController;
class HeroUIController;
class ItemEquipController;
class HeroOutGameUI;
class SellItemUI;

namespace widgets {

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
ItemUI* ItemCell(engine::GameObject* container, CellKind kind);
// What a cell of the sale grids adds over its card (190 x 236): the price
// pill along the bottom and the gold selection mark with its tick (hidden).
SellItemUI* SellMark(engine::GameObject* card);

// A scrolling grid of cells at (x, y, w, h) of the parent.
struct GridParts {
    engine::GameObject* view = nullptr;
    engine::GameObject* content = nullptr;
};
GridParts ScrollGrid(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                     engine::Vector2 cell, engine::Vector2 spacing, bool horizontal = false);
ListItemUIController* ItemGrid(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                               data::CharacterType heroType, data::ItemType itemType, CellKind kind);

// A cost box: a currency icon and its amount; the amount is the box's text.
engine::GameObject* CostBox(engine::GameObject* parent, const char* icon, float x, float y, float w, float h,
                            float textSize = 34);
// A row of `count` stars; each star is returned.
std::vector<engine::Ref<engine::GameObject>> Stars(engine::GameObject* parent, float x, float y, int count, float size);
// An equipment slot of `type`.
ItemEquipController* EquipSlot(engine::GameObject* parent, data::ItemType type, float x, float y, float size);
// A hero figure (with its weapon) filling (x, y, w, h), feet on the bottom edge.
HeroOutGameUI* Figure(engine::GameObject* parent, float x, float y, float w, float h);
// A label with an icon to its left.
engine::ui::Text* IconLabel(engine::GameObject* parent, const char* icon, float x, float y, float w, float h,
                            float size, engine::Color color);
// A small round button showing an icon.
engine::ui::Button* IconButton(engine::GameObject* parent, const char* icon, float x, float y, float size);

// The hero panel: `full` with the level-up panel, the use and info buttons
// and the pack widget; else the compact look (figure, stars, stats, slots).
HeroUIController* HeroPanel(engine::GameObject* parent, float x, float y, float w, float h, bool full,
                            engine::GameObject* skillPopup);
// The skill detail popup (a full-screen child of `parent`, inactive).
engine::GameObject* SkillDetailPopup(engine::GameObject* parent);

// The item detail panel at (x, y, w, h) of the parent; `buttons` adds the
// equip, upgrade and sell row.
ItemDetailUIController* ItemDetailPanel(engine::GameObject* parent, float x, float y, float w, float h, bool buttons);

// Opens the material sources popup for a material.
void ShowMaterialSources(const data::ItemModel& material);

}  // namespace widgets
}  // namespace quorvel::home

namespace quorvel::home::widgets {

// A row of tab buttons: pressing one lights it (orange) and calls `onSelect`
// with its index. Returns the buttons; tab `lit` starts lit (-1: none). With
// `columns` the tabs wrap into rows of that many, `h` + 12 apart.
std::vector<engine::ui::Button*> TabRow(engine::GameObject* parent, const std::vector<std::string>& labels, float x,
                                        float y, float w, float h, float textSize, std::function<void(int)> onSelect,
                                        int lit = 0, int columns = 0);

}  // namespace quorvel::home::widgets
