#pragma once
// The pieces the store's templates share (internal to the store's builders).
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/ScreenKit.h"

namespace quorvel::store {

class MoneyController;
class PopupBonusPackUI;
class LootBoxItemUI;
class ItemBonusUI;

namespace parts {

// A popup frame with its animator (the close button closes it).
shell::ScreenKit::PopupFrameParts Frame(engine::GameObject* root, const std::string& title, float w, float h);
// A bold label that fits its box.
engine::ui::Text* Caption(engine::GameObject* parent, const std::string& text, float x, float y, float w, float h,
                          float size, engine::Color color, engine::TextAnchor align = engine::TextAnchor::Center);
// A pack card: name, sale flag, description (not `embedded`), coins, gems,
// reward cells, the crossed-out price and the buy button, browse arrows.
PopupBonusPackUI* PackCard(engine::GameObject* parent, float x, float y, float w, float h, bool embedded);
// The claim view over `root` that lists a bought pack's items.
void ClaimView(PopupBonusPackUI* ui, engine::GameObject* root);
// The gem bundles' page, `w` wide, 1380 high.
MoneyController* BuildGemPage(engine::GameObject* parent, float x, float y, float w);

// A chest cell of the shop row, or the loot-box popup's large one (`popup`).
LootBoxItemUI* ChestCell(engine::GameObject* parent, float x, float y, float w, bool popup, engine::ui::Button** open1,
                         engine::ui::Button** open10, engine::ui::Button** free);
// A price group inside a button: the coin or gem icon and the price label.
engine::GameObject* PriceGroup(engine::GameObject* button, const char* icon, engine::Ref<engine::ui::Text>& label,
                               float w, float h);
ItemBonusUI* RevealCell(engine::GameObject* parent, float x, float y, float size);

void RegisterLootBoxTemplates();
void RegisterSpinTemplates();

}  // namespace parts
}  // namespace quorvel::store
