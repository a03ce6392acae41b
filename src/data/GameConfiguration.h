/*
 * Two plain records and the field lists that map them from JSON, with GameConfiguration as the
 * root holding a vector of IapItem. GameDataManager::Create fills it from a text asset and later
 * hands it to the player data. Before that, its numbers are zero and its item list is empty.
 */
#pragma once
// The game configuration: the start values of a new player, and a few
// values nothing reads.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

class IapItem {
public:
    std::string storeId;
    int numCoins{};
    int discount{};
    bool mostPopular{};
    bool bestValue{};
    // Mapped through the value names registered for CoinIcon in GameEnums.h.
    CoinIcon coinIcon{CoinIcon::VerySmall};
    int numbDiamond{};
    int numbEnergy{};
};

class GameConfiguration {
public:
    int maxLives{};
    int timeToNextLife{};
    int livesRefillCost{};
    int initialCoins{};
    int initialDiamond{};
    int initialEnergy{};
    int initialLevel{};
    int initialViplevel{};
    int numExtraMoves{}, extraMovesCost{}, numExtraTime{}, extraTimeCost{}, defaultTileScore{};
    std::vector<IapItem> iapItems;
    int rewardedAdCoins{};
};

}  // namespace quorvel::data

// A member is mapped when it is listed here, so a new field has to be added to the class and to
// this list.
QUORVEL_JSON_FIELDS(quorvel::data::IapItem, QJF(storeId) QJF(numCoins) QJF(discount) QJF(mostPopular) QJF(bestValue)
                                                QJF(coinIcon) QJF(numbDiamond) QJF(numbEnergy))
QUORVEL_JSON_FIELDS(quorvel::data::GameConfiguration,
                    QJF(maxLives) QJF(timeToNextLife) QJF(livesRefillCost) QJF(initialCoins) QJF(initialDiamond)
                        QJF(initialEnergy) QJF(initialLevel) QJF(initialViplevel) QJF(numExtraMoves) QJF(extraMovesCost)
                            QJF(numExtraTime) QJF(extraTimeCost) QJF(defaultTileScore) QJF(iapItems)
                                QJF(rewardedAdCoins))
