/*
 * Prices, checks and carries out crafts on the player's stored rows, keeping no state of its own
 * between calls. Held does the counting for both the gem price and the craft check, so the two
 * agree on what is short. Craft runs CanCraft first and changes nothing unless it returns Done;
 * FillMaterials likewise settles the price before it spends. Changes are made to the rows in
 * memory and then saved through PlayerManager.
 */
#include "home/craft/CraftOperations.h"

#include <algorithm>

#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerManager.h"
#include "data/QuestHelper.h"
#include "home/CraftManager.h"

namespace quorvel::home {

namespace {

constexpr size_t kMaxIngredients = 6;

std::shared_ptr<data::ItemModel> Definition(int itemId) {
    auto* manager = shell::GameSession::Current().Find<data::GameDataManager>();
    return manager ? manager->GetItemWithId(itemId) : nullptr;
}

int MaterialPrice(const data::ItemModel& def) {
    auto* manager = shell::GameSession::Current().Find<data::GameDataManager>();
    return manager ? manager->GetMaterialPrice(static_cast<int>(def.gameItemType)) : 5;
}

void SaveRow(const std::shared_ptr<data::ItemsDBModel>& row) {
    // The item model carries its own copy of the amount, so it is brought in line before the row
    // is saved; otherwise code reading the model would see the old count.
    if (row->_itemModel) row->_itemModel->numb = row->numb;
    data::PlayerManager::GetInstance()->SaveItems(row);
}

}  // namespace

int CraftOperations::Held(int itemId) {
    data::PlayerData* roster = Roster();
    if (!roster) return 0;
    const auto rows = roster->GetItemCraftWithID(itemId);
    if (rows.empty()) return 0;
    return rows.size() == 1 ? rows.front()->numb : static_cast<int>(rows.size());
}

int CraftOperations::FillGems(const data::CraftItem& ingredient) {
    auto def = Definition(ingredient.itemId);
    if (!def || def->itemType != data::ItemType::Material) return 0;
    const int missing = std::max(0, ingredient.numbItem - Held(ingredient.itemId));
    return AsAmount(static_cast<int64_t>(missing) * MaterialPrice(*def));
}

int CraftOperations::FillGems(const data::CraftModel& recipe) {
    const size_t n = recipe.listCraftItems.size();
    if (n == 0 || n > kMaxIngredients) return 0;
    int64_t total = 0;
    for (const auto& ingredient : recipe.listCraftItems) total += FillGems(ingredient);
    return AsAmount(total);
}

Purchase CraftOperations::FillMaterials(const data::CraftModel& recipe) {
    data::PlayerDataModel* profile = Profile();
    data::PlayerData* roster = Roster();
    if (!profile || !roster) return Purchase::NotAllowed;
    const int gems = FillGems(recipe);
    if (gems <= 0) return Purchase::NotAllowed;
    if (profile->diamond < gems) return Purchase::NoGems;
    data::PlayerManager::GetInstance()->SpendDiamond(*profile, gems, data::CurrencyDestination::Others);
    data::PlayerManager::GetInstance()->SavePlayerData();
    for (const auto& ingredient : recipe.listCraftItems) {
        if (FillGems(ingredient) <= 0) continue;
        auto def = Definition(ingredient.itemId);
        // A row can exist although Held gave 0, since an emptied row is not counted. It is then
        // refilled to the exact amount the recipe needs, and a new row is added just when there is
        // none.
        if (auto row = roster->GetItemModelWithID(ingredient.itemId)) {
            row->numb = ingredient.numbItem;
            SaveRow(row);
        } else if (def) {
            roster->AddNewItems(*def, ingredient.numbItem, 1);
        }
    }
    if (auto* craft = CraftManager::GetInstance()) craft->CheckCanCraftItem();
    return Purchase::Done;
}

CraftOperations::Check CraftOperations::CanCraft(const data::CraftModel& recipe) {
    Check c;
    data::PlayerDataModel* profile = Profile();
    data::PlayerData* roster = Roster();
    if (!profile || !roster) return c;
    auto row = roster->GetCraftDBModel(recipe.craftId);
    if (!row) {
        c.result = Purchase::NotOwned;
        return c;
    }
    if (!Definition(recipe.itemID)) return c;
    if (profile->money < recipe.coinCraft) {
        c.result = Purchase::NoCoins;
        return c;
    }
    // This failure and a short ingredient both leave result at NotAllowed; callers tell them apart
    // by noRecipe and missing.
    if (row->craftNumb <= 0) {
        c.noRecipe = true;
        return c;
    }
    for (const auto& ingredient : recipe.listCraftItems) {
        const int held = Held(ingredient.itemId);
        if (held < ingredient.numbItem) {
            // Points into the recipe's own list, so the Check must not outlive the recipe or a
            // change to that list.
            c.missing = &ingredient;
            c.held = held;
            return c;
        }
    }
    c.result = Purchase::Done;
    return c;
}

CraftOperations::Crafted CraftOperations::Craft(data::CraftModel& recipe) {
    Crafted out;
    out.check = CanCraft(recipe);
    if (out.check.result != Purchase::Done) return out;
    // Done proves that the roster, the profile and the product's definition were found, which is
    // why they are used below without null checks.
    data::PlayerData& roster = *Roster();
    data::PlayerDataModel& profile = *Profile();
    auto* store = data::PlayerManager::GetInstance();

    for (const auto& ingredient : recipe.listCraftItems) {
        auto rows = roster.GetItemCraftWithID(ingredient.itemId);
        if (rows.size() == 1) {
            rows.front()->numb = std::max(0, rows.front()->numb - ingredient.numbItem);
            SaveRow(rows.front());
        } else {
            // With several rows each counts as one piece, matching Held: when 2 are needed and 3
            // rows are held, the first two lose 1 each and the third is left alone.
            for (size_t i = 0; i < rows.size() && static_cast<int>(i) < ingredient.numbItem; ++i) {
                rows[i]->numb = std::max(0, rows[i]->numb - 1);
                SaveRow(rows[i]);
            }
        }
    }
    data::QuestHelper::OnCraftItem(1);
    data::PlayerManager::GetInstance()->SpendMoney(profile, recipe.coinCraft, data::CurrencyDestination::UpgradingItem);
    recipe.numbCraft -= 1;

    auto def = Definition(recipe.itemID);
    auto row = roster.GetItemModelWithID(def->itemID);
    if (!row) {
        row = roster.AddNewItems(*def, 1, 1);
    } else if (def->itemType == data::ItemType::Material) {
        row->numb += 1;
        SaveRow(row);
    } else {
        row = roster.AddNewItems(*def, 1, 1);
    }
    out.product = row ? row->_itemModel : nullptr;
    store->SavePlayerData();
    // The model's count dropped above, but the row's count is the one CanCraft reads, so both must
    // fall together.
    if (auto craftRow = roster.GetCraftDBModel(recipe.craftId)) {
        craftRow->craftNumb -= 1;
        store->SaveCraft(craftRow);
    }
    return out;
}

}  // namespace quorvel::home
