#pragma once
// The day's daily events: a few events drawn each new day, each a group of
// tasks that count today's progress (time online, levels won, hard levels
// won, enemies and bosses killed) and carry one prize drawn by rarity from
// the prize table. The tasks live in the save's EventDBModel table and in
// memory, by type. The prize table also serves the boss-hunter victory.
//
// The launch creates the manager (it reads both assets then); the event
// button runs CheckDailyEvent, which rolls after the new-day reset, rebuilds
// the lists after a start, or refreshes the progress.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataService.h"
#include "data/EventDBModel.h"
#include "data/PlayerDataModel.h"
#include "quests/DailyEventModels.h"
#include "shell/GameSession.h"

namespace quorvel::quests {

class DailyEventManager {
public:
    // 1: the next check rolls new events (set by the new-day reset).
    static constexpr const char* kDailyEventKey = "DailyEvent";

    // The player store's connection (borrowed).
    std::shared_ptr<data::DataService> ds;
    ListDailyEventModel _listDailyEvent;
    ListPrizeDetailModel listPrizeDetail;
    // The day's tasks in roll order, and the same tasks by type.
    std::vector<std::shared_ptr<DailyEventModel>> listDailyEventModel;
    std::vector<std::shared_ptr<DailyEventModel>> listDailyEventTime;
    std::vector<std::shared_ptr<DailyEventModel>> listDailyEventLevelPass;
    std::vector<std::shared_ptr<DailyEventModel>> listDailyLevelHardPass;
    std::vector<std::shared_ptr<DailyEventModel>> listDailyEventKillEnemy;
    std::vector<std::shared_ptr<DailyEventModel>> listDailyEventKillBoss;
    // How often each prize id came up in the current roll.
    std::map<int, int> dictPrizeCount;
    // Tasks finished and not claimed.
    int totalNotifi = 0;

    // Created on first use: reads the two assets and takes the player
    // store's connection. An asset that is missing or does not read leaves
    // its list empty (logged).
    static DailyEventManager* GetInstance();

    void CheckDailyEvent();
    // Exactly one row with the id -> update, else insert. A failure is
    // logged; the row then stays unsaved.
    void SaveEventDBModel(const data::EventDBModel& row);

    std::shared_ptr<EventPrizeModel> GetPrizeNewEvent(const EventTypeModel& task);
    // The boss-hunter victory's draw: never coins or gems unless ten redraws
    // keep finding them; none when the draw lies above the percents' sum.
    std::shared_ptr<EventPrizeModel> GetEventPrizeWithPercent(float commonPrizeRate, float rareRate, float epicRate,
                                                              float legendaryRate);
    const EventModel* GetEventWithID(int idEvent) const;
    std::shared_ptr<EventPrizeModel> GetPrizeWithID(int idPrize) const;
    static const EventTypeModel* GetEventTypeWithID(int idEvent, const EventModel* event);

    // The manager's list for a task type; null for another value.
    std::vector<std::shared_ptr<DailyEventModel>>* ListOfType(DailyEventType type);

    // --- Claiming a finished task ----------------------------------------------
    // 1 for a profile whose VIP level is 1, else 2.
    static int VipFactor(const data::PlayerDataModel& profile);
    // The amount a prize pays before the VIP factor.
    static int PrizeAmount(const EventPrizeModel& prize, const data::PlayerDataModel& profile);
    // The box an item prize opens.
    static std::shared_ptr<data::TreaSureModel> CreateTreasureBoxPrize(const EventPrizeModel& prize);
    // Grants the prize of a finished task and closes it (status 2, saved,
    // one claimable less). False, with nothing changed, for a task that is
    // not finished, or when the grant failed (logged; the task stays
    // claimable).
    bool ClaimEvent(DailyEventModel& task);

private:
    void Roll();
    void Reload();
    void AddToTypeList(const std::shared_ptr<DailyEventModel>& task);
    void ClearLists();
    // The rarity a draw v in [0, 1] picks from four percents; none above their sum.
    static std::optional<data::GameItemsType> RarityOf(float v, float common, float rare, float epic, float legendary);
    void Grant(DailyEventModel& task);
};

}  // namespace quorvel::quests
