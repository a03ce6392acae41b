/*
 * Leads the player from a chest in the shop to opening it. OnPlace picks the chest and lays the
 * hand and a press area over it, and OnTextShown arms that press once the text is out. The press
 * runs showLootBoxInfo, whose coroutine looks for the popup's opening, and the second press runs
 * OpenLootBox, which records the progress. These steps share chest_, which OnPlace has to set
 * before OnTextShown reads it.
 */
#include "tutorials/TutorialTreasure.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "store/LootBoxItemUI.h"
#include "store/PopupLootBoxInfo.h"
#include "store/TabShopController.h"
#include "tutorials/TutorialHelper.h"

namespace quorvel::tutorials {

using namespace engine;

namespace {

store::LootBoxItemUI* FirstChest() {
    auto* shop = ShownOfType<store::ShopLootBoxController>();
    if (!shop) return nullptr;
    // List order decides: the first live cell that is active in the hierarchy and has a
    // treasureModel wins, so hidden or unfilled cells are passed over.
    for (auto& c : shop->listLootboxItemUI)
        if (auto* cell = c.get(); cell && cell->gameObject()->activeInHierarchy() && cell->treasureModel) return cell;
    return nullptr;
}

}  // namespace

TutorialTreasure::TutorialTreasure() {
    tutorialStep = 25;
    firstHandPulse = Pulse::Yoyo;
}

void TutorialTreasure::Open() {
    // The scroll is asked for before the guide opens, because OnPlace takes the position of the
    // hand and the press area from the chest.
    if (auto* shop = ShownOfType<store::TabShopController>()) shop->ScrollToLootBox();
    OpenOver(kTemplate);
}

void TutorialTreasure::OnEnter() {
    TutorialScreenGuide::OnEnter();
    ShowHand(handOpenLootBox, false);
    Show(itemTreasureOpen, false);
    Show(btnOpenGuide, false);
}

void TutorialTreasure::OnPlace() {
    store::LootBoxItemUI* chest = FirstChest();
    chest_ = chest ? Ref<GameObject>(chest->gameObject()) : Ref<GameObject>();
    PointAt(handObj, chest_.get());
    Cover(itemTreasureOpen, chest_.get());
}

void TutorialTreasure::OnTextShown() {
    // Without a chest there is nothing to press, so the guide ends here, before the base step and
    // before the press area shows.
    if (!chest_.get()) {
        Log::Warning("Tutorial: the shop shows no chest");
        Hide();
        return;
    }
    TutorialScreenGuide::OnTextShown();
    Show(itemTreasureOpen, true);
}

// Does nothing when the chest is gone, has no LootBoxItemUI or has no free button, so callers need
// no checks of their own.
void TutorialTreasure::SetFreeButtonInteractable(bool on) {
    store::LootBoxItemUI* chest = chest_.get() ? chest_->GetComponent<store::LootBoxItemUI>() : nullptr;
    GameObject* free = chest ? chest->btnFree.get() : nullptr;
    if (auto* button = free ? free->GetComponent<ui::Button>() : nullptr) button->interactable = on;
}

void TutorialTreasure::showLootBoxInfo() {
    ShowHand(handObj, false);
    Show(itemTreasureOpen, false);
    // OpenLootBox and the failed branch of PointAtOpening both turn the button on again.
    SetFreeButtonInteractable(false);
    if (GameObject* chest = chest_.get())
        if (auto* cell = chest->GetComponent<store::LootBoxItemUI>()) cell->LootBoxInfo();
    StartCoroutine(PointAtOpening());
}

Routine TutorialTreasure::PointAtOpening() {
    // The chest's popup opens with a short grow.
    co_await WaitSeconds(0.4f);
    // The popup opened after the guide, so the guide must come forward again for its hand and
    // press area to be on top.
    BringToFront();
    auto* popup = ShownOfType<store::PopupLootBoxInfo>();
    // The popup's first opening on show; a box with no price shows none, and
    // the hand points at the box itself.
    GameObject* open = nullptr;
    if (popup) {
        for (auto& button : popup->btnOpen)
            if (GameObject* b = button.get(); b && b->activeInHierarchy()) {
                open = b;
                break;
            }
        if (!open && popup->lootBoxItemUI) open = popup->lootBoxItemUI->gameObject();
    }
    // Buttons taken in the loop are known to be active; the box used in their place is not, so it
    // is checked here.
    if (!open || !open->activeInHierarchy()) {
        Log::Warning("Tutorial: the chest's popup has no opening to point at");
        SetFreeButtonInteractable(true);
        Hide();
        co_return;
    }
    PointAt(handOpenLootBox, open);
    Cover(btnOpenGuide, open);
    ShowHand(handOpenLootBox, true, Pulse::Yoyo);
    Show(btnOpenGuide, true);
}

void TutorialTreasure::OpenLootBox() {
    // A press that comes when the guide is no longer shown must not raise the progress a second
    // time.
    if (!shown()) return;
    ShowHand(handOpenLootBox, false);
    Hide();
    if (auto* popup = ShownOfType<store::PopupLootBoxInfo>()) popup->OpenLootboxTutorial();
    TutorialHelper::SetProgress(TutorialHelper::Progress() + 1);
    auto& prefs = Preferences::Shared();
    prefs.SetInt(TutorialHelper::kReadyKey, 1);
    prefs.Save();
    SetFreeButtonInteractable(true);
    Log::Info("Tutorial: the first chest is open");
}

namespace {

// The coordinates are starting places that OnPlace and PointAtOpening replace. PressChest, centred
// on (195, 1500) and 330 x 500 in size, spans x 30 to 360 and y 1250 to 1750.
void BuildTreasureGuide(GameObject& root) {
    auto* guide = MakeScreenGuide<TutorialTreasure>(root, TutorialTreasure::kTemplate, 20, 330);
    guide->itemTreasureOpen =
        BindPress(PressArea(&root, "PressChest", 195, 1500, 330, 500), guide, &TutorialTreasure::showLootBoxInfo)
            ->gameObject();
    guide->btnOpenGuide =
        BindPress(PressArea(&root, "PressOpen", 540, 1300, 400, 120), guide, &TutorialTreasure::OpenLootBox)
            ->gameObject();
    guide->handObj = Hand(&root, 195, 1500);
    guide->handOpenLootBox = Hand(&root, 540, 1300);
}

}  // namespace

void RegisterTreasureTemplate() { RegisterGuideTemplate(TutorialTreasure::kTemplate, BuildTreasureGuide); }

}  // namespace quorvel::tutorials
