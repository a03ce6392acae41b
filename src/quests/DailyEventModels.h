#pragma once
// The daily events' definitions (the "dailyEvent" asset: events and their
// tasks) and prize table (the "eventPrize" asset), and a task of the day in
// memory.
#include <memory>
#include <string>
#include <vector>

#include "data/EventDBModel.h"
#include "data/GameEnums.h"
#include "data/TreaSureModel.h"
#include "engine/JsonMapping.h"

namespace engine {
class Random;
}  // namespace engine

namespace quorvel::quests {

// What a task counts, all of it today: seconds online, levels won, hard
// levels won, enemies killed, bosses killed.
enum class DailyEventType { Time = 0, LevelPass = 1, HardLevelPass = 2, KillEnemy = 3, KillBoss = 4 };
enum class EventPrizeType { coins = 1, gem = 2, raidTicket = 3, allies = 4, items = 5, material = 6, allItem = 7 };

// A task's status in its row.
inline constexpr int kEventInProgress = 0;
inline constexpr int kEventFinished = 1;
inline constexpr int kEventClaimed = 2;

class EventTypeModel {
public:
    int id{};
    std::string name;
    DailyEventType eventType{DailyEventType::Time};
    int RequestValue1{};
    int RequestValue2{};
    int TargetID{};
    // Percent chances of each prize rarity.
    float commonPrizeRate{};
    float rarePrizeRate{};
    float epicPrizeRate{};
    float legendDaryPrizeRate{};
};

class EventModel {
public:
    int id{};
    std::string name;
    std::string description;
    std::vector<EventTypeModel> listEventType;
};

class ListDailyEventModel {
public:
    std::vector<EventModel> listDailyEventModel;
};

class EventPrizeModel {
public:
    int id{};
    std::string name;
    std::string description;
    // The contents of the box given for the item prizes.
    std::vector<data::TreasureItemModel> listItemsNormal;
    EventPrizeType prizeType{EventPrizeType::coins};
    int minValue{};
    int maxValue{};
    int fixValue{};
    data::GameItemsType gameItemsType{data::GameItemsType::Common};
    data::GameItemsType PrizeRare{data::GameItemsType::Common};

    void CopyFromOther(const EventPrizeModel& other);
    // A box prize (allies, items, material, any item).
    bool IsBoxPrize() const {
        return prizeType == EventPrizeType::allies || prizeType == EventPrizeType::items ||
               prizeType == EventPrizeType::material || prizeType == EventPrizeType::allItem;
    }
};

class ListPrizeDetailModel {
public:
    std::vector<std::shared_ptr<EventPrizeModel>> listPrizeModel;
    // By rarity, filled from listPrizeModel on first use when empty.
    std::vector<std::shared_ptr<EventPrizeModel>> listItemCommon;
    std::vector<std::shared_ptr<EventPrizeModel>> listItemRare;
    std::vector<std::shared_ptr<EventPrizeModel>> listItemEpic;
    std::vector<std::shared_ptr<EventPrizeModel>> listItemLegendary;

    // A prize of that rarity, every entry of its list equally likely (a
    // rarity with no prize draws from the whole table); null only when the
    // table is empty.
    std::shared_ptr<EventPrizeModel> GetRandomPrize(data::GameItemsType rarity, engine::Random& rng);
    const std::vector<std::shared_ptr<EventPrizeModel>>& ListOf(data::GameItemsType rarity) const;

private:
    void SortByRarity();
};

// A task of the day: its row, its prize and its definition.
class DailyEventModel {
public:
    // Row id + event id x 10.
    int id{};
    std::string name;
    std::string description;
    std::shared_ptr<data::EventDBModel> eventDBModel;
    std::shared_ptr<EventPrizeModel> eventPrizeModel;
    const EventTypeModel* eventTypeModel = nullptr;

    DailyEventType Type() const { return static_cast<DailyEventType>(eventDBModel ? eventDBModel->eventType : -1); }
    int Status() const { return eventDBModel ? eventDBModel->eventStatus : kEventInProgress; }

    // Refreshes the progress from today's counters; a task whose amount is
    // reached finishes (and its row is saved).
    void CheckEvent();
    void CheckEventTime();
    void CheckEventCounter(int value);
};

}  // namespace quorvel::quests

QUORVEL_ENUM_NAMES(quorvel::quests::DailyEventType, {"Time", quorvel::quests::DailyEventType::Time},
                   {"LevelPass", quorvel::quests::DailyEventType::LevelPass},
                   {"HardLevelPass", quorvel::quests::DailyEventType::HardLevelPass},
                   {"KillEnemy", quorvel::quests::DailyEventType::KillEnemy},
                   {"KillBoss", quorvel::quests::DailyEventType::KillBoss})
QUORVEL_ENUM_NAMES(quorvel::quests::EventPrizeType, {"coins", quorvel::quests::EventPrizeType::coins},
                   {"gem", quorvel::quests::EventPrizeType::gem},
                   {"raidTicket", quorvel::quests::EventPrizeType::raidTicket},
                   {"allies", quorvel::quests::EventPrizeType::allies},
                   {"items", quorvel::quests::EventPrizeType::items},
                   {"material", quorvel::quests::EventPrizeType::material},
                   {"allItem", quorvel::quests::EventPrizeType::allItem})
QUORVEL_JSON_FIELDS(quorvel::quests::EventTypeModel,
                    QJF(id) QJF(name) QJF(eventType) QJF(RequestValue1) QJF(RequestValue2) QJF(TargetID)
                        QJF(commonPrizeRate) QJF(rarePrizeRate) QJF(epicPrizeRate) QJF(legendDaryPrizeRate))
QUORVEL_JSON_FIELDS(quorvel::quests::EventModel, QJF(id) QJF(name) QJF(description) QJF(listEventType))
QUORVEL_JSON_FIELDS(quorvel::quests::ListDailyEventModel, QJF(listDailyEventModel))
QUORVEL_JSON_FIELDS(quorvel::quests::EventPrizeModel,
                    QJF(id) QJF(name) QJF(description) QJF(listItemsNormal) QJF(prizeType) QJF(minValue) QJF(maxValue)
                        QJF(fixValue) QJF(gameItemsType) QJF(PrizeRare))
QUORVEL_JSON_FIELDS(quorvel::quests::ListPrizeDetailModel,
                    QJF(listPrizeModel) QJF(listItemCommon) QJF(listItemRare) QJF(listItemEpic) QJF(listItemLegendary))
