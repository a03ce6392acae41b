/*
 * Works out selling prices in two steps: a lookup asks the black market for an offer, and a unit
 * function turns that offer, or the rarity when there is none, into coins or gems. A missing
 * market and a missing offer both come out as an empty optional, so the unit functions handle just
 * one fallback. Nothing is paid out here.
 */
#include "home/SellPrices.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/GamePrefabsManager.h"
#include "engine/Log.h"
#include "store/BlackMarketManager.h"

namespace quorvel::home {

namespace {

// A tenth of a discounted price, in single precision, truncated; never below 0.
int Tenth(int price, int sale) {
    // The sale is an amount taken off, not a percentage: 999 with a sale of 100 gives 89.9, so 89.
    // A sale above the price gives 0.
    const float v = static_cast<float>(price - sale) * 0.1f;
    return std::max(0, static_cast<int>(std::trunc(v)));
}

}  // namespace

namespace {

store::BlackMarketManager* Market() {
    try {
        return store::BlackMarketManager::GetInstance();
    } catch (const std::exception& e) {
        // Without its definition the market has no offers: rarity prices hold.
        engine::Log::Warning(std::string("Black market: ") + e.what());
        return nullptr;
    }
}

std::optional<MarketOffer> Offer(const std::shared_ptr<store::BlackMarketItemModel>& o) {
    if (!o) return std::nullopt;
    return MarketOffer{o->coins, o->coinSale, o->gem, o->gemSale};
}

}  // namespace

std::optional<MarketOffer> SellPrices::OfferForItem(const data::ItemModel& item) {
    auto* market = Market();
    return market ? Offer(market->GetBlackMarketItemWithItem(item)) : std::nullopt;
}

std::optional<MarketOffer> SellPrices::OfferForRecipe(int craftId) {
    auto* market = Market();
    return market ? Offer(market->GetBlackMarketRecipe(craftId)) : std::nullopt;
}

std::optional<data::BonusItems> SellPrices::OfferReward(int offerID) {
    auto* market = Market();
    auto offer = market ? market->GetBlackMarketItemWithID(offerID) : nullptr;
    if (!offer) return std::nullopt;
    return offer->items;
}

int SellPrices::RarityCoins(data::GameItemsType rarity) {
    static const std::array<int, 4> kDefault = {500, 1000, 2000, 5000};
    const auto* registry = data::GamePrefabsManager::GetInstance();
    const auto& table = registry ? registry->itemSellMoney : kDefault;
    const int i = static_cast<int>(rarity);
    // A rarity outside the table gives 0, which both unit functions then turn into 100 coins.
    return i >= 0 && i < static_cast<int>(table.size()) ? table[static_cast<size_t>(i)] : 0;
}

UnitPrice SellPrices::DetailUnit(const data::ItemModel& item, const std::optional<MarketOffer>& offer) {
    UnitPrice p;
    if (offer) {
        p.coins = Tenth(offer->coins, offer->coinSale);
        p.gems = Tenth(offer->gem, offer->gemSale);
    } else {
        p.coins = RarityCoins(item.gameItemType);
    }
    // Tested on both currencies together: an offer of 50 gems alone stays 0 coins and 5 gems,
    // while one of 9 coins alone truncates to 0 and pays 100.
    if (p.coins == 0 && p.gems == 0) p.coins = 100;
    return p;
}

// The offer's gems are ignored, so an item offered for gems alone sells for 100 coins here.
int SellPrices::BulkUnit(data::GameItemsType rarity, const std::optional<MarketOffer>& offer) {
    const int unit = offer ? Tenth(offer->coins, offer->coinSale) : RarityCoins(rarity);
    return unit <= 0 ? 100 : unit;
}

// The offer is looked up by the recipe's id, not by its product. Without a product the recipe's
// own rarity stands in.
int SellPrices::BulkUnit(const data::CraftModel& recipe, const data::ItemModel* product) {
    return BulkUnit(product ? product->gameItemType : recipe.gameItemType, OfferForRecipe(recipe.craftId));
}

}  // namespace quorvel::home
