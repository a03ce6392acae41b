#pragma once
// Loot-box definitions: prices, four reward tiers with their odds and pity
// bonuses, and the per-tier reward lists; the tier roll and the pick.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/BonusItems.h"
#include "data/GameEnums.h"
#include "data/LootBoxDBModel.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

class TreasureItemModel {
public:
    int numb{};
    float dropRate{};
    std::shared_ptr<BonusItems> items = std::make_shared<BonusItems>();
    GameItemsType itemRates{GameItemsType::Common};

    void CopyFromOther(const TreasureItemModel& other) {
        numb = other.numb;
        dropRate = other.dropRate;
        if (!items) items = std::make_shared<BonusItems>();
        if (other.items) items->CopyDataFromOther(*other.items);
        itemRates = other.itemRates;
    }
};

class TreaSureModel {
public:
    enum class TreasureType { Wooden = 0, Silver = 1, Gold = 2, Platium = 3, Diamond = 4 };

    int id{};
    std::string name;
    std::string description;
    int x1Coin{}, x1Gem{}, x10Coin{}, x10Gem{};
    int raidTicketNormal{}, raidTicketRateNormal{}, raidTicketMedium{}, raidTicketRateMedium{}, raidTicketHard{},
        raidTicketRateHard{}, raidTicketSuperHard{}, raidTicketRateSuperHard{};
    float normalRare{}, mediumRare{}, hardRare{}, superHardRate{};
    float maxMediumRare{}, MaxHardRare{}, MaxsuperHardRate{};
    float increaseMediumRare{}, increaseHardRare{}, increasesuperHardRate{};
    std::vector<TreasureItemModel> listItemsNormal;
    std::vector<TreasureItemModel> listItemsMedium;
    std::vector<TreasureItemModel> listItemsHard;
    std::vector<TreasureItemModel> listItemsSuperHard;
    TreasureType treasureType{TreasureType::Wooden};
    // Not in the asset: the box's counter row, set by the roll.
    std::shared_ptr<LootBoxDBModel> _lootBoxDBModel;

    // Opens one box: rolls the tier, then picks from that tier's list.
    std::shared_ptr<TreasureItemModel> GetItemLootBox();
    // The tier roll 1 to 4, with the counter update and save.
    int GetRandomItem();
    // The pick by drop rate (a copy of the entry); a miss gives
    // `numbRaidTicket` raid tickets.
    static std::shared_ptr<TreasureItemModel> GetItemTreasure(const std::vector<TreasureItemModel>& listItem,
                                                              int numbRaidTicket);
    // The scripted tutorial opening: ally hero 1.
    static std::shared_ptr<TreasureItemModel> GetItemLootBoxTutorial();
};

class ListTreaSureModelSave {
public:
    std::vector<std::shared_ptr<TreaSureModel>> listTreaSureModel;
};

}  // namespace quorvel::data

QUORVEL_ENUM_NAMES(quorvel::data::TreaSureModel::TreasureType,
                   {"Wooden", quorvel::data::TreaSureModel::TreasureType::Wooden},
                   {"Silver", quorvel::data::TreaSureModel::TreasureType::Silver},
                   {"Gold", quorvel::data::TreaSureModel::TreasureType::Gold},
                   {"Platium", quorvel::data::TreaSureModel::TreasureType::Platium},
                   {"Diamond", quorvel::data::TreaSureModel::TreasureType::Diamond})

QUORVEL_JSON_FIELDS(quorvel::data::TreasureItemModel, QJF(numb) QJF(dropRate) QJF(items) QJF(itemRates))
QUORVEL_JSON_FIELDS(quorvel::data::TreaSureModel,
                    QJF(id) QJF(name) QJF(description) QJF(x1Coin) QJF(x1Gem) QJF(x10Coin) QJF(x10Gem)
                        QJF(raidTicketNormal) QJF(raidTicketRateNormal) QJF(raidTicketMedium) QJF(raidTicketRateMedium)
                            QJF(raidTicketHard) QJF(raidTicketRateHard) QJF(raidTicketSuperHard)
                                QJF(raidTicketRateSuperHard) QJF(normalRare) QJF(mediumRare) QJF(hardRare)
                                    QJF(superHardRate) QJF(maxMediumRare) QJF(MaxHardRare) QJF(MaxsuperHardRate)
                                        QJF(increaseMediumRare) QJF(increaseHardRare) QJF(increasesuperHardRate)
                                            QJF(listItemsNormal) QJF(listItemsMedium) QJF(listItemsHard)
                                                QJF(listItemsSuperHard) QJF(treasureType))
QUORVEL_JSON_FIELDS(quorvel::data::ListTreaSureModelSave, QJF(listTreaSureModel))
