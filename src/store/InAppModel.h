#pragma once
// One pack of the store catalogue ("IAPConfig"): what it costs, what it
// grants, and the store product that sells it. The pack id's range says what
// kind of pack it is (see ListIAPManager).
#include <string>
#include <vector>

#include "data/BonusItems.h"
#include "engine/JsonMapping.h"

namespace quorvel::store {

class InAppModel {
public:
    int packID{};
    std::string storePackName;
    std::string packName;
    std::string description;
    bool inAppShop{};
    bool specialPack{};
    float priceUSD{};
    float salePecent{};
    int gem{};
    int coins{};
    bool firstPurchaseBonus{};
    int gemBonusFirstPurchase{};
    int coinBonusFirstPurchase{};
    bool packBonus{};
    int gemBonusPack{};
    int coinBonusPack{};
    bool itemBonus{};
    std::vector<data::BonusItems> listBonusItems;
    bool dailyBonus{};
    std::vector<data::BonusItems> listMultiDayBonus;
    bool removeAds{};
    float priceCoin{};
    float priceGem{};
};

class ListInAppIAPSave {
public:
    std::vector<InAppModel> listInAppModel;
};

}  // namespace quorvel::store

QUORVEL_JSON_FIELDS(quorvel::store::InAppModel,
                    QJF(packID) QJF(storePackName) QJF(packName) QJF(description) QJF(inAppShop) QJF(specialPack)
                        QJF(priceUSD) QJF(salePecent) QJF(gem) QJF(coins) QJF(firstPurchaseBonus)
                            QJF(gemBonusFirstPurchase) QJF(coinBonusFirstPurchase) QJF(packBonus) QJF(gemBonusPack)
                                QJF(coinBonusPack) QJF(itemBonus) QJF(listBonusItems) QJF(dailyBonus)
                                    QJF(listMultiDayBonus) QJF(removeAds) QJF(priceCoin) QJF(priceGem))
QUORVEL_JSON_FIELDS(quorvel::store::ListInAppIAPSave, QJF(listInAppModel))
