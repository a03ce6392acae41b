/*
 * Takes sold items and recipes out of the player's stored rows and credits the proceeds to the
 * profile. SellOne leaves the removal to GameItemManager and pays in coins or gems, while
 * SellStacks empties whole rows itself and pays one sum in coins. Both save the player data only
 * after the money has been added.
 */
#include "home/sell/SellOperations.h"

#include <algorithm>

#include "data/CurrencyDestination.h"
#include "data/PlayerData.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerManager.h"
#include "home/items/ItemOperations.h"
#include "rewards/GameItemManager.h"
#include "shell/GameNotifiManager.h"

namespace quorvel::home {

namespace {

// One sign of three is enough: the passed item, the stored row, or a wearer found by counter id. A
// copy that disagrees with its row therefore still counts as worn.
bool IsWorn(const data::ItemModel& item, const data::ItemsDBModel& row) {
    return item.equip != 0 || row.equip != 0 || ItemOperations::WornBy(item.counterID);
}

}  // namespace

SellOperations::Sold SellOperations::SellOne(data::ItemModel& item, int amount, const UnitPrice& unit) {
    Sold out;
    data::PlayerDataModel* profile = Profile();
    if (!profile || amount < 1) return out;
    auto row = ItemOperations::RowOf(item);
    if (!row) {
        out.result = Purchase::NotOwned;
        return out;
    }
    if (IsWorn(item, *row) || row->numb < amount) return out;
    const int before = row->numb;
    rewards::GameItemManager::GetInstance()->SellItem(item, amount);
    // Payment follows the drop in the row, not the requested amount: a row going from 5 to 3 pays
    // for 2.
    out.amount = before - row->numb;
    if (unit.coins > 0) {
        out.coins = AsAmount(static_cast<int64_t>(out.amount) * unit.coins);
        profile->IncreaseMoney(out.coins, data::CurrencyDestination::SellItem);
    } else {
        out.gems = AsAmount(static_cast<int64_t>(out.amount) * unit.gems);
        profile->IncreaseDiamond(out.gems, data::CurrencyDestination::SellItem);
    }
    data::PlayerManager::GetInstance()->SavePlayerData();
    out.result = Purchase::Done;
    return out;
}

SellOperations::Sold SellOperations::SellStacks(const std::vector<Stack>& stacks) {
    Sold out;
    data::PlayerDataModel* profile = Profile();
    data::PlayerData* roster = Roster();
    if (!profile || !roster) return out;
    auto* store = data::PlayerManager::GetInstance();
    int64_t coins = 0;
    for (const Stack& s : stacks) {
        if (s.recipe) {
            auto row = roster->GetCraftDBModel(s.recipe->craftId);
            // A missing row or a negative count is worth 0, so it can never lower the sum.
            const int held = row ? std::max(0, row->craftNumb) : 0;
            s.recipe->numbCraft = 0;
            if (row) {
                row->craftNumb = 0;
                store->SaveCraft(row);
            }
            out.amount += held;
            coins += static_cast<int64_t>(held) * s.unitCoins;
        } else if (s.item) {
            auto row = ItemOperations::RowOf(*s.item);
            // Skips this stack only; the others in the list are still sold.
            if (!row || IsWorn(*s.item, *row) || row->numb <= 0) continue;
            // Read before the row is zeroed, since both the amount and the pay depend on it.
            const int held = row->numb;
            row->numb = 0;
            s.item->numb = 0;
            store->SaveItems(row);
            shell::GameNotifiManager::GetInstance()->changeItem = true;
            out.amount += held;
            coins += static_cast<int64_t>(held) * s.unitCoins;
        }
    }
    // When nothing was taken, no money is added and the result stays NotAllowed.
    if (out.amount == 0) return out;
    out.coins = AsAmount(coins);
    profile->IncreaseMoney(out.coins, data::CurrencyDestination::SellItem);
    store->SavePlayerData();
    out.result = Purchase::Done;
    return out;
}

}  // namespace quorvel::home
