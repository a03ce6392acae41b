/*
 * Shows one recipe at a time and runs its craft button. SetRecipeData stores the recipe and the
 * product's definition, and CraftItemAction later works from those two, so a recipe must be set
 * before a press has any effect. The rules and the spending belong to CraftOperations; this code
 * turns the result into an alert and an event, or into refreshed lists and a delayed reward.
 */
#include "home/craft/DetailCraftUI.h"

#include "data/CraftDBModel.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"
#include "home/HomeServices.h"
#include "home/craft/CraftOperations.h"
#include "home/craft/ItemRecipeUI.h"
#include "home/craft/ListMaterialCraftUI.h"
#include "home/craft/PopupCraftReward.h"
#include "home/items/GameItemDetail.h"
#include "home/items/ItemDetailUIController.h"
#include "home/items/ItemLook.h"
#include "home/items/ListItemTabController.h"
#include "home/popups/GamePopupController.h"
#include "shell/AnalyticsService.h"
#include "shell/ApplicationHelper.h"
#include "shell/GameSession.h"
#include "shell/IPlayerPanel.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/StringExtensions.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

namespace {

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

// Reports a refused craft. Callers pass region "1" for too few coins and "2" for a missing recipe
// copy or ingredient. Without a craft row the id comes from the recipe, and without a product the
// rarity is sent empty.
void Fail(const data::CraftDBModel* row, const data::CraftModel& recipe, const data::ItemModel* product,
          const char* region) {
    shell::ApplicationHelper::PostAnalyticsEvent(
        "craft_fail",
        shell::AnalyticsService::Parameters{{"craftID", std::to_string(row ? row->craftID : recipe.craftId)},
                                            {"item_rare", product ? ItemLook::RarityName(product->gameItemType) : ""},
                                            {"region", region}});
}

}  // namespace

void DetailCraftUI::SetRecipeData(std::shared_ptr<data::CraftModel> recipe) {
    // A null recipe empties the panel. Clearing curRecipe also makes CraftItemAction stop early.
    // The picture is set upright at normal scale because a weapon shown before would have left it
    // turned and enlarged.
    if (!recipe) {
        if (auto* list = _materialList.get()) list->SetNull();
        itemCreate.reset();
        curRecipe.reset();
        if (auto* b = btnCraft.get()) b->gameObject()->SetActive(false);
        if (auto* b = btnFillMaterial.get()) b->gameObject()->SetActive(false);
        SetText(lblName, "");
        SetText(lblType, "");
        SetText(lblPrice, "");
        if (auto* t = lblPrice.get())
            if (auto* box = t->gameObject()->parent()) box->SetActive(false);
        if (auto* img = imgItem.get()) {
            ItemLook::SetSprite(img, defaultSpriteItem);
            // Black tints the default sprite into a dark shape; showing a real product sets the
            // colour back to white.
            img->color = engine::Color{0, 0, 0, 255};
            img->gameObject()->transform().localScale = {1, 1, 1};
            img->gameObject()->transform().localRotation = 0;
        }
        if (auto* layout = materialCraftUI.get()) layout->ResetMaterial();
        if (auto* frame = rarityFrame.get()) frame->SetItemType(data::GameItemsType::Common);
        return;
    }
    // The parameter is empty after this move, so everything below goes through curRecipe.
    curRecipe = std::move(recipe);
    SetText(lblName, curRecipe->name);
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    itemCreate = dm ? dm->GetItemWithId(curRecipe->itemID) : nullptr;
    if (auto* b = btnCraft.get()) b->gameObject()->SetActive(true);
    if (itemCreate) {
        SetText(lblName, itemCreate->name);
        if (auto* img = imgItem.get()) {
            const std::string path =
                quorvel::shell::StringExtensions::RemoveRedundantResourceLink(itemCreate->spritePath);
            // A product whose cleaned sprite path is empty falls back to the icon ItemLook picks
            // for it.
            ItemLook::SetSprite(img, path.empty() ? ItemLook::Icon(*itemCreate) : path);
            img->color = engine::Color::White();
            engine::Transform& t = img->gameObject()->transform();
            if (itemCreate->itemType == data::ItemType::Weapon) {
                // Weapons are shown turned by 45 and half as large again. Other kinds must undo
                // both, since the same Image serves one recipe after another.
                t.localRotation = 45;
                t.localScale = {1.5f, 1.5f, 1};
            } else {
                t.localRotation = 0;
                t.localScale = {1, 1, 1};
            }
        }
        if (auto* frame = rarityFrame.get()) frame->SetItemType(itemCreate->gameItemType);
        ItemLook::SetSprite(imgItemDetailCraft.get(), ItemLook::Icon(*itemCreate));
        SetText(lblType, ItemLook::TypeName(itemCreate->itemType));
        ShowItemDetail(itemCreate);
    }
    if (auto* layout = materialCraftUI.get()) layout->SetRecipeData(curRecipe, itemCreate);
    SetText(lblPrice, shell::VqHelper::FormatGameMoney(curRecipe->coinCraft));
    if (auto* t = lblPrice.get())
        if (auto* box = t->gameObject()->parent()) box->SetActive(true);
}

void DetailCraftUI::ShowDetailItem() {
    if (curtem)
        if (auto* p = popupDetailItem.get()) p->SetItemDetail(curtem, nullptr);
}

void DetailCraftUI::ShowItemDetail(std::shared_ptr<data::ItemModel> item) {
    curtem = std::move(item);
    if (auto* p = popupDetailItem.get(); p && curtem) p->SetItemDetail(curtem, nullptr);
}

void DetailCraftUI::CraftItemAction() {
    shell::ApplicationHelper::PostAnalyticsEvent("press_craft_button");
    if (!curRecipe) return;
    auto* roster = Roster();
    // The row and the product are kept in locals so that the events and the reward still describe
    // the craft that was pressed, even if the refreshes below change the panel's members.
    const auto row = roster ? roster->GetCraftDBModel(curRecipe->craftId) : nullptr;
    const auto product = itemCreate;
    auto& services = HomeServices::Get();
    // This one call both checks and crafts: once it returns Done, the coins and ingredients are
    // already taken. noRecipe and missing come with NotAllowed, so they must be tested before the
    // general return for anything but Done, which ends the remaining refusals without an alert.
    const CraftOperations::Crafted crafted = CraftOperations::Craft(*curRecipe);
    const CraftOperations::Check& c = crafted.check;
    if (c.result == Purchase::NotOwned) return;
    if (c.result == Purchase::NoCoins) {
        services.showAlertNoCoins();
        Fail(row.get(), *curRecipe, product.get(), "1");
        return;
    }
    if (c.noRecipe) {
        services.showAlert("", "Need recipe craft");
        Fail(row.get(), *curRecipe, product.get(), "2");
        return;
    }
    if (c.missing) {
        // Needing 5 and holding 2 gives "Need 3" and the item's name; holding none gives "Not
        // enough" without a number.
        const std::string text = c.held <= 0 ? "Not enough " + c.missing->itemName + " to craft item"
                                             : "Need " + std::to_string(c.missing->numbItem - c.held) + " " +
                                                   c.missing->itemName + " to craft item";
        services.showAlert("", text);
        Fail(row.get(), *curRecipe, product.get(), "2");
        return;
    }
    if (c.result != Purchase::Done) return;
    if (auto* layout = materialCraftUI.get()) layout->CraftItem();
    if (auto* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    if (auto* lists = ListItemTabController::GetInstance()) lists->ReloadItemList();
    if (auto* g = itemCraftObj.get()) {
        g->SetActive(true);
        if (auto* pc = g->GetComponent<shell::PopupController>()) pc->ShowPopup();
        if (auto* d = itemCraftDetail.get(); d && curtem) d->SetItemDetail(curtem, nullptr);
    }
    if (auto* recipes = ListItemRecipeUI::GetInstance()) recipes->ReloadItem();
    // The reward shows once the strikes are over.
    auto shown = crafted.product ? crafted.product : product;
    // The delayed call keeps a Ref to the panel and its own share of the item, so if the panel is
    // gone after the delay nothing is shown. The item granted to the player is preferred for the
    // reward, with the definition as the fallback.
    engine::Ref<DetailCraftUI> self(this);
    engine::Tweens::DelayedCall(kRewardDelay, [self, shown] {
        auto* me = self.get();
        if (!me || !shown) return;
        // One popup shows, not both: the panel's own when it is set, otherwise the one
        // GamePopupController offers.
        if (auto* reward = me->_craftRewardPopup.get())
            reward->ShowCrafted(shown);
        else if (auto* popups = GamePopupController::GetInstance())
            popups->ShowPopupCrafted(shown);
    })->SetLink(gameObject());
    shell::ApplicationHelper::PostAnalyticsEvent(
        "craft_success",
        shell::AnalyticsService::Parameters{{"craftID", std::to_string(row ? row->craftID : curRecipe->craftId)},
                                            {"item_rare", product ? ItemLook::RarityName(product->gameItemType) : ""}});
}

}  // namespace quorvel::home
