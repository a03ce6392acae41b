#pragma once
// What the store's screens share: the player's profile and its saving, the
// rarity of a reward and its frame, the chests' pictures, money checks with
// their alerts, the confirmation popup, sounds, and builders for the cells
// the screens are made of (reward cells, price buttons, countdown lines).
#include <functional>
#include <string>

#include "data/BonusItems.h"
#include "data/PlayerDataModel.h"
#include "data/TreaSureModel.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ScreenKit.h"

namespace quorvel::store {

class ItemBonusPackUI;

namespace kit {

using K = shell::ScreenKit;

std::string Tr(const char* key);
std::string Fmt(const char* key, std::initializer_list<std::string> args);
engine::Preferences& Prefs();

// The player's row (null before the save is open), its queued save, and the
// currency bar (when one is on screen).
data::PlayerDataModel* Profile();
void SaveProfile();
void RefreshCurrency();
int Vip();

// Rarity 0-3 of a reward: raid tickets 2; items, allies, heroes and recipes
// from their definitions; anything else 0.
int Rarity(const data::BonusItems& item);
// "slot_common" ... "slot_legendary".
std::string RarityFrame(int rarity);
engine::Color RarityColor(int rarity);
// "Sprites/chests/chest_<type>" or "..._open".
std::string ChestSprite(int treasureType, bool open);
std::string ChestSprite(const data::TreaSureModel& box, bool open);

// Money checks: false (and the no-gem or no-coin alert) when the player has less.
bool HasGems(int price);
bool HasCoins(int price);
// The shared confirmation: `yes` runs on yes; it closes the popup itself
// through CloseConfirm.
void Confirm(const std::string& content, const std::string& yesLabel, std::function<void()> yes);
void CloseConfirm();
void Alert(const std::string& title, const std::string& content);

void Sound(const char* name);

// The publisher's terms-of-use page: the preference "TermsOfUseUrl", else the default.
std::string TermsOfUseUrl();

// ---- builders (positions from the parent's top-left, as ScreenKit) --------------

// A reward cell: the rarity frame, the icon, a name under it (when
// `nameHeight` > 0) and the count in the corner.
ItemBonusPackUI* RewardCell(engine::GameObject* parent, float x, float y, float size, float nameHeight = 0);
// A button with a coin or gem icon before its price ("coin", "gem" or "" for money).
struct PriceButton {
    engine::ui::Button* button = nullptr;
    engine::ui::Text* label = nullptr;
    engine::ui::Image* icon = nullptr;
};
PriceButton MakePriceButton(engine::GameObject* parent, const char* colour, const char* currency, float x, float y,
                            float w, float h, float textSize = 40);
// A label whose text may shrink further than the kit's to fit its box (to
// 16 reference pixels).
engine::ui::Text* FitLabel(engine::GameObject* parent, const std::string& text, K::Box box, const K::TextDef& def);
// A small "-50%" corner flag.
engine::ui::Text* SaleFlag(engine::GameObject* parent, float x, float y, float w = 130, float h = 64);
// Connects a button to a component's method, holding the component weakly.
template <class C>
void OnClick(engine::ui::Button* button, C* target, void (C::*method)()) {
    if (!button || !target) return;
    engine::Ref<C> ref(target);
    button->onClick.Connect([ref, method] {
        if (C* c = ref.get()) (c->*method)();
    });
}

}  // namespace kit
}  // namespace quorvel::store
