#pragma once
// The black market's definition ("data/BlackMarket"): redraw times and
// prices, the slots, the extra slots' prices and every offer.
#include <memory>
#include <vector>

#include "data/BonusItems.h"
#include "data/GameEnums.h"
#include "engine/JsonMapping.h"

namespace quorvel::store {

class BlackMarketSlotPurchaseModel {
public:
    int slotID{};
    int coins{};
    int gem{};  // above 0: the slot costs gems, otherwise `coins`
};

class BlackMarketItemModel {
public:
    int itemID{};  // the offer id
    int coins{};   // above 0: the offer may be on show for coins only
    int gem{};
    float sale{};
    int coinSale{};
    int gemSale{};
    float showRate{};
    data::BonusItems items;
    data::GameItemsType gameItemRate{data::GameItemsType::Common};
    // Not in the asset: the offer is on show for coins only (the list rules set it).
    bool coinsOnly{};
};

class BlackMarketModel {
public:
    int resetTime{};
    int resetCost{};
    int nextResetCost{};
    int defaultSlot{};
    int slotExpand{};
    std::vector<BlackMarketSlotPurchaseModel> listSlotPruchase;
    // Shared: the list rules write the offers' coin-only flags.
    std::vector<std::shared_ptr<BlackMarketItemModel>> listItems;
};

}  // namespace quorvel::store

QUORVEL_JSON_FIELDS(quorvel::store::BlackMarketSlotPurchaseModel, QJF(slotID) QJF(coins) QJF(gem))
QUORVEL_JSON_FIELDS(quorvel::store::BlackMarketItemModel, QJF(itemID) QJF(coins) QJF(gem) QJF(sale) QJF(coinSale)
                                                              QJF(gemSale) QJF(showRate) QJF(items) QJF(gameItemRate))
QUORVEL_JSON_FIELDS(quorvel::store::BlackMarketModel, QJF(resetTime) QJF(resetCost) QJF(nextResetCost) QJF(defaultSlot)
                                                          QJF(slotExpand) QJF(listSlotPruchase) QJF(listItems))
