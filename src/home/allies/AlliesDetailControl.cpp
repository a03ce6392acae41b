/*
 * Fills a row of ally cells and keeps the detail panel, equipment slots and item list in step with
 * the selected ally. Enabling the component starts a delayed BuildList, which reuses cells and
 * selects the first one; selecting a cell hands its model to the panel and records the cell here.
 * Equipping acts on the panel's hero, not on `curAllies`. ItemOperations changes the data first,
 * and the views follow only when it answers Done. Cells share their models with the list, and the
 * ids of new allies live in the data manager.
 */
#include "home/allies/AlliesDetailControl.h"

#include <algorithm>

#include "battle/SceneChange.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "home/allies/AllyEvolution.h"
#include "home/heroes/HeroUIController.h"
#include "home/items/ItemEquipController.h"
#include "home/items/ItemLook.h"
#include "home/items/ItemOperations.h"
#include "home/items/ListItemTabController.h"
#include "home/popups/GamePopupController.h"
#include "shell/GameSession.h"

namespace quorvel::home {

namespace {

// Points at the shared list itself, so erasing an id through it lasts beyond the cell; null
// without a data manager.
std::vector<int>* NewAllies() {
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    return dm ? &dm->listNewAlliesID : nullptr;
}

void ClosePopup() {
    if (auto* popups = GamePopupController::GetInstance()) popups->ClosePopup();
}

}  // namespace

// Keeps the shared model rather than a copy, so later changes to the ally are seen by the cell. A
// null hero clears the reference and leaves the widgets as they were.
void AlliesItemUI::SetHeroData(std::shared_ptr<data::CharacterModel> hero) {
    curHero = std::move(hero);
    if (!curHero) return;
    if (auto* news = imgNews.get()) {
        auto* list = NewAllies();
        news->SetActive(list && std::find(list->begin(), list->end(), curHero->index) != list->end());
    }
    // Raised in the shared model before the evolution row and the stars are read, so an ally at
    // level 0 is shown as level 1 with one star.
    if (curHero->evolutionLevel <= 0) curHero->evolutionLevel = 1;
    const data::EvolutionLevel* row = curHero->CurrentEvolution();
    if (auto* t = lblHeroName.get()) t->text = row && !row->name.empty() ? row->name : curHero->name;
    if (auto* t = lblLevel.get()) t->text = std::to_string(curHero->level);
    ItemLook::SetSprite(imgHero.get(), ItemLook::HeroPortrait(curHero->charID, true));
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* s = stars[i].get()) s->SetActive(static_cast<int>(i) < curHero->evolutionLevel);
    ItemLook::SetSprite(rarityFrame.get(), ItemLook::RarityFrame(curHero->gameItemType));
}

void AlliesItemUI::Update() {
    if (curHero)
        if (auto* t = lblLevel.get()) {
            // The level can change in the shared model while the cell is on show, so it is
            // compared here and the text is written only when it differs.
            const std::string level = std::to_string(curHero->level);
            if (t->text != level) t->text = level;
        }
}

void AlliesItemUI::OnSelectHero() {
    HeroUIController* panel = heroUIDetail.get();
    if (!curHero || !panel) return;
    panel->SetHeroData(curHero);
    if (auto* allies = AlliesDetailControl::GetInstance()) allies->OnSelectAllies(this);
    // The id leaves the shared list together with the mark; otherwise the next SetHeroData would
    // light the mark again.
    if (auto* news = imgNews.get(); news && news->activeSelf()) {
        news->SetActive(false);
        if (auto* list = NewAllies()) list->erase(std::remove(list->begin(), list->end(), curHero->index), list->end());
    }
}

std::vector<std::shared_ptr<data::CharacterModel>> AlliesDetailControl::SortedOwnedAllies() {
    auto list = AllyEvolution::OwnedAllies();
    // The slot outranks rarity: a slotted Common ally comes before an unslotted Legendary one.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a->equip != b->equip) return a->equip;
        return static_cast<int>(a->gameItemType) > static_cast<int>(b->gameItemType);
    });
    return list;
}

// Takes back both registrations made in Awake, so neither lookup keeps leading to a destroyed
// component.
void AlliesDetailControl::OnDestroy() {
    engine::SceneInstance<AlliesDetailControl>::Withdraw(this);
    engine::SceneInstance<IAlliesScreen>::Withdraw(this);
}

void AlliesDetailControl::OnEnable() { StartCoroutine(ReloadListAllies()); }

engine::Routine AlliesDetailControl::ReloadListAllies() {
    co_await engine::WaitSeconds(0.2f);
    BuildList();
}

void AlliesDetailControl::BuildList() {
    listAlliesHero = SortedOwnedAllies();
    for (size_t i = 0; i < listAlliesHero.size(); ++i) {
        // The row grows only when there are more allies than cells; earlier cells are filled again
        // in place.
        if (i >= listITemAllies.size()) {
            AlliesItemUI* made = cellTemplate ? cellTemplate(_listAllies.get()) : nullptr;
            if (!made) break;
            made->gameObject()->transform().localScale = {1, 1, 1};
            listITemAllies.emplace_back(made);
        }
        AlliesItemUI* cell = listITemAllies[i].get();
        if (!cell) continue;
        cell->gameObject()->SetActive(true);
        cell->SetHeroData(listAlliesHero[i]);
    }
    // Surplus cells are hidden, not destroyed: with 5 cells and 3 allies, cells 3 and 4 go dark
    // and wait for a longer list.
    for (size_t i = listAlliesHero.size(); i < listITemAllies.size(); ++i)
        if (auto* cell = listITemAllies[i].get()) cell->gameObject()->SetActive(false);
    if (auto* note = emptyNote.get()) note->SetActive(listAlliesHero.empty());
    if (auto* panel = heroDetailUI.get()) panel->gameObject()->SetActive(!listAlliesHero.empty());
    if (listAlliesHero.empty() || listITemAllies.empty() || !listITemAllies.front()) return;
    AlliesItemUI* select = listITemAllies.front().get();
    // The toggle is lit without telling its listeners because the next call makes the selection
    // directly; a notification could run it twice.
    if (auto* t = select->GetComponent<engine::ui::Toggle>()) t->SetIsOnWithoutNotify(true);
    select->OnSelectHero();
}

HeroUIController* AlliesDetailControl::AllyPanel() const { return heroDetailUI.get(); }

IHeroPanel* AlliesDetailControl::EquipPanel() const { return heroDetailUI.get(); }

void AlliesDetailControl::SelectItem(const std::shared_ptr<data::ItemModel>& item) {
    if (auto* popups = GamePopupController::GetInstance())
        popups->SelectItem(item, HeroUIController::WornBeside(heroDetailUI.get(), item));
}

void AlliesDetailControl::EquipItem(const std::shared_ptr<data::ItemModel>& item) {
    HeroUIController* panel = heroDetailUI.get();
    if (!panel || !item || !panel->curHero) {
        ClosePopup();
        return;
    }
    ItemEquipController* slot = panel->SlotOf(item->itemType);
    if (!slot) {
        ClosePopup();
        return;
    }
    // Handed to Equip to be filled in, then passed on with the new item so that the list and the
    // panel can update both.
    std::shared_ptr<data::ItemModel> old;
    if (ItemOperations::Equip(*panel->curHero, *item, &old) == Purchase::Done) {
        if (auto* list = listItemTab.get()) list->EquipItemWeapon(item, old);
        panel->EquipItem(item, old);
        slot->EquipItem(item, panel->curHero);
    }
    // The popup closes whether or not the item was put on; a refusal leaves the list, panel and
    // slot untouched.
    ClosePopup();
}

void AlliesDetailControl::UnEquipItem(const std::shared_ptr<data::ItemModel>& item) {
    HeroUIController* panel = heroDetailUI.get();
    if (!panel || !item) return;
    if (ItemOperations::Unequip(*item) != Purchase::Done) return;
    panel->EquipItem(nullptr, item);
    ItemEquipController* slot = panel->SlotOf(item->itemType);
    if (!slot) return;
    if (auto* list = listItemTab.get()) list->EquipItemWeapon(nullptr, item);
    // The slot is emptied only if it still shows this very item, so another item placed there
    // meanwhile stays.
    if (slot->itemEquip == item) slot->EquipItem(nullptr, panel->curHero);
}

void AlliesDetailControl::GotoScene(const std::string& scene) { battle::GoToScene(scene); }

}  // namespace quorvel::home
