/*
 * Holds a reward as a type and an id, with a count and offer fields, and maps it to JSON by field
 * name. One copy method takes over the contents of another reward, the other builds a battle-pass
 * prize from plain numbers. Both leave the fields they do not name untouched, so a reused object
 * keeps its selection, level bonus and image path.
 */
#pragma once
// One reward: what (type and id), how many, and the offer fields that some
// reward paths carry along.
#include <algorithm>
#include <string>

#include "data/GameEnums.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

class BonusItems {
public:
    // The values are written out, so a type inserted in the middle cannot shift the others. A new
    // type also needs its entry in the name table below.
    enum class BonusItemType {
        ItemWeapon = 0,
        ItemArmor = 1,
        ItemArtifact = 2,
        Material = 3,
        AllyHero = 4,
        MainHero = 5,
        RaidTicket = 6,
        LootBox = 7,
        IAPPack = 8,
        BlackMarketItem = 9,
        Recipe = 10,
        Coins = 11,
        Gem = 12
    };

    int itemID{};
    int numbItems{};
    std::string itemName;
    float sale{};
    int gemBuy{};
    int coinBuy{};
    float dropRate{};
    bool isSelect{};
    int levelBonus{1};
    GameItemsType gameItemRate{GameItemsType::Common};
    // A reward whose type was never set therefore reads as a weapon; no value stands for "none".
    BonusItemType bonusItemTypes{BonusItemType::ItemWeapon};
    std::string ImagePath;

    // Copies itemID, numbItems, itemName, sale, gemBuy, coinBuy, dropRate,
    // gameItemRate and bonusItemTypes; keeps isSelect, levelBonus, ImagePath.
    void CopyDataFromOther(const BonusItems& other) {
        itemID = other.itemID;
        numbItems = other.numbItems;
        itemName = other.itemName;
        sale = other.sale;
        gemBuy = other.gemBuy;
        coinBuy = other.coinBuy;
        dropRate = other.dropRate;
        gameItemRate = other.gameItemRate;
        bonusItemTypes = other.bonusItemTypes;
    }
    // A battle-pass level prize: its type, id and count (at least 1).
    void CopyDataFromOther(BonusItemType type, int id, int bonusValue, int numbBonus) {
        // The name, rate, prices and drop rate keep their earlier values here, so start from a
        // fresh object if those must be blank.
        bonusItemTypes = type;
        itemID = id;
        // Coins and gems are counted by `bonusValue`, the other types by `numbBonus`: with 500 and
        // 2, Coins gives 500 and Material gives 2. An amount of zero or below becomes 1.
        const bool currency = type == BonusItemType::Coins || type == BonusItemType::Gem;
        numbItems = std::max(1, currency ? bonusValue : numbBonus);
    }
};

}  // namespace quorvel::data

QUORVEL_ENUM_NAMES(quorvel::data::BonusItems::BonusItemType,
                   {"ItemWeapon", quorvel::data::BonusItems::BonusItemType::ItemWeapon},
                   {"ItemArmor", quorvel::data::BonusItems::BonusItemType::ItemArmor},
                   {"ItemArtifact", quorvel::data::BonusItems::BonusItemType::ItemArtifact},
                   {"Material", quorvel::data::BonusItems::BonusItemType::Material},
                   {"AllyHero", quorvel::data::BonusItems::BonusItemType::AllyHero},
                   {"MainHero", quorvel::data::BonusItems::BonusItemType::MainHero},
                   {"RaidTicket", quorvel::data::BonusItems::BonusItemType::RaidTicket},
                   {"LootBox", quorvel::data::BonusItems::BonusItemType::LootBox},
                   {"IAPPack", quorvel::data::BonusItems::BonusItemType::IAPPack},
                   {"BlackMarketItem", quorvel::data::BonusItems::BonusItemType::BlackMarketItem},
                   {"Recipe", quorvel::data::BonusItems::BonusItemType::Recipe},
                   {"Coins", quorvel::data::BonusItems::BonusItemType::Coins},
                   {"Gem", quorvel::data::BonusItems::BonusItemType::Gem})

QUORVEL_JSON_FIELDS(quorvel::data::BonusItems,
                    QJF(itemID) QJF(numbItems) QJF(itemName) QJF(sale) QJF(gemBuy) QJF(coinBuy) QJF(dropRate)
                        QJF(isSelect) QJF(levelBonus) QJF(gameItemRate) QJF(bonusItemTypes) QJF(ImagePath))
