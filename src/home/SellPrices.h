#pragma once
// What the player gets for selling. An item's black-market offer (found by
// the item its reward entry gives) sets the price to a tenth of the offer's
// discounted price; without one the item's rarity does (Common 500, Rare
// 1000, Epic 2000, Legendary 5000 coins).
//  - The item detail's sale: coins, or the gems of an offer priced only in
//    gems; 100 coins when both come to 0.
//  - The bulk sale: coins only, 100 for a unit that comes to 0 or less.
#include <optional>

#include "data/BonusItems.h"
#include "data/CraftModel.h"
#include "data/ItemModel.h"

namespace quorvel::home {

// The prices of a black-market offer that the sale reads.
struct MarketOffer {
    int coins = 0, coinSale = 0, gem = 0, gemSale = 0;
};

struct UnitPrice {
    int coins = 0;
    int gems = 0;
    bool operator==(const UnitPrice&) const = default;
};

class SellPrices {
public:
    // The offer whose reward is this item, or of this recipe.
    static std::optional<MarketOffer> OfferForItem(const data::ItemModel& item);
    static std::optional<MarketOffer> OfferForRecipe(int craftId);
    // The reward entry of the offer with that offer id.
    static std::optional<data::BonusItems> OfferReward(int offerID);

    // The rarity table (the picture registry's, when it is there).
    static int RarityCoins(data::GameItemsType rarity);

    static UnitPrice DetailUnit(const data::ItemModel& item, const std::optional<MarketOffer>& offer);
    static UnitPrice DetailUnit(const data::ItemModel& item) { return DetailUnit(item, OfferForItem(item)); }
    static int BulkUnit(data::GameItemsType rarity, const std::optional<MarketOffer>& offer);
    static int BulkUnit(const data::ItemModel& item) { return BulkUnit(item.gameItemType, OfferForItem(item)); }
    // A recipe cell's unit: the recipe's offer, else the rarity of the item it makes.
    static int BulkUnit(const data::CraftModel& recipe, const data::ItemModel* product);
};

}  // namespace quorvel::home
