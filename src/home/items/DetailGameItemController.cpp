/*
 * Fills the item popup with one panel chosen by the kind of thing to show. The static Open calls
 * ask the host for its popup, find this controller on it and pass the data to a Show method. Each
 * Show method checks its data and its panel first, then switches panels through ShowOnly and fills
 * the one left active. A reward entry is resolved to an item, hero or recipe by its ID before it
 * takes the same path.
 */
#include "home/items/DetailGameItemController.h"

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "home/CraftManager.h"
#include "home/HomeServices.h"
#include "home/SellPrices.h"
#include "home/items/IHeroPanel.h"
#include "home/items/ItemDetailUIController.h"
#include "shell/GameSession.h"

namespace quorvel::home {

using Type = data::BonusItems::BonusItemType;

// Activates the given panel and hides the other four. Unset references become null and are
// skipped, so a popup built with only some panels works.
void DetailGameItemController::ShowOnly(engine::GameObject* panel) {
    for (engine::GameObject* g :
         {itemDetailObj ? itemDetailObj->gameObject() : nullptr, heroDetailObj ? heroDetailObj->gameObject() : nullptr,
          alliesDetailObj ? alliesDetailObj->gameObject() : nullptr, lootBoxDetail.get(),
          recipeDetail ? recipeDetail->gameObject() : nullptr})
        if (g) g->SetActive(g == panel);
}

void DetailGameItemController::ShowGameItemDetail(const data::BonusItems& entry) {
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    if (!dm) return;
    switch (entry.bonusItemTypes) {
        case Type::ItemWeapon:
        case Type::ItemArmor:
        case Type::ItemArtifact:
        case Type::Material: {
            auto def = dm->GetItemWithId(entry.itemID);
            if (!def) return;
            auto shown = def;
            // A bonus of 0 or 1 shows the definition at its own level; a bonus of 5 shows a copy
            // with level 5.
            if (entry.levelBonus > 1) {
                // A copy at the bonus level; the definition stays as it is.
                shown = std::make_shared<data::ItemModel>();
                shown->CopyFromOther(*def);
                shown->level = entry.levelBonus;
            }
            // This flag makes the item panel hide its btnObj, so a reward is shown without that
            // group.
            shown->isTest = true;
            ShowItemDetail(shown);
            return;
        }
        case Type::AllyHero:
            if (auto ally = dm->GetAlliesHeroWithID(entry.itemID); ally && alliesDetailObj) {
                ShowOnly(alliesDetailObj->gameObject());
                alliesDetailObj->ShowReadOnly(ally);
            }
            return;
        case Type::MainHero:
            if (auto hero = dm->GetMainHeroWithId(entry.itemID); hero && heroDetailObj) {
                ShowOnly(heroDetailObj->gameObject());
                heroDetailObj->SetHeroData(hero);
            }
            return;
        case Type::Recipe:
            if (auto* craft = CraftManager::GetInstance()) ShowCraftDetail(craft->GetCraftModelByID(entry.itemID));
            return;
        case Type::BlackMarketItem:
            // The offer's reward, decided again.
            if (auto reward = SellPrices::OfferReward(entry.itemID);
                reward && reward->bonusItemTypes != Type::BlackMarketItem)
                ShowGameItemDetail(*reward);
            return;
        case Type::LootBox: engine::Log::Info("The loot box detail belongs to the store's loot-box popup"); return;
        default: return;  // raid tickets, packs, coins, gems: the popup stays as it was
    }
}

void DetailGameItemController::ShowItemDetail(std::shared_ptr<data::ItemModel> item) {
    // Checked before ShowOnly, so a missing item leaves the panel now on show in place instead of
    // blanking the popup.
    if (!item || !itemDetailObj) return;
    ShowOnly(itemDetailObj->gameObject());
    itemDetailObj->SetItemDetail(std::move(item), nullptr);
}

void DetailGameItemController::ShowCraftDetail(const std::shared_ptr<data::CraftModel>& recipe) {
    if (!recipe || !recipeDetail) return;
    ShowOnly(recipeDetail->gameObject());
    recipeDetail->SetRecipeDetail(recipe);
}

DetailGameItemController* DetailGameItemController::ShowHostPopup() {
    engine::GameObject* popup = HomeServices::Get().showPopupItemDetail();
    return popup ? popup->GetComponent<DetailGameItemController>() : nullptr;
}

bool DetailGameItemController::OpenGameItemDetail(const data::BonusItems& item) {
    DetailGameItemController* detail = ShowHostPopup();
    if (!detail) return false;
    // The popup is already on show here, so a failure while filling it is logged and the call
    // still returns true. True therefore means that the popup was opened, not that a panel was
    // filled: an unknown ID or a kind without a panel gives true as well.
    try {
        detail->ShowGameItemDetail(item);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Item detail: ") + e.what());
    }
    return true;
}

bool DetailGameItemController::OpenItemDetail(std::shared_ptr<data::ItemModel> item) {
    engine::Log::Info("ShowPopupItem");
    DetailGameItemController* detail = ShowHostPopup();
    if (!detail) return false;
    detail->ShowItemDetail(std::move(item));
    return true;
}

bool DetailGameItemController::OpenRecipe(const std::shared_ptr<data::CraftModel>& recipe) {
    engine::Log::Info("ShowPopupItem");
    DetailGameItemController* detail = ShowHostPopup();
    if (!detail) return false;
    detail->ShowCraftDetail(recipe);
    return true;
}

}  // namespace quorvel::home
