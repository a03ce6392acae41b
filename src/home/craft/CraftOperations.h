#pragma once
// Crafting: what an ingredient slot counts, the gems that buy the missing
// materials, buying them, and the craft itself (coins, a recipe copy and the
// ingredients in, the product out). Materials stack in one row and count by
// their amount; other ingredients take a row each and count by rows.
#include <memory>

#include "data/CraftModel.h"
#include "data/ItemModel.h"
#include "home/Purchase.h"

namespace quorvel::home {

class CraftOperations {
public:
    // The ingredient's count held (unworn rows holding at least 1): one
    // row's amount, else the number of rows; 0 without any.
    static int Held(int itemId);
    // Gems that buy the missing amount of a material ingredient (5 a piece);
    // 0 for other ingredients, which cannot be bought.
    static int FillGems(const data::CraftItem& ingredient);
    // The recipe's total, over its first six ingredients (0 for a recipe
    // with none or more than six, whose layout shows no slots).
    static int FillGems(const data::CraftModel& recipe);
    // Buys every missing material of the recipe.
    static Purchase FillMaterials(const data::CraftModel& recipe);

    struct Check {
        Purchase result = Purchase::NotAllowed;
        const data::CraftItem* missing = nullptr;  // the first ingredient short
        int held = 0;                              // of it
        bool noRecipe = false;                     // no copy of the recipe left
    };
    // The checks in order: a craft row (NotOwned), the product's definition,
    // the coins, a copy of the recipe, then each ingredient.
    static Check CanCraft(const data::CraftModel& recipe);

    struct Crafted {
        Check check;
        std::shared_ptr<data::ItemModel> product;  // the player's new or grown item
    };
    // The checks, then: the ingredients consumed (a stacked material loses
    // the amount, rows of other items one each, lowest level first), the
    // craft counted for the quests, the coins taken, a recipe copy used
    // (model and row) and the product granted: a material onto the player's
    // stack, anything else as a new item at level 1.
    static Crafted Craft(data::CraftModel& recipe);
};

}  // namespace quorvel::home
