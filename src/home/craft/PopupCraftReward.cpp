/*
 * Fills and opens the reward popup for an item or an ally. UpdateData and ShowAlliesHero write to
 * the same labels and images, so each also hides what the other shows. Both take their colours and
 * frame from Rarity and open through Show, at once or, when asked not to, later by the caller;
 * ShowCrafted uses that gap to replace the title.
 */
#include "home/craft/PopupCraftReward.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/GameObject.h"
#include "home/heroes/HeroOutGameUI.h"
#include "home/items/ItemLook.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"

namespace quorvel::home {

namespace {

std::string Tr(const std::string& key) { return shell::Lang::GetInstance()->getString(key); }

std::string Upper(std::string s) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char can hold in translated text.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Seven significant digits hide the noise of widening a float: 0.1f prints as "0.1", 12.5 as
// "12.5" and 40 as "40". From 10000000 on the output turns to exponent form.
std::string Plain(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

}  // namespace

void PopupCraftReward::Start() {
    // The handler keeps a Ref and tests it, so a click does not rely on a raw this pointer.
    engine::Ref<PopupCraftReward> self(this);
    if (auto* b = _btnClaim.get())
        b->onClick.Connect([self] {
            if (auto* me = self.get()) me->OnButtonClaimClicked();
        });
}

// Picks one stat as icon name, text key and value at the item's level. An artifact without attack
// rate falls back to crit, and armor without an armor bonus to blood: 0 armor and 120 blood give
// "Blood" with 120.
PopupCraftReward::Stat PopupCraftReward::HeadlineStat(const data::ItemModel& item) {
    const int l = item.level;
    switch (item.itemType) {
        case data::ItemType::Artifact:
            if (item.GetItemAtkRate(l) > 0) return {"Rate", "rate", item.GetItemAtkRate(l)};
            return {"Crit", "crit", item.GetItemCrit(l)};
        case data::ItemType::Armor:
            if (item.GetItemArmorBulf(l) != 0) return {"Armor", "armor", item.GetItemArmorBulf(l)};
            return {"Blood", "blood", item.GetItemBloodBulf(l)};
        case data::ItemType::Weapon: return {"Damage", "damage", item.GetItemDamage(l)};
        default: return {};
    }
}

void PopupCraftReward::Rarity(data::GameItemsType rarity) {
    ItemLook::SetSprite(_imgItemBG.get(), ItemLook::RarityBackground(rarity));
    ItemLook::SetSprite(_imgItemBorder.get(), ItemLook::RarityFrame(rarity));
    const engine::Color c = ItemLook::RarityColor(rarity);
    if (auto* g = _imgGlow.get()) g->color = c;
    if (auto* t = _txtRarity.get()) {
        t->text = Upper(Tr(ItemLook::RarityName(rarity)));
        t->color = c;
    }
}

// A null item updates the claim label and nothing else. With show false the popup is filled but
// not opened.
void PopupCraftReward::UpdateData(std::shared_ptr<data::ItemModel> item, bool show) {
    if (auto* t = langClaim.get()) t->text = Tr("claim");
    if (!item) return;
    if (auto* t = lblTitle.get()) t->text = Tr("new_item");
    if (auto* fig = _alliesUI.get()) fig->gameObject()->SetActive(false);
    if (auto* icon = _imgItemIcon.get()) {
        icon->gameObject()->SetActive(true);
        ItemLook::SetSprite(icon, ItemLook::Icon(*item));
    }
    if (auto* t = _txtItemName.get()) t->text = item->name;
    gameObject()->SetAsLastSibling();
    Rarity(item->gameItemType);
    // Materials and recipes have no headline stat; HeadlineStat would return an empty one, so the
    // line is hidden.
    const bool stat = item->itemType != data::ItemType::Material && item->itemType != data::ItemType::Recipe;
    if (auto* line = statLine.get()) line->SetActive(stat);
    if (stat) {
        const Stat s = HeadlineStat(*item);
        // Uses find because operator[] would add an empty entry for an unknown icon name.
        auto it = _statIcons.find(s.icon);
        ItemLook::SetSprite(_imgStatIcon.get(), it == _statIcons.end() ? "" : it->second);
        if (auto* t = _txtStatName.get()) t->text = Tr(s.key);
        if (auto* t = _txtStatValue.get()) t->text = Plain(s.value);
    }
    if (show) Show(true);
}

void PopupCraftReward::ShowCrafted(std::shared_ptr<data::ItemModel> item) {
    if (!item) return;
    UpdateData(std::move(item), false);
    // Must follow UpdateData, which sets the "new_item" title.
    if (auto* t = lblTitle.get()) t->text = Tr("crafted");
    Show(true);
}

void PopupCraftReward::ShowAlliesHero(std::shared_ptr<data::CharacterModel> ally, bool show) {
    if (auto* t = langClaim.get()) t->text = Tr("claim");
    if (!ally) return;
    if (auto* t = lblTitle.get()) t->text = Tr("new_ally");
    Rarity(ally->gameItemType);
    if (auto* icon = _imgItemIcon.get()) icon->gameObject()->SetActive(false);
    if (auto* line = statLine.get()) line->SetActive(false);
    // The figure stands in for the item icon, hidden above; UpdateData swaps them back.
    if (auto* fig = _alliesUI.get()) {
        fig->gameObject()->SetActive(true);
        fig->setHeroData(ally);
    }
    if (auto* t = _txtItemName.get()) t->text = ally->name;
    if (show) Show(true);
}

void PopupCraftReward::Show(bool show) {
    if (show)
        if (auto* t = langClaim.get()) t->text = Tr("claim");
    // With a PopupController, closing is left to ClosePopup and the object is not switched off
    // here. Without one, the object is simply switched on or off. On opening, it is active before
    // ShowPopup runs.
    auto* pc = GetComponent<shell::PopupController>();
    if (show) {
        gameObject()->SetActive(true);
        if (pc) pc->ShowPopup();
    } else if (pc) {
        pc->ClosePopup();
    } else {
        gameObject()->SetActive(false);
    }
}

}  // namespace quorvel::home
