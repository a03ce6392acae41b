#pragma once
// Selling: one amount of one item from its detail, or whole stacks of
// items and recipes at once from the sale screen. A sale finds the player's
// row by the item's own counter id, never sells a worn item, takes only what
// the row holds and pays for what it took.
#include <memory>
#include <vector>

#include "data/CraftModel.h"
#include "data/ItemModel.h"
#include "home/Purchase.h"
#include "home/SellPrices.h"

namespace quorvel::home {

class SellOperations {
public:
    struct Sold {
        Purchase result = Purchase::NotAllowed;
        int amount = 0;  // taken from the row
        int coins = 0, gems = 0;
    };
    // `amount` pieces at the unit prices: coins when the coin unit is above
    // 0, else gems. Refused (nothing paid) when the row is gone, worn, or
    // holds fewer than `amount`.
    static Sold SellOne(data::ItemModel& item, int amount, const UnitPrice& unit);

    // One stack of the sale screen: an item (the whole row) or a recipe (every copy).
    struct Stack {
        std::shared_ptr<data::ItemModel> item;
        std::shared_ptr<data::CraftModel> recipe;
        int unitCoins = 0;
    };
    // Sells each stack whole and pays the coins of what was taken, once.
    static Sold SellStacks(const std::vector<Stack>& stacks);
};

}  // namespace quorvel::home
