/*
 * Leads the player to a weapon and through equipping or upgrading it, as the progress decides. At
 * progress 6 with a weapon on the hero, the path is SelectITemNewStep2, PointInPopup,
 * SelectITemNewStep3 and FinishUpgradeItems. Otherwise, if the list has a weapon, it is
 * SelectITem, PointInPopup, SelectITemNew and FinishEquipItem. Each finish raises the progress by
 * one and clears the ready flag. Both paths share popupButton_, which holds the popup button the
 * hand last pointed at, so it must be set before a handler presses it.
 */
#include "tutorials/TutorialEquipItems.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "home/heroes/HeroUIController.h"
#include "home/heroes/ListHeroesController.h"
#include "home/items/ItemDetailUIController.h"
#include "home/items/ItemEquipController.h"
#include "home/items/ItemUI.h"
#include "home/items/ItemUpgradeController.h"
#include "home/items/ListItemTabController.h"
#include "home/items/ListItemUIController.h"
#include "home/popups/GamePopupController.h"
#include "tutorials/TutorialHelper.h"

namespace quorvel::tutorials {

using namespace engine;

namespace {

// The first weapon cell shown in the heroes tab's weapon list.
GameObject* FirstWeaponCell() {
    auto* tab = home::ListItemTabController::GetInstance();
    home::ListItemUIController* list = tab ? tab->listItemWeapon.get() : nullptr;
    GameObject* cells = list ? list->listItemUI.get() : nullptr;
    if (!cells || !cells->activeInHierarchy()) return nullptr;
    for (const auto& child : cells->children()) {
        // Hidden children are skipped, and so are cells without an item. If the first is hidden,
        // the second empty and the third filled, the third is returned.
        if (!child || !child->activeSelf()) continue;
        if (auto* cell = child->GetComponent<home::ItemUI>(); cell && cell->curItems) return child.get();
    }
    return nullptr;
}

GameObject* HeroWeaponSlot() {
    auto* list = home::ListHeroesController::GetInstance();
    home::HeroUIController* panel = list ? list->GetCurrentHero() : nullptr;
    home::ItemEquipController* slot = panel ? panel->GetCurWeapon() : nullptr;
    // A slot with nothing in it counts as no slot, which is how OnTextShown knows that there is no
    // worn weapon to upgrade.
    return slot && slot->itemEquip ? slot->gameObject() : nullptr;
}

void PressButtonOf(GameObject* control) {
    if (auto* button = control ? control->GetComponent<ui::Button>() : nullptr) button->Press();
}

// Callers change the progress first and then call this, so the save comes after both changes.
void SaveFlags(int ready) {
    auto& prefs = Preferences::Shared();
    prefs.SetInt(TutorialHelper::kReadyKey, ready);
    prefs.Save();
}

}  // namespace

TutorialEquipItems::TutorialEquipItems() { tutorialStep = 23; }

void TutorialEquipItems::Open() {
    // If the guide cannot open, the heroes screen keeps the tab it had.
    if (!OpenOver(kTemplate)) return;
    // The guide points into the weapon list.
    if (auto* heroes = home::ListHeroesController::GetInstance()) heroes->SetTabWeapon();
}

void TutorialEquipItems::OnEnter() {
    TutorialScreenGuide::OnEnter();
    // The guide is reused and may have been closed at any step, so pieces left showing by the last
    // run are cleared here.
    for (GameObject* hand : {handObj2, equipHand, upgradeHand, handObj4}) ShowHand(hand, false);
    for (GameObject* press : {itemUI, btnEquip, itemWeapon, btnUpgradeItem, btnUpgradeNow}) Show(press, false);
    // SelectITemNew hides the chat box, so a reopened guide has to bring it back.
    Show(chatBox, true);
    textKey = TutorialHelper::Progress() == 6 ? "tutorial_24" : "";
    BringToFront();
}

void TutorialEquipItems::OnPlace() {
    // Both possible targets are found and covered whatever the progress is; OnTextShown then
    // decides which of them becomes active.
    firstWeapon_ = FirstWeaponCell() ? Ref<GameObject>(FirstWeaponCell()) : Ref<GameObject>();
    heroWeapon_ = HeroWeaponSlot() ? Ref<GameObject>(HeroWeaponSlot()) : Ref<GameObject>();
    PointAt(handObj, firstWeapon_.get());
    Cover(itemUI, firstWeapon_.get());
    PointAt(handObj2, heroWeapon_.get());
    Cover(itemWeapon, heroWeapon_.get());
}

void TutorialEquipItems::OnTextShown() {
    const int t = TutorialHelper::Progress();
    // The upgrade path needs both conditions. At progress 6 with an empty hero slot the code goes
    // on to the equip path below.
    if (t == 6 && heroWeapon_.get()) {
        TutorialScreenGuide::OnTextShown();
        // The upgrade path points at the hero's slot, so the hand over the weapon list gives way
        // to the second one.
        ShowHand(handObj, false);
        ShowHand(handObj2, true, Pulse::Restart);
        Show(itemWeapon, true);
        return;
    }
    if (!firstWeapon_.get()) {
        // Nothing to equip (or no weapon to upgrade): this part is over.
        Hide();
        ShowHand(upgradeHand, false);
        // A part without a weapon still counts as done, or the player would be held at it. From 5
        // the progress becomes 6 and the guide may reopen; from 6 it becomes 7 and the fight guide
        // opens.
        TutorialHelper::SetProgress(t + 1);
        SaveFlags(0);
        Log::Info("Tutorial: no weapon for the items guide");
        if (t + 1 == 7) {
            if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowPopupTutorialFight();
        } else {
            ContinueLater();
        }
        return;
    }
    TutorialScreenGuide::OnTextShown();
    Show(itemUI, true);
}

void TutorialEquipItems::SelectITem() {
    // A press that arrives after the guide has closed is ignored, as in the other press handlers
    // here.
    if (!shown()) return;
    ShowHand(handObj, false);
    ShowHand(handObj2, false);
    Show(itemUI, false);
    if (GameObject* cell = firstWeapon_.get())
        if (auto* item = cell->GetComponent<home::ItemUI>()) item->SelectItem();
    StartCoroutine(PointInPopup(true));
}

// Serves both paths: `equip` picks the hand, the press area and the detail's button together, so
// that the three always match.
Routine TutorialEquipItems::PointInPopup(bool equip) {
    co_await WaitSeconds(kPopupSettle);
    // The item's detail has opened since the guide came to the front and would cover the hand.
    BringToFront();
    GameObject* target = nullptr;
    GameObject* hand = equip ? equipHand : upgradeHand;
    GameObject* press = equip ? btnEquip : btnUpgradeItem;
    if (auto* detail = ShownOfType<home::ItemDetailUIController>()) {
        ui::Button* button = equip ? detail->btnEquip.get() : detail->btnUpgrade.get();
        target = button ? button->gameObject() : nullptr;
    }
    if (!target || !target->activeInHierarchy()) {
        Log::Warning("Tutorial: the item's detail has no button to point at");
        // This ending leaves the progress unchanged, so the part is not counted as done.
        Hide();
        co_return;
    }
    popupButton_ = Ref<GameObject>(target);
    PointAt(hand, target);
    Cover(press, target);
    ShowHand(hand, true, Pulse::Restart);
    Show(press, true);
}

void TutorialEquipItems::SelectITemNew() {
    if (!shown()) return;
    ShowHand(handObj, false);
    Show(chatBox, false);
    // Must come before FinishEquipItem, which closes the popup that holds this button.
    PressButtonOf(popupButton_.get());
    FinishEquipItem();
}

void TutorialEquipItems::FinishEquipItem() {
    Hide();
    ShowHand(equipHand, false);
    ShowHand(upgradeHand, false);
    Show(btnEquip, false);
    // From 5 this gives 6 and the guide continues on this screen; from 6 it gives 7 and the fight
    // guide follows.
    TutorialHelper::SetProgress(TutorialHelper::Progress() + 1);
    SaveFlags(0);
    Log::Info("Tutorial: the weapon is equipped");
    auto* hub = home::GamePopupController::GetInstance();
    if (hub) hub->CloseCurrentPopup();
    // Past the items, the way to the battle map; else the next part on this screen.
    if (TutorialHelper::Progress() == 7) {
        if (hub) hub->ShowPopupTutorialFight();
    } else {
        ContinueLater();
    }
}

void TutorialEquipItems::SelectITemNewStep2() {
    if (!shown()) return;
    ShowHand(handObj2, false);
    Show(itemWeapon, false);
    if (GameObject* slot = heroWeapon_.get())
        if (auto* weapon = slot->GetComponent<home::ItemEquipController>()) weapon->SelectItem();
    StartCoroutine(PointInPopup(false));
}

void TutorialEquipItems::SelectITemNewStep3() {
    if (!shown()) return;
    ShowHand(upgradeHand, false);
    Show(btnUpgradeItem, false);
    // At this point popupButton_ is the detail's Upgrade button, which leads to the upgrade popup
    // awaited below.
    PressButtonOf(popupButton_.get());
    // The guide is passed as a parameter and not captured: a coroutine keeps its parameters in its
    // own frame, whereas captures would vanish with this temporary lambda at the first wait.
    StartCoroutine([](TutorialEquipItems* self) -> Routine {
        co_await WaitSeconds(kPopupSettle);
        self->BringToFront();
        auto* upgrade = ShownOfType<home::ItemUpgradeController>();
        GameObject* button = upgrade ? upgrade->btnUpgrade.get() : nullptr;
        if (!button || !button->activeInHierarchy()) {
            self->FinishUpgradeItems();
            co_return;
        }
        // From here popupButton_ means the upgrade popup's button and no longer the detail's.
        self->popupButton_ = Ref<GameObject>(button);
        PointAt(self->handObj4, button);
        Cover(self->btnUpgradeNow, button);
        ShowHand(self->handObj4, true, Pulse::Restart);
        Show(self->btnUpgradeNow, true);
    }(this));
}

void TutorialEquipItems::FinishUpgradeItems() {
    if (!shown()) return;
    // The visible area proves that popupButton_ was moved to the final upgrade button. When the
    // coroutine finishes early the area is still hidden and popupButton_ is the detail's button,
    // which must not be pressed a second time.
    if (btnUpgradeNow && btnUpgradeNow->activeSelf()) PressButtonOf(popupButton_.get());
    TutorialHelper::SetProgress(TutorialHelper::Progress() + 1);
    Hide();
    ShowHand(upgradeHand, false);
    ShowHand(handObj4, false);
    SaveFlags(0);
    Log::Info("Tutorial: the weapon is upgraded");
    if (auto* hub = home::GamePopupController::GetInstance()) {
        hub->CloseCurrentPopup();
        hub->ShowPopupTutorialFight();
    }
}

void TutorialEquipItems::ContinueLater() {
    auto* hub = home::GamePopupController::GetInstance();
    if (!hub) return;
    // Timed on the hub because the guide is hidden by now. The conditions are tested when the half
    // second is over, as the player may have left the heroes screen meanwhile.
    hub->Invoke(
        [] {
            if (TutorialHelper::EquipItem_Status() == 0) return;
            auto* heroes = home::ListHeroesController::GetInstance();
            if (heroes && heroes->gameObject()->activeInHierarchy()) Open();
        },
        0.5f);
}

namespace {

void BuildEquipItemsGuide(GameObject& root) {
    auto* guide = MakeScreenGuide<TutorialEquipItems>(root, TutorialEquipItems::kTemplate, 20, 330);
    guide->itemUI =
        BindPress(PressArea(&root, "PressWeapon", 134, 1358, 180, 230), guide, &TutorialEquipItems::SelectITem)
            ->gameObject();
    guide->btnEquip =
        BindPress(PressArea(&root, "PressEquip", 260, 1353, 250, 90), guide, &TutorialEquipItems::SelectITemNew)
            ->gameObject();
    guide->itemWeapon = BindPress(PressArea(&root, "PressHeroWeapon", 478, 523, 110, 110), guide,
                                  &TutorialEquipItems::SelectITemNewStep2)
                            ->gameObject();
    guide->btnUpgradeItem =
        BindPress(PressArea(&root, "PressUpgrade", 540, 1353, 250, 90), guide, &TutorialEquipItems::SelectITemNewStep3)
            ->gameObject();
    guide->btnUpgradeNow = BindPress(PressArea(&root, "PressUpgradeNow", 540, 940, 630, 100), guide,
                                     &TutorialEquipItems::FinishUpgradeItems)
                               ->gameObject();
    // Each hand starts at the centre of its press area, such as 260, 1353 for Equip. OnPlace and
    // the popup coroutines move the pairs onto the real controls before use.
    guide->handObj = Hand(&root, 134, 1358);
    guide->handObj2 = Hand(&root, 478, 523);
    guide->equipHand = Hand(&root, 260, 1353);
    guide->upgradeHand = Hand(&root, 540, 1353);
    guide->handObj4 = Hand(&root, 540, 940);
}

}  // namespace

void RegisterEquipItemsTemplate() { RegisterGuideTemplate(TutorialEquipItems::kTemplate, BuildEquipItemsGuide); }

}  // namespace quorvel::tutorials
