#pragma once
// Builders of the panels the hero, item, craft and sale screens share: item
// cells and grids, equipment slots, the hero figure, the hero panel, the
// skill detail popup and the item detail panel. They put the components of
// the home's folders together, so they stand on top with the screens'
// templates. Positions are reference pixels from the parent's top-left
// corner, as in the screen kit.
#include "data/GameEnums.h"
#include "data/ItemModel.h"
#include "engine/GameObject.h"
#include "home/HomeWidgets.h"

namespace quorvel::home {

class ItemUI;
class ListItemUIController;
class ItemDetailUIController;
class HeroUIController;
class ItemEquipController;
class HeroOutGameUI;
class SellItemUI;

}  // namespace quorvel::home

namespace quorvel::home::widgets {

ItemUI* ItemCell(engine::GameObject* container, CellKind kind);
// What a cell of the sale grids adds over its card (190 x 236): the price
// pill along the bottom and the gold selection mark with its tick (hidden).
SellItemUI* SellMark(engine::GameObject* card);
// A scrolling grid of item cells at (x, y, w, h) of the parent.
ListItemUIController* ItemGrid(engine::GameObject* parent, const char* name, float x, float y, float w, float h,
                               data::CharacterType heroType, data::ItemType itemType, CellKind kind);
// An equipment slot of `type`.
ItemEquipController* EquipSlot(engine::GameObject* parent, data::ItemType type, float x, float y, float size);
// A hero figure (with its weapon) filling (x, y, w, h), feet on the bottom edge.
HeroOutGameUI* Figure(engine::GameObject* parent, float x, float y, float w, float h);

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

}  // namespace quorvel::home::widgets
