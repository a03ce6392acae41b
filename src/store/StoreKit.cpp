/*
 * Gives the store's screens the player's save, the item definitions and the shared popups without
 * keeping hold of them: managers and service slots are looked up afresh on each call, and a
 * missing one yields a default or no action. HasGems and HasCoins only compare and warn, so
 * whoever sells something changes the profile itself, then calls SaveProfile and RefreshCurrency.
 * The builders at the end make object trees under a given parent and return pointers into those
 * trees.
 */
#include "store/StoreKit.h"

#include "data/GameDataManager.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"
#include "rewards/RewardsServices.h"
#include "shell/IPlayerPanel.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "shell/TextFormatter.h"
#include "store/ItemBonusPackUI.h"
#include "store/StoreServices.h"

namespace quorvel::store::kit {

using namespace engine;
using namespace engine::ui;
using Type = data::BonusItems::BonusItemType;

std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }

std::string Fmt(const char* key, std::initializer_list<std::string> args) {
    return shell::TextFormatter::Format(Tr(key), args);
}

engine::Preferences& Prefs() { return engine::Preferences::Shared(); }

// A borrowed pointer into the manager's own smart pointer. Fetch it again for each use instead of
// storing it, since a replaced row or session would leave an old pointer behind.
data::PlayerDataModel* Profile() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store ? store->_playerdata.get() : nullptr;
}

// Does nothing without a player manager; Profile is null in that case too, so there is nothing to
// save.
void SaveProfile() {
    if (auto* store = shell::GameSession::Current().Find<data::PlayerManager>()) store->SavePlayerData();
}

void RefreshCurrency() {
    if (shell::IPlayerPanel* panel = shell::IPlayerPanel::GetInstance()) panel->UpdatePlayerData();
}

// Reads as level 1, not 0, while there is no profile, so callers need no null check.
int Vip() {
    const data::PlayerDataModel* p = Profile();
    return p ? p->vipLevel : 1;
}

// The -1 test comes before the switch, so it wins whatever the type says and needs no data
// manager. Other ids are looked up in the table their type selects. The definition's enum value is
// returned unclamped; RarityFrame and RarityColor do the clamping.
int Rarity(const data::BonusItems& item) {
    if (item.itemID == -1) return 2;
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    switch (item.bonusItemTypes) {
        case Type::ItemWeapon:
        case Type::ItemArmor:
        case Type::ItemArtifact:
        case Type::Material:
            // One test covers two failures: no data manager and no such item both end in 0, which
            // looks the same as a common reward.
            if (auto def = dm ? dm->GetItemWithId(item.itemID) : nullptr) return static_cast<int>(def->gameItemType);
            return 0;
        case Type::AllyHero:
            if (auto def = dm ? dm->GetAlliesHeroWithID(item.itemID) : nullptr)
                return static_cast<int>(def->gameItemType);
            return 0;
        case Type::MainHero:
            if (auto def = dm ? dm->GetMainHeroWithId(item.itemID) : nullptr)
                return static_cast<int>(def->gameItemType);
            return 0;
        case Type::Recipe: {
            if (auto recipe = rewards::RewardsServices::Get().recipeWithID(item.itemID))
                return static_cast<int>(recipe->gameItemType);
            // Only an unknown recipe id is logged; the other kinds fall back to 0 in silence.
            engine::Log::Info("==> " + std::to_string(item.itemID));
            return 0;
        }
        default: return 0;
    }
}

// Out-of-range values take the nearest end: 5 gives "slot_legendary" and -1 gives "slot_common".
// The clamp bounds must follow the table's size.
std::string RarityFrame(int rarity) {
    static const char* kFrames[] = {"slot_common", "slot_rare", "slot_epic", "slot_legendary"};
    return kFrames[std::clamp(rarity, 0, 3)];
}

// Uses the same index and clamp as RarityFrame, so a level added to one table has to be added to
// the other.
engine::Color RarityColor(int rarity) {
    static const engine::Color kColors[] = {
        {200, 200, 200, 255}, {80, 160, 255, 255}, {190, 100, 255, 255}, {255, 170, 40, 255}};
    return kColors[std::clamp(rarity, 0, 3)];
}

// The type is clamped to 0-4 before it enters the path: type 7 with `open` gives
// "Sprites/chests/chest_4_open".
std::string ChestSprite(int treasureType, bool open) {
    return "Sprites/chests/chest_" + std::to_string(std::clamp(treasureType, 0, 4)) + (open ? "_open" : "");
}

std::string ChestSprite(const data::TreaSureModel& box, bool open) {
    return ChestSprite(static_cast<int>(box.treasureType), open);
}

// The exact price is enough: 50 gems pay for a price of 50. A missing profile counts as too little
// money. As a refusal opens an alert, call it when the player tries to buy, not to decide how a
// price looks.
bool HasGems(int price) {
    const data::PlayerDataModel* p = Profile();
    if (p && p->diamond >= price) return true;
    // An unfilled slot is skipped, and the answer stays false either way.
    if (auto& alert = StoreServices::Get().showAlertNoGem) alert();
    return false;
}

bool HasCoins(int price) {
    const data::PlayerDataModel* p = Profile();
    if (p && p->money >= price) return true;
    if (auto& alert = StoreServices::Get().showAlertNoCoins) alert();
    return false;
}

// With the slot unfilled, `yes` is dropped rather than run, so nothing goes ahead unconfirmed. It
// may run long after this returns, so whatever it captures must still be valid then.
void Confirm(const std::string& content, const std::string& yesLabel, std::function<void()> yes) {
    if (auto& confirm = StoreServices::Get().showPopupConfirm) confirm("", content, yesLabel, std::move(yes));
}

void CloseConfirm() {
    if (auto& close = StoreServices::Get().closePopupConfirm) close();
}

void Alert(const std::string& title, const std::string& content) {
    if (auto& alert = StoreServices::Get().showAlert) alert(title, content);
}

void Sound(const char* name) {
    if (auto* sound = shell::SoundManager::GetInstance()) sound->PlaySound(name);
}

std::string TermsOfUseUrl() { return Prefs().GetString("TermsOfUseUrl", "https://quorvel.game/terms-of-use"); }

// ---- builders -----------------------------------------------------------------------

ItemBonusPackUI* RewardCell(GameObject* parent, float x, float y, float size, float nameHeight) {
    // The root covers the square and the name strip, the frame only the square: size 150 with a
    // name height of 40 makes a root of 150 by 190 around a frame of 150 by 150.
    GameObject* root = K::Place(parent, "RewardCell", x, y, size, size + nameHeight);
    GameObject* frame = K::Place(root, "Frame", 0, 0, size, size);
    Image* border = K::AddImage(frame, "slot_common");
    GameObject* ic = K::Place(frame, "Icon", size * 0.16f, size * 0.13f, size * 0.68f, size * 0.68f);
    Image* icon = K::AddImage(ic, "icon_star");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    Text* count = FitLabel(frame, "", {size * 0.06f, size * 0.64f, size * 0.86f, size * 0.32f},
                           {.size = size * 0.24f, .align = TextAnchor::Right, .outline = 4});
    auto* cell = root->AddComponent<ItemBonusPackUI>();
    cell->imgIcon = Ref<Image>(icon);
    cell->imgBoder = Ref<Image>(border);
    cell->lblCount = Ref<Text>(count);
    // The name may reach 20 past the cell on either side. Without a name height lblName stays
    // empty, so code that uses it has to allow for that.
    if (nameHeight > 0) {
        Text* name = FitLabel(root, "", {-20, size + 4, size + 40, nameHeight - 4},
                              {.size = 22, .color = K::kParchment, .display = false, .outline = 3});
        cell->lblName = Ref<Text>(name);
    }
    // A tap shows the reward's details.
    auto* button = frame->AddComponent<Button>();
    button->pressedScale = 0.94f;
    OnClick(button, cell, &ItemBonusPackUI::ShowItemInfo);
    return cell;
}

PriceButton MakePriceButton(GameObject* parent, const char* colour, const char* currency, float x, float y, float w,
                            float h, float textSize) {
    PriceButton out;
    out.button = K::MakeButton(parent, colour, "", {x, y, w, h}, textSize);
    GameObject* b = out.button->gameObject();
    const bool icon = currency && *currency;
    // For a button of 390 by 96 the icon is 59.52 high and sits at x 31.2, y 14.4, a little above
    // the middle; the label's left inset then becomes 31.2 + 59.52 = 90.72.
    const float iconSize = h * 0.62f;
    if (icon) {
        GameObject* ic = K::Place(b, "Currency", w * 0.08f, (h - iconSize) / 2 - h * 0.04f, iconSize, iconSize);
        out.icon = K::AddImage(ic, std::string("icon_") + currency);
        out.icon->preserveAspect = true;
        out.icon->raycastTarget = false;
    }
    out.label = b->GetComponentInChildren<Text>(true);
    if (out.label) {
        out.label->bestFit = true;
        out.label->maxSize = textSize;
        out.label->minSize = 18;
        if (icon) {
            // Only the left inset changes; the bottom one is read back because SetOffsetMin sets
            // both.
            if (auto* rt = out.label->gameObject()->GetComponent<RectTransform>())
                rt->SetOffsetMin({w * 0.08f + iconSize, rt->offsetMin().y});
        }
    }
    return out;
}

// The lower bound never exceeds the upper: a size of 32 shrinks down to 16, while a size of 12
// stays at 12. Touches are turned off so that a label over a button does not take its taps.
Text* FitLabel(GameObject* parent, const std::string& text, K::Box box, const K::TextDef& def) {
    Text* t = K::Label(parent, text, box, def);
    t->bestFit = true;
    t->maxSize = def.size;
    t->minSize = std::min(def.size, 16.0f);
    t->raycastTarget = false;
    return t;
}

// Returns the label, not the badge around it, and the text starts empty. At the default 130 by 64
// the label gets 118 by 56 and a text size of 35.2.
Text* SaleFlag(GameObject* parent, float x, float y, float w, float h) {
    GameObject* flag = K::Place(parent, "Sale", x, y, w, h);
    K::AddSliced(flag, "badge", K::kBadgeBorder, 0.6f)->raycastTarget = false;
    return FitLabel(flag, "", {6, 4, w - 12, h - 8}, {.size = h * 0.55f, .outline = 3});
}

}  // namespace quorvel::store::kit
