/*
 * Decides which hero the detail panel shows and carries item equips from the item screens to that
 * panel. Icons, ids and heroes meet in HeroForIcon, which turns a zero-based icon position into an
 * owned hero or, failing that, a definition. Enabling the list publishes it for other screens and
 * redraws the icons, with numbHero remembering the owned count they were last drawn for. An equip
 * changes the data through ItemOperations first, and the item list, panel and slot follow only
 * when that succeeds.
 */
#include "home/heroes/ListHeroesController.h"

#include "home/HomeServices.h"

#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "home/heroes/HeroUIController.h"
#include "home/heroes/SmallHeroUI.h"
#include "home/items/ItemEquipController.h"
#include "home/items/ItemOperations.h"
#include "home/items/ListItemTabController.h"
#include "home/popups/GamePopupController.h"
#include "shell/GameSession.h"

namespace quorvel::home {

namespace {

data::GameDataManager* Data() { return shell::GameSession::Current().Find<data::GameDataManager>(); }

void ClosePopup() {
    if (auto* popups = GamePopupController::GetInstance()) popups->ClosePopup();
}

}  // namespace

// Icon 2 stands for charID 3: the owned list is searched for that id, and if it is not there
// definition 2 is returned with owned left false. Definitions are taken by position, so their list
// has to run in charID order from 1.
std::shared_ptr<data::CharacterModel> ListHeroesController::HeroForIcon(int index, bool* owned) {
    if (owned) *owned = false;
    auto* dm = Data();
    if (!dm || !dm->playerData) return nullptr;
    for (const auto& hero : dm->playerData->listMainCharacter.listCharacters)
        if (hero && hero->charID == index + 1) {
            if (owned) *owned = true;
            return hero;
        }
    const auto& defs = dm->GetListMainCharacter().listCharacters;
    return index >= 0 && static_cast<size_t>(index) < defs.size() ? defs[static_cast<size_t>(index)] : nullptr;
}

void ListHeroesController::Start() {
    auto* dm = Data();
    if (!dm || !dm->playerData) return;
    int id = dm->playerData->_playerdata->mainHero;
    if (dm->trialTestHero > 0 && showHeroUnlock) id = dm->trialTestHero;
    // The hero shown first: the trial's hero when it is set, else the one that fights.
    bool owned = false;
    auto hero = HeroForIcon(id - 1, &owned);
    // An id that is not owned gives way to the fighting hero: with a trial id of 4 not owned and
    // mainHero 1, hero 1 is shown.
    if (!owned) hero = HeroForIcon(dm->playerData->_playerdata->mainHero - 1, &owned);
    if (auto* panel = _heroUISelect.get(); panel && hero) panel->SetHeroData(hero);
    const int shown = hero ? hero->charID : 0;
    // The toggles are set silently, so marking the icon does not set off their change handlers.
    // With no hero, shown is 0 and matches no icon, as ids start at 1.
    for (size_t i = 0; i < heroSmallIcons.size(); ++i)
        if (auto* t = heroSmallIcons[i].get()) t->SetIsOnWithoutNotify(static_cast<int>(i) + 1 == shown);
}

void ListHeroesController::RebuildIcons() {
    auto* dm = Data();
    if (!dm || !dm->playerData) return;
    const int owned = static_cast<int>(dm->playerData->listMainCharacter.listCharacters.size());
    // Only a changed count leads to a redraw: going from 2 owned heroes to 3 passes, while
    // enabling the list again with 3 stops here.
    if (owned == numbHero) return;
    for (size_t i = 0; i < heroSmallIcons.size(); ++i) {
        engine::ui::Toggle* icon = heroSmallIcons[i].get();
        if (!icon) continue;
        bool isOwned = false;
        auto hero = HeroForIcon(static_cast<int>(i), &isOwned);
        const bool show = hero && (isOwned || showHeroUnlock);
        icon->gameObject()->SetActive(show);
        if (show)
            if (auto* small = icon->GetComponent<SmallHeroUI>()) small->SetHeroData(hero, isOwned);
    }
    numbHero = owned;
}

void ListHeroesController::OnEnable() {
    // The first list enabled is published under both types; a later one leaves it in place.
    if (!GetInstance()) {
        engine::SceneInstance<ListHeroesController>::Publish(this, *this);
        engine::SceneInstance<IHeroesListScreen>::Publish(this, *this);
    }
    auto* dm = Data();
    if (auto* b = btnAlliesDetail.get(); b && dm && dm->playerData)
        b->SetActive(!dm->playerData->listSupportCharacter.listCharacters.empty());
    RebuildIcons();
    StartCoroutine(TutorialLater());
    if (_btnWeapon)
        Invoke(
            "SetTabWeapon", [this] { SetTabWeapon(); }, 0.1f);
}

// A list hidden within the 0.1 seconds after OnEnable must not click the weapon tab any more.
void ListHeroesController::OnDisable() { CancelInvoke("SetTabWeapon"); }

engine::Routine ListHeroesController::TutorialLater() {
    co_await engine::WaitSeconds(0.5f);
    auto& s = HomeServices::Get();
    // At most one guide per enabling: UpdateHero is asked first, and EquipItem gets its turn only
    // when the status of the former is 0.
    for (TutorialHook hook : {TutorialHook::UpdateHero, TutorialHook::EquipItem})
        if (s.tutorialStatus(hook) != 0) {
            s.tutorialFinish(hook);
            s.showTutorialGuide(hook);
            co_return;
        }
}

void ListHeroesController::SetTabWeapon() {
    // Emitting the click runs whatever the button's listeners do for a real press, so the tab
    // needs no second way in.
    if (auto* b = _btnWeapon.get()) b->onClick.Emit();
}

// Takes an id counted from 1, unlike HeroForIcon. The choice is also kept in trialTestHero, which
// Start reads when showHeroUnlock is set.
void ListHeroesController::OnSelectHero(int id) {
    if (auto* dm = Data()) dm->trialTestHero = id;
    auto hero = HeroForIcon(id - 1);
    if (auto* panel = _heroUISelect.get(); panel && hero) panel->SetHeroData(hero);
}

void ListHeroesController::Refresh() {
    RebuildIcons();
    HeroUIController* panel = _heroUISelect.get();
    if (!panel || !panel->curHero) return;
    // The definition shown gives way to the owned hero of its id.
    bool owned = false;
    auto hero = HeroForIcon(panel->curHero->charID - 1, &owned);
    if (hero) panel->SetHeroData(hero);
}

void ListHeroesController::UpdateHeroUIStates() {
    for (auto& p : listHero)
        if (auto* panel = p.get()) panel->UpdateButtonUseState();
    if (auto* panel = _heroUISelect.get()) panel->UpdateButtonUseState();
}

IHeroPanel* ListHeroesController::EquipPanel() const { return GetCurrentHero(); }

bool ListHeroesController::Shown() const { return gameObject()->activeInHierarchy(); }

void ListHeroesController::SelectItem(const std::shared_ptr<data::ItemModel>& item) {
    if (auto* popups = GamePopupController::GetInstance())
        popups->SelectItem(item, HeroUIController::WornBeside(_heroUISelect.get(), item));
}

void ListHeroesController::EquipItem(const std::shared_ptr<data::ItemModel>& item) {
    heroSelect = _heroUISelect;
    HeroUIController* panel = heroSelect.get();
    if (!panel || !item) {
        ClosePopup();
        return;
    }
    // A hero only previewed stops here, before ItemOperations can change anything.
    if (!panel->ShowsOwnedHero()) return;
    ItemEquipController* slot = panel->SlotOf(item->itemType);
    if (!slot) {
        ClosePopup();
        return;
    }
    std::shared_ptr<data::ItemModel> old;
    // Equip also hands back the item it displaced through old, which the list and the panel need
    // to update both items.
    if (ItemOperations::Equip(*panel->curHero, *item, &old) != Purchase::Done) {
        ClosePopup();
        return;
    }
    if (auto* list = listItemTab.get()) list->EquipItemWeapon(item, old);
    panel->EquipItem(item, old);
    slot->EquipItem(item, panel->curHero);
    ClosePopup();
}

void ListHeroesController::UnEquipItem(const std::shared_ptr<data::ItemModel>& item) {
    heroSelect = _heroUISelect;
    HeroUIController* panel = heroSelect.get();
    if (!panel || !item) return;
    ItemEquipController* slot = panel->SlotOf(item->itemType);
    if (ItemOperations::Unequip(*item) != Purchase::Done) return;
    panel->EquipItem(nullptr, item);
    if (!slot) return;
    if (auto* list = listItemTab.get()) list->EquipItemWeapon(nullptr, item);
    // The slot is emptied only while it still holds this very item; another item in it stays.
    if (slot->itemEquip == item) slot->EquipItem(nullptr, panel->curHero);
}

}  // namespace quorvel::home
