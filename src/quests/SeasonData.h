#pragma once
// The season: a timed event with its own event points, which climb a ladder
// of tiers, each with a free and a golden reward (the battle pass). This
// holds the seasons' definitions (shipped as data), the player's record of
// the configured season, and the manager of both.
#include <memory>
#include <string>
#include <vector>

#include "data/BonusItems.h"
#include "data/DataService.h"
#include "data/Event1YearDBModel.h"
#include "engine/DateTime.h"
#include "engine/JsonMapping.h"
#include "shell/GameSession.h"

namespace quorvel::quests {

class LevelBonusItemModel {
public:
    int id{};          // the reward's item id
    int bonusValue{};  // the amount of coins or gems
    int numbBonus{};   // the amount of anything else
    int itemRank{1};
    data::BonusItems::BonusItemType bonusItemTypes{data::BonusItems::BonusItemType::Coins};

    void CopyFromOther(const LevelBonusItemModel& other) { *this = other; }
    // As a reward record: same type, the id, at least 1 of it.
    data::BonusItems ToBonusItems() const;
    // The amount this reward counts in a merge.
    int Amount() const;
};

class BattlePassAssetModel {
public:
    int id{};  // the tier number, from 1
    int battlePoint{};
    std::vector<LevelBonusItemModel> listFreePassItem;
    std::vector<LevelBonusItemModel> listGoldenPassItem;
};

class BattlePassSeasonModel {
public:
    int id{};
    std::string name;
    std::string des;
    std::string startDate;
    std::string endDate;
    // Templates of the normal and the big collectible.
    std::string objEvent;
    std::string objEventBig;
    std::vector<BattlePassAssetModel> listBtPassAssetModels;

    engine::DateTime StartDate() const;
    engine::DateTime EndDate() const;
    bool IsStartEvent() const;
    bool IsEndEvent() const;
    bool IsInEvent() const { return IsStartEvent() && !IsEndEvent(); }
    // Seconds until the start (0 once started).
    int64_t GetWaitTime() const;
    // Whole seconds from now to the end (negative after it).
    int64_t SecondsToEnd() const;
    // The last tier passed at `point` (an empty tier 0 when none).
    BattlePassAssetModel getCurrentLevel(int point) const;
    // The tier after the last one passed (the last tier when none follows).
    BattlePassAssetModel getNextLevel(int point) const;
};

class BattlePassAssetData {
public:
    std::vector<BattlePassSeasonModel> listBattlePassSeasonModel;
    const BattlePassSeasonModel* GetBattlePassSeasonWithID(int id) const;
};

class EventDataManager {
public:
    static constexpr const char* kAssetPath = "data/BattlePassData";
    // The season this build runs.
    static constexpr int kConfiguredSeason = 1;
    static constexpr const char* kLunarNewDayKey = "LunarNewDay";
    static constexpr int kStatusRunning = 0, kStatusEnded = 1, kStatusClosed = 2;

    bool hasEvent = false;
    int eventId = kConfiguredSeason;
    BattlePassAssetData _battlePassAssetData;
    std::shared_ptr<data::DataService> ds;
    std::shared_ptr<data::Event1YearDBModel> event1YearDBModel;
    std::vector<int> listGoldePassOpen;
    std::vector<int> listFreePassOpen;

    // The manager of the run (reads the seasons' definitions on first use).
    static EventDataManager* GetInstance();

    // The launch's step: whether the season runs, and the record loaded.
    void GetData();
    // True once the season runs; a season that had not started when the
    // launch looked starts when its wait has passed (and its record loads again).
    bool HasEvent();
    const BattlePassSeasonModel* Season() const { return _battlePassAssetData.GetBattlePassSeasonWithID(eventId); }
    std::shared_ptr<data::Event1YearDBModel> GetEventDataMode();
    void UpdateEventData();
    void ClaimItem(const BattlePassAssetModel& tier, bool isGoldenPass);
    bool CheckOpenFreeGift(int giftID) const;
    bool CheckOpenGoldenGift(int giftID) const;
    bool CheckCanOpenGift(int giftID) const;
    // Adds points to the record in memory (the caller saves).
    void AddEventPoint(int point);
    void SetEventPoint(int point);

private:
    void GetEventData();
    std::shared_ptr<data::Event1YearDBModel> NewRecord();
    double startsAt_ = -1;  // real time at which a waiting season starts
};

// The season's collect counts (property store): the total, and today's, which
// starts again at 0 on a new day.
struct SeasonCollectCounts {
    static int Today(int eventId);
    static int Total(int eventId);
    static void Add(int eventId, int points);
};

}  // namespace quorvel::quests

QUORVEL_JSON_FIELDS(quorvel::quests::LevelBonusItemModel,
                    QJF(id) QJF(bonusValue) QJF(numbBonus) QJF(itemRank) QJF(bonusItemTypes))
QUORVEL_JSON_FIELDS(quorvel::quests::BattlePassAssetModel,
                    QJF(id) QJF(battlePoint) QJF(listFreePassItem) QJF(listGoldenPassItem))
QUORVEL_JSON_FIELDS(quorvel::quests::BattlePassSeasonModel,
                    QJF(id) QJF(name) QJF(des) QJF(startDate) QJF(endDate) QJF(objEvent) QJF(objEventBig)
                        QJF(listBtPassAssetModels))
QUORVEL_JSON_FIELDS(quorvel::quests::BattlePassAssetData, QJF(listBattlePassSeasonModel))
