/*
 * Lays out a recipe's ingredients, buys the missing ones for gems and plays the craft animation.
 * SetRecipeData places and fills the slots and adds up their gem prices, which decide whether the
 * fill button shows; FillAllMaterial spends the gems and refreshes the same slots. CraftItem sends
 * the slots to the centre, and one landing starts CraftRoutine, which ends by clearing the layout
 * and the panel's recipe. While animating_ is set, OnDisable does that clearing instead, so
 * leaving midway does not keep the screen locked.
 */
#include "home/craft/ListMaterialCraftUI.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "home/CraftManager.h"
#include "home/HomeEffects.h"
#include "home/HomeServices.h"
#include "home/craft/CraftOperations.h"
#include "home/craft/DetailCraftUI.h"
#include "home/craft/ItemRecipeUI.h"
#include "home/craft/MaterialRecipeItemUI.h"
#include "home/hub/HomeController.h"
#include "home/items/ListItemTabController.h"
#include "home/items/ListItemUIController.h"
#include "shell/IPlayerPanel.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

namespace {

// Shared by all the slots' flights, so that they reach the centre together.
constexpr float kFly = 0.5f;

void Show(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

engine::ui::RectTransform* Rect(engine::GameObject* g) {
    return g ? g->GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

// Entry i is the place of ingredient i, so the order matters. Counts outside 1 to 6 give an empty
// list, which must not be indexed.
std::vector<const char*> ListMaterialCraftUI::SlotAnchors(size_t count) {
    switch (count) {
        case 1: return {"posBottomLeft"};
        case 2: return {"posBottomLeft", "posBottomRight"};
        case 3: return {"posBottomLeft", "posBottomRight", "posUp"};
        case 4: return {"posBottomLeft", "posBottomRight", "posUpLeft", "posUpRight"};
        case 5: return {"posBottomLeft", "posBottomRight", "posUpLeft", "posUpRight", "posBottom"};
        case 6: return {"posBottomLeft", "posBottomRight", "posUpLeft", "posUpRight", "posUp", "posBottom"};
        default: return {};
    }
}

// These anchors are just switched on, so their order has no effect. They can differ from the slot
// places: with 5 ingredients the last slot sits at posBottom while that anchor stays hidden.
std::vector<const char*> ListMaterialCraftUI::ShownAnchors(size_t count) {
    switch (count) {
        case 1: return {"posBottomLeft"};
        case 2: return {"posBottomLeft", "posBottomRight"};
        case 3: return {"posUp", "posBottomLeft", "posBottomRight"};
        case 4:
        case 5:
        case 6: return {"posUpLeft", "posUpRight", "posBottomLeft", "posBottomRight"};
        default: return {};
    }
}

engine::GameObject* ListMaterialCraftUI::Anchor(const char* name) const {
    // Held as a std::string so that == compares the text and not the addresses of the literals.
    const std::string n = name;
    if (n == "posBottom") return posBottom.get();
    if (n == "posUp") return posUp.get();
    if (n == "posUpLeft") return posUpLeft.get();
    if (n == "posUpRight") return posUpRight.get();
    if (n == "posBottomLeft") return posBottomLeft.get();
    if (n == "posBottomRight") return posBottomRight.get();
    if (n == "posCenter") return posCenter.get();
    return nullptr;
}

// Copies the position alone, so a hidden anchor still serves as a place. Does nothing if either
// object lacks a rect.
void ListMaterialCraftUI::PlaceAt(engine::GameObject* obj, engine::GameObject* anchor) {
    auto* r = Rect(obj);
    auto* a = Rect(anchor);
    if (r && a) r->anchoredPosition = a->anchoredPosition;
}

// Both pointers come by value, so ReLoadItem can pass the members themselves and they survive the
// moves below.
void ListMaterialCraftUI::SetRecipeData(std::shared_ptr<data::CraftModel> recipe,
                                        std::shared_ptr<data::ItemModel> product) {
    curRecipe = std::move(recipe);
    itemCreate = std::move(product);
    numbGemFill = 0;
    if (auto* slot = recipeUI.get()) slot->SetRecipeData(curRecipe);
    const size_t n = curRecipe ? curRecipe->listCraftItems.size() : 0;
    // Outside 1 to kSlots the anchors and ingredient slots are left alone; the total stays 0 and
    // the fill button is hidden.
    if (n >= 1 && n <= kSlots) {
        // All anchors go off first, since the previous recipe may have shown others.
        for (const char* name : {"posBottom", "posUp", "posUpLeft", "posUpRight", "posBottomLeft", "posBottomRight"})
            Show(Anchor(name), false);
        for (const char* name : ShownAnchors(n)) Show(Anchor(name), true);
        const auto anchors = SlotAnchors(n);
        for (size_t i = 0; i < kSlots; ++i) {
            MaterialRecipeItemUI* slot = materials[i].get();
            if (!slot) continue;
            if (i >= n) {
                slot->gameObject()->SetActive(false);
                continue;
            }
            slot->gameObject()->SetActive(true);
            PlaceAt(slot->gameObject(), Anchor(anchors[i]));
            // Has to come before GetGemFill, as it works out the slot's price. Slots costing 0, 20
            // and 5 gems bring the total to 25.
            slot->SetMaterialData(&curRecipe->listCraftItems[i]);
            numbGemFill += slot->GetGemFill();
        }
    }
    if (auto* t = lblNumbFillgems.get()) t->text = shell::VqHelper::FormatGameMoney(numbGemFill);
    Show(btnFillMaterial.get(), numbGemFill > 0);
}

void ListMaterialCraftUI::ReLoadItem() {
    if (curRecipe && itemCreate) SetRecipeData(curRecipe, itemCreate);
}

DetailCraftUI* ListMaterialCraftUI::Panel() const {
    if (auto* p = detailCraft.get()) return p;
    return DetailCraftUI::GetInstance();
}

// Held counts may have changed while the panel was hidden. Nothing happens until both a recipe and
// its product are set.
void ListMaterialCraftUI::OnEnable() { ReLoadItem(); }

void ListMaterialCraftUI::OnDisable() {
    // A craft cut short by leaving the tab ends as it would have.
    if (!animating_) return;
    animating_ = false;
    // Flights are stopped before ResetMaterial, or a running one would go on pulling its slot away
    // from the place it was just given.
    for (auto& m : materials)
        if (auto* slot = m.get()) engine::Tweens::Kill(slot->gameObject());
    if (auto* slot = recipeUI.get()) engine::Tweens::Kill(slot->gameObject());
    Show(particleCraft.get(), false);
    Show(particleEnd.get(), false);
    ResetMaterial();
    if (auto* panel = Panel()) panel->SetRecipeData(nullptr);
    Show(bgLockAction.get(), false);
}

void ListMaterialCraftUI::SetNull() {
    for (auto& m : materials)
        if (auto* slot = m.get()) slot->gameObject()->SetActive(false);
}

// Undoes the flight: each landing hid its slot at the centre, so the slots are shown again, scaled
// to 1, moved back and emptied. It does not touch curRecipe or itemCreate.
void ListMaterialCraftUI::ResetMaterial() {
    static const char* kHome[kSlots] = {"posBottomLeft", "posBottomRight", "posUpLeft",
                                        "posUpRight",    "posUp",          "posBottom"};
    for (const char* name : {"posBottom", "posUp", "posUpLeft", "posUpRight", "posBottomLeft", "posBottomRight"})
        Show(Anchor(name), false);
    for (size_t i = 0; i < kSlots; ++i) {
        MaterialRecipeItemUI* slot = materials[i].get();
        if (!slot) continue;
        slot->gameObject()->SetActive(true);
        slot->gameObject()->transform().localScale = {1, 1, 1};
        PlaceAt(slot->gameObject(), Anchor(kHome[i]));
        slot->SetMaterialData(nullptr);
    }
    if (auto* slot = recipeUI.get()) {
        slot->gameObject()->SetActive(true);
        slot->gameObject()->transform().localScale = {1, 1, 1};
        slot->SetRecipeData(nullptr);
        PlaceAt(slot->gameObject(), Anchor("posBottom"));
    }
    numbGemFill = 0;
    Show(btnFillMaterial.get(), false);
}

void ListMaterialCraftUI::FillAllMaterial() {
    if (numbGemFill > 0 && curRecipe) {
        auto& services = HomeServices::Get();
        // Any result but Done returns early and leaves the fill button up, so the player can try
        // again; NoGems also raises the alert.
        switch (CraftOperations::FillMaterials(*curRecipe)) {
            case Purchase::NoGems: services.showAlertNoGem(); return;
            case Purchase::Done: break;
            default: return;
        }
        if (auto* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
        shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::OpenBox);
        // Hidden slots are passed over: they may still hold an ingredient of an earlier recipe.
        for (auto& m : materials)
            if (auto* slot = m.get(); slot && slot->gameObject()->activeSelf()) slot->Refresh();
        if (auto* hub = HomeController::GetInstance()) hub->CheckNotifiCraftITem();
        if (auto* lists = ListItemTabController::GetInstance()) lists->ReloadItemList();
        if (auto* grid = listMaterialUI.get()) grid->ReloadListItem();
        numbGemFill = 0;
        if (auto* t = lblNumbFillgems.get()) t->text = "0";
    }
    Show(btnFillMaterial.get(), false);
}

// Moves the slots and shows effects, but takes no materials and creates no item itself. The lock
// object stays on until CraftRoutine or OnDisable ends the animation.
void ListMaterialCraftUI::CraftItem() {
    animating_ = true;
    Show(bgLockAction.get(), true);
    Show(itemCraftDetail.get(), false);
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::Craft_sfx);
    auto* center = Rect(posCenter.get());
    std::vector<engine::GameObject*> flying;
    // Hidden slots are taken along too, so with all six slots set, index 3 exists even for a
    // recipe of one ingredient.
    for (auto& m : materials)
        if (auto* slot = m.get()) flying.push_back(slot->gameObject());
    if (auto* slot = recipeUI.get()) flying.push_back(slot->gameObject());
    engine::Ref<ListMaterialCraftUI> self(this);
    for (size_t i = 0; i < flying.size(); ++i) {
        engine::GameObject* g = flying[i];
        auto* r = Rect(g);
        if (!r || !center) continue;
        engine::Ref<engine::GameObject> gref(g);
        // A single landing, that of the fourth object, starts the routine; otherwise it would run
        // once per slot.
        const bool starter = i == 3;
        // The callback holds Refs and tests them, because the slot or this panel may be gone when
        // the flight ends.
        engine::Tweens::AnchorPos(r, center->anchoredPosition, kFly)
            ->SetEase(engine::Ease::InQuad)
            ->OnComplete([gref, self, starter] {
                if (auto* obj = gref.get()) obj->SetActive(false);
                if (!starter) return;
                if (auto* me = self.get()) {
                    Show(me->particleCraft.get(), true);
                    me->craftRoutine_ = me->StartCoroutine(me->CraftRoutine());
                }
            });
    }
}

engine::Routine ListMaterialCraftUI::CraftRoutine() {
    auto* sound = shell::SoundManager::GetInstance();
    for (int hit = 0; hit < 5; ++hit) {
        sound->PlaySound(shell::SoundManager::Craft_Hit_sfx);
        co_await engine::WaitSeconds(0.5f);
    }
    Show(particleCraft.get(), false);
    Show(particleEnd.get(), true);
    HomeEffects::LevelUp(posCenter.get());
    sound->PlaySound(shell::SoundManager::LevelUpItem);
    co_await engine::WaitSeconds(1.0f);
    // Comes before ReloadItem, whose draw sorts by canCraft and skips recipes with no copies.
    if (auto* craft = CraftManager::GetInstance()) craft->CheckCanCraftItem();
    co_await engine::WaitSeconds(1.0f);
    Show(particleEnd.get(), false);
    if (auto* grid = listMaterialUI.get()) grid->ReloadListItem();
    if (auto* recipes = ListItemRecipeUI::GetInstance()) recipes->ReloadItem();
    co_await engine::WaitSeconds(1.0f);
    // Dropped before the clearing, so that an OnDisable from here on does not repeat it.
    animating_ = false;
    ResetMaterial();
    if (auto* panel = Panel()) panel->SetRecipeData(nullptr);
    Show(bgLockAction.get(), false);
    if (auto* hub = HomeController::GetInstance()) hub->CheckNotifiCraftITem();
}

}  // namespace quorvel::home
