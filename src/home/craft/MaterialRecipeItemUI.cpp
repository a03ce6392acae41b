/*
 * Fills one slot of the crafting panel, used either for the recipe or for an ingredient. The
 * recipe path takes its count from the player's roster; the ingredient path keeps its own copy of
 * the material and lets Refresh work out the held count and gem price, which ListMaterialCraftUI
 * adds up. Null on either path empties the slot.
 */
#include "home/craft/MaterialRecipeItemUI.h"

#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "home/Purchase.h"
#include "home/craft/CraftOperations.h"
#include "home/items/DetailGameItemController.h"
#include "home/items/ItemLook.h"
#include "shell/GameSession.h"

namespace quorvel::home {

namespace {

const engine::Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

}  // namespace

void MaterialRecipeItemUI::SetRecipeData(std::shared_ptr<data::CraftModel> recipe) {
    curRecipe = std::move(recipe);
    if (!curRecipe) {
        SetText(lblName, "");
        SetText(lblNumb, "");
        ItemLook::SetSprite(imgMaterial.get(), defaultMaterialImg);
        return;
    }
    // The roster's count is written into the shared model, so other holders of this recipe see it
    // too. Without a roster row the model keeps its count.
    if (auto* roster = Roster())
        if (auto row = roster->GetCraftDBModel(curRecipe->craftId)) curRecipe->numbCraft = row->craftNumb;
    SetText(lblName, curRecipe->name);
    SetText(lblNumb, std::to_string(curRecipe->numbCraft) + "/1");
    ItemLook::SetSprite(imgMaterial.get(), ItemLook::RecipeIcon(*curRecipe));
    if (auto* t = lblNumb.get()) t->color = curRecipe->numbCraft <= 0 ? kRed : kGreen;
}

// Copies the material, since the caller passes a pointer into the recipe's own list. The price is
// zeroed first, so an emptied slot adds nothing to the total.
void MaterialRecipeItemUI::SetMaterialData(const data::CraftItem* material) {
    numbGemsFill = 0;
    curMaterial = material ? std::make_unique<data::CraftItem>(*material) : nullptr;
    if (!curMaterial) {
        SetText(lblName, "");
        SetText(lblNumb, "");
        ItemLook::SetSprite(imgMaterial.get(), defaultMaterialImg);
        return;
    }
    SetText(lblName, curMaterial->itemName);
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    if (auto def = dm ? dm->GetItemWithId(curMaterial->itemId) : nullptr)
        ItemLook::SetSprite(imgMaterial.get(), ItemLook::Icon(*def));
    Refresh();
}

// Needing 5 and holding 2 shows "2/5" in red; from 5 held on it is green. The price is worked out
// again, so GetGemFill is current after a purchase.
void MaterialRecipeItemUI::Refresh() {
    if (!curMaterial) return;
    const int held = CraftOperations::Held(curMaterial->itemId);
    SetText(lblNumb, std::to_string(held) + "/" + std::to_string(curMaterial->numbItem));
    if (auto* t = lblNumb.get()) t->color = held >= curMaterial->numbItem ? kGreen : kRed;
    numbGemsFill = CraftOperations::FillGems(*curMaterial);
}

void MaterialRecipeItemUI::ShowItemDetail() {
    if (!curMaterial) return;
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    auto def = dm ? dm->GetItemWithId(curMaterial->itemId) : nullptr;
    if (!def) return;
    // A copy is marked, so that isTest does not stick to the shared definition.
    auto shown = std::make_shared<data::ItemModel>(*def);
    shown->isTest = true;
    DetailGameItemController::OpenItemDetail(shown);
}

}  // namespace quorvel::home
