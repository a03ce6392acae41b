/*
 * Draws the day's tasks and their prizes, measures them against today's counters and pays out the
 * finished ones. CheckDailyEvent is the way in: by the stored flag and the in-memory list it goes
 * to Roll, to Reload, or refreshes the tasks through CheckEvent. The main list and the lists by
 * type share the same task objects, and SaveEventDBModel writes a task's row when it is rolled,
 * finishes or is claimed. ClaimEvent passes a finished task to Grant and then closes it. Tasks
 * hold raw pointers into the definitions GetInstance loaded, so those definitions must stay in
 * place while tasks exist.
 */
#include "quests/DailyEventManager.h"
#include "shell/GameSession.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/FileUtils.h"
#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "data/PlayerManager.h"
#include "data/QuestHelper.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "quests/QuestsServices.h"
#include "shell/IPlayerPanel.h"
#include "shell/ShufferList.h"
#include "shell/SoundManager.h"

namespace quorvel::quests {

using data::GameItemsType;

namespace {

// Saturates instead of wrapping: 3000000000 becomes 2147483647. Callers multiply in 64 bits first,
// so the overflow is still visible here.
int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A failed load is logged and yields an empty T, so the manager is still created; Roll then draws
// no events and GetRandomPrize returns null.
template <class T>
T LoadAsset(const std::string* text, const char* name) {
    try {
        return data::FileUtils::LoadJsonFileWithtextAsset<T>(text, name);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Daily events: ") + e.what());
        return T{};
    }
}

// Uses Find, so it does not create the player store. The pointer belongs to the store, and it is
// null when there is no store or no loaded profile.
data::PlayerDataModel* Profile() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store ? store->_playerdata.get() : nullptr;
}

}  // namespace

// --- Models ---------------------------------------------------------------------------

void EventPrizeModel::CopyFromOther(const EventPrizeModel& other) {
    id = other.id;
    name = other.name;
    description = other.description;
    prizeType = other.prizeType;
    minValue = other.minValue;
    maxValue = other.maxValue;
    fixValue = other.fixValue;
    gameItemsType = other.gameItemsType;
    PrizeRare = other.PrizeRare;
    // Appends, while the other fields are overwritten: items already in this prize stay in front
    // of the copied ones.
    listItemsNormal.insert(listItemsNormal.end(), other.listItemsNormal.begin(), other.listItemsNormal.end());
}

// Shares the prize objects with listPrizeModel rather than copying them. A prize whose rarity is
// none of these four goes into no rarity list and can be drawn only from the whole table.
void ListPrizeDetailModel::SortByRarity() {
    for (const auto& prize : listPrizeModel) {
        if (!prize) continue;
        switch (prize->PrizeRare) {
            case GameItemsType::Common: listItemCommon.push_back(prize); break;
            case GameItemsType::Rare: listItemRare.push_back(prize); break;
            case GameItemsType::Epic: listItemEpic.push_back(prize); break;
            case GameItemsType::Legendary: listItemLegendary.push_back(prize); break;
        }
    }
}

const std::vector<std::shared_ptr<EventPrizeModel>>& ListPrizeDetailModel::ListOf(GameItemsType rarity) const {
    switch (rarity) {
        case GameItemsType::Common: return listItemCommon;
        case GameItemsType::Rare: return listItemRare;
        case GameItemsType::Epic: return listItemEpic;
        case GameItemsType::Legendary: return listItemLegendary;
    }
    // Reached for a rarity outside the four cases; the whole table stands in for it.
    return listPrizeModel;
}

std::shared_ptr<EventPrizeModel> ListPrizeDetailModel::GetRandomPrize(GameItemsType rarity, engine::Random& rng) {
    if (listItemCommon.empty()) SortByRarity();
    const auto* list = &ListOf(rarity);
    // A rarity the table has no prize of draws from the whole table.
    if (list->empty()) list = &listPrizeModel;
    if (list->empty()) return nullptr;
    // The upper bound is left out, so with 4 prizes the index runs from 0 to 3. The empty check
    // above must come first, since a list of size 0 has no valid index.
    return (*list)[static_cast<size_t>(rng.Range(0, static_cast<int>(list->size())))];
}

// Picks the counter that belongs to the task's type. Without a stats model the progress stays as
// it was, and an unknown type matches no case and changes nothing.
void DailyEventModel::CheckEvent() {
    if (!eventDBModel) return;
    data::GameStatsDBModel* stats = nullptr;
    switch (Type()) {
        case DailyEventType::Time: CheckEventTime(); return;
        case DailyEventType::LevelPass:
            if ((stats = data::QuestHelper::GameStageDBModel())) CheckEventCounter(stats->todayLevelPass);
            return;
        case DailyEventType::HardLevelPass:
            if ((stats = data::QuestHelper::GameStageDBModel())) CheckEventCounter(stats->todayLevelHardPass);
            return;
        case DailyEventType::KillEnemy:
            if ((stats = data::QuestHelper::GameStageDBModel())) CheckEventCounter(stats->todayenemyKill);
            return;
        case DailyEventType::KillBoss:
            if ((stats = data::QuestHelper::GameStageDBModel())) CheckEventCounter(stats->todayBossKill);
            return;
    }
}

void DailyEventModel::CheckEventTime() { CheckEventCounter(QuestsServices::Get().timeOnline()); }

// The progress is overwritten with the day's total, not added to, so repeated checks do no harm.
// The status moves only from in progress to finished, so a claimed task cannot reopen. With a
// target of 5, a value of 4 only updates the progress; 5 finishes the task and saves the row.
void DailyEventModel::CheckEventCounter(int value) {
    if (!eventDBModel) return;
    eventDBModel->currentValue = value;
    if (eventDBModel->eventStatus == kEventInProgress && value >= eventDBModel->eventValue) {
        eventDBModel->eventStatus = kEventFinished;
        // Only the change to finished is written here. Plain progress stays in memory, because the
        // next check takes it from the counters again.
        if (auto* manager = shell::GameSession::Current().Find<DailyEventManager>())
            manager->SaveEventDBModel(*eventDBModel);
    }
}

// --- The manager ----------------------------------------------------------------------

DailyEventManager* DailyEventManager::GetInstance() {
    // The session holds the one instance and shares its ownership; callers get a borrowed pointer.
    if (auto* found = shell::GameSession::Current().Find<DailyEventManager>()) return found;
    auto manager = std::make_shared<DailyEventManager>();
    const data::GameTextAssets* assets = data::GameTextAssets::GetInstance();
    manager->_listDailyEvent = LoadAsset<ListDailyEventModel>(assets ? assets->GetDailyEvent() : nullptr, "dailyEvent");
    manager->listPrizeDetail =
        LoadAsset<ListPrizeDetailModel>(assets ? assets->GetListEventPrize() : nullptr, "eventPrize");
    // May leave ds null when there is no player store yet; Roll and Reload try again before they
    // use it.
    if (auto* store = data::PlayerManager::GetInstance()) manager->ds = store->ds;
    shell::GameSession::Current().Set(manager);
    engine::Log::Info("Daily events: " + std::to_string(manager->_listDailyEvent.listDailyEventModel.size()) +
                      " events, " + std::to_string(manager->listPrizeDetail.listPrizeModel.size()) + " prizes");
    return manager.get();
}

void DailyEventManager::ClearLists() {
    listDailyEventModel.clear();
    listDailyEventTime.clear();
    listDailyEventLevelPass.clear();
    listDailyLevelHardPass.clear();
    listDailyEventKillEnemy.clear();
    listDailyEventKillBoss.clear();
}

std::vector<std::shared_ptr<DailyEventModel>>* DailyEventManager::ListOfType(DailyEventType type) {
    switch (type) {
        case DailyEventType::Time: return &listDailyEventTime;
        case DailyEventType::LevelPass: return &listDailyEventLevelPass;
        case DailyEventType::HardLevelPass: return &listDailyLevelHardPass;
        case DailyEventType::KillEnemy: return &listDailyEventKillEnemy;
        case DailyEventType::KillBoss: return &listDailyEventKillBoss;
    }
    // Possible because the type is cast from a stored integer, and a task without a row has type
    // -1. AddToTypeList then leaves such a task in the main list alone.
    return nullptr;
}

void DailyEventManager::AddToTypeList(const std::shared_ptr<DailyEventModel>& task) {
    if (auto* list = ListOfType(task->Type())) list->push_back(task);
}

// The flag is tested before the list, so a new day replaces tasks still in memory. A fresh roll is
// not measured here; its tasks get their first progress on the next call.
void DailyEventManager::CheckDailyEvent() {
    auto& prefs = engine::Preferences::Shared();
    if (prefs.GetInt(kDailyEventKey) == 1) {
        Roll();
    } else if (listDailyEventModel.empty()) {
        Reload();
    } else {
        // Counted anew on each refresh, since CheckEvent may just have finished a task and claimed
        // ones must not count.
        totalNotifi = 0;
        for (const auto& task : listDailyEventModel) {
            task->CheckEvent();
            if (task->Status() == kEventFinished) ++totalNotifi;
        }
    }
}

void DailyEventManager::Roll() {
    auto& prefs = engine::Preferences::Shared();
    dictPrizeCount.clear();
    prefs.SetInt(kDailyEventKey, 0);
    prefs.Save();
    totalNotifi = 0;
    if (!ds)
        if (auto* store = data::PlayerManager::GetInstance()) ds = store->ds;
    // Row ids start at 1 again in each roll. Old rows left in the table would share ids with the
    // new ones, and SaveEventDBModel matches by id.
    if (ds) ds->DeleteAll<data::EventDBModel>();
    ClearLists();

    engine::Random& rng = engine::Random::Shared();
    // The number of events, not of tasks: 3 or 4 from Monday to Friday, 5 at the weekend by local
    // time. Each event then brings in all of its tasks.
    int days = rng.RangeInclusive(3, 4);
    const engine::DayOfWeek weekday = engine::WallClock::LocalNow().DayOfWeek();
    if (weekday == engine::DayOfWeek::Saturday || weekday == engine::DayOfWeek::Sunday) days = 5;
    auto& events = _listDailyEvent.listDailyEventModel;
    // Reorders the loaded definitions themselves, so a position in this list means nothing later;
    // Reload finds events by id. The first n after the shuffle are the day's draw, which also
    // keeps an event from being picked twice.
    shell::ShufferList::ShuffleMe(events, rng);
    const size_t n = std::min(static_cast<size_t>(days), events.size());

    // Runs on across events, so every row of the roll has its own id. If the first event has 3
    // tasks, the second one's rows start at 4.
    int h = 1;
    for (size_t e = 0; e < n; ++e) {
        const EventModel& event = events[e];
        for (const EventTypeModel& def : event.listEventType) {
            std::shared_ptr<EventPrizeModel> prize = GetPrizeNewEvent(def);
            auto row = std::make_shared<data::EventDBModel>();
            row->id = h;
            row->eventType = static_cast<int>(def.eventType);
            row->eventMainId = event.id;
            row->eventChildId = def.id;
            row->eventValue = def.RequestValue1;
            // A task without a prize stores 0, and Reload looks that id up in the prize table like
            // any other.
            row->eventPrize = prize ? prize->id : 0;
            auto task = std::make_shared<DailyEventModel>();
            // The third row of the roll, for event 7, gets 3 + 70 = 73. Reload uses the same
            // formula, so a task keeps its id after a restart.
            task->id = h + event.id * 10;
            task->name = event.name;
            task->description = event.description;
            task->eventDBModel = row;
            task->eventPrizeModel = prize;
            // Points into the event's own task vector. Changing the size of that vector, or
            // reloading the definitions, would leave the pointer dangling.
            task->eventTypeModel = &def;
            listDailyEventModel.push_back(task);
            AddToTypeList(task);
            SaveEventDBModel(*row);
            ++h;
        }
    }
    engine::Log::Info("Daily events rolled: " + std::to_string(n) + " events, " + std::to_string(h - 1) + " tasks");
}

// Appends without clearing, which relies on CheckDailyEvent calling it only while the main list is
// empty.
void DailyEventManager::Reload() {
    dictPrizeCount.clear();
    totalNotifi = 0;
    if (!ds)
        if (auto* store = data::PlayerManager::GetInstance()) ds = store->ds;
    std::vector<data::EventDBModel> rows = ds ? ds->GetAll<data::EventDBModel>() : std::vector<data::EventDBModel>{};
    for (auto& stored : rows) {
        // Null when the definitions no longer hold the event. The task is still rebuilt from its
        // row, with no name and no definition, and can be measured and claimed, since both work
        // from the row and the prize.
        const EventModel* event = GetEventWithID(stored.eventMainId);
        auto task = std::make_shared<DailyEventModel>();
        task->id = stored.id + stored.eventMainId * 10;
        if (event) {
            task->name = event->name;
            task->description = event->description;
        }
        task->eventDBModel = std::make_shared<data::EventDBModel>(stored);
        task->eventPrizeModel = GetPrizeWithID(stored.eventPrize);
        task->eventTypeModel = GetEventTypeWithID(stored.eventChildId, event);
        listDailyEventModel.push_back(task);
        // Can finish the task and save its row in the middle of the loop; rows is a separate copy
        // of the table, so the iteration is not disturbed.
        task->CheckEvent();
        AddToTypeList(task);
        if (task->Status() == kEventFinished) ++totalNotifi;
    }
    // Nothing stored, or no store at all: the flag is set and the check runs again, which now goes
    // to Roll. Roll clears the flag and does not call back, so this recurses one level only.
    // Without a store the rolled tasks live in memory alone.
    if (rows.empty()) {
        auto& prefs = engine::Preferences::Shared();
        prefs.SetInt(kDailyEventKey, 1);
        prefs.Save();
        CheckDailyEvent();
    }
}

void DailyEventManager::SaveEventDBModel(const data::EventDBModel& row) {
    if (!ds) return;
    try {
        auto& conn = ds->Conn();
        int matches = 0;
        for (const auto& stored : conn.GetAll<data::EventDBModel>())
            if (stored.id == row.id) ++matches;
        // The connection works on a copy, so the task's own row stays as the caller left it.
        data::EventDBModel copy = row;
        if (matches == 1)
            conn.Update(copy);
        else
            conn.Insert(copy);
    } catch (const std::exception& e) {
        engine::Log::Error("Daily events: the task " + std::to_string(row.id) + " was not saved: " + e.what());
    }
}

// Walks up the running sum of the percents, with each bound included. For 60, 25, 10 and 4 the
// bounds are 0.60, 0.85, 0.95 and 0.99: 0.70 gives Rare, and 0.995 gives none.
std::optional<GameItemsType> DailyEventManager::RarityOf(float v, float common, float rare, float epic,
                                                         float legendary) {
    float sum = common;
    if (v <= sum / 100) return GameItemsType::Common;
    sum += rare;
    if (v <= sum / 100) return GameItemsType::Rare;
    sum += epic;
    if (v <= sum / 100) return GameItemsType::Epic;
    sum += legendary;
    if (v <= sum / 100) return GameItemsType::Legendary;
    return std::nullopt;
}

// Draws a rarity from the task's percents, then a prize of that rarity, avoiding prizes already
// drawn in this roll. The rarity stays fixed through the redraws, so they do not shift the task's
// odds between rarities.
std::shared_ptr<EventPrizeModel> DailyEventManager::GetPrizeNewEvent(const EventTypeModel& task) {
    engine::Random& rng = engine::Random::Shared();
    const float v = rng.Value();
    const auto rarity =
        RarityOf(v, task.commonPrizeRate, task.rarePrizeRate, task.epicPrizeRate, task.legendDaryPrizeRate);
    // A draw above the percents' sum falls back to Common, without the repeat check and without
    // being counted.
    if (!rarity) return listPrizeDetail.GetRandomPrize(GameItemsType::Common, rng);
    // Returns the count including this draw, so 1 means the prize is new to the roll. A null prize
    // gives 0, which ends the redraws.
    auto count = [this](const std::shared_ptr<EventPrizeModel>& p) { return p ? ++dictPrizeCount[p->id] : 0; };
    std::shared_ptr<EventPrizeModel> prize = listPrizeDetail.GetRandomPrize(*rarity, rng);
    int drawn = count(prize);
    // If prize 12 was drawn for an earlier task, drawing it again counts 2 and is rejected; prize
    // 15 at count 1 is kept. Rejected draws are counted too. The limit is needed because a rarity
    // with a single prize would repeat forever; after ten redraws the last prize stands, repeat or
    // not.
    for (int redraw = 0; drawn >= 2 && redraw < 10; ++redraw) {
        prize = listPrizeDetail.GetRandomPrize(*rarity, rng);
        drawn = count(prize);
    }
    return prize;
}

std::shared_ptr<EventPrizeModel> DailyEventManager::GetEventPrizeWithPercent(float common, float rare, float epic,
                                                                             float legendary) {
    engine::Random& rng = engine::Random::Shared();
    const auto rarity = RarityOf(rng.Value(), common, rare, epic, legendary);
    // Here a draw above the sum means no prize, unlike GetPrizeNewEvent, which falls back to
    // Common. This draw also leaves dictPrizeCount alone.
    if (!rarity) return nullptr;
    std::shared_ptr<EventPrizeModel> prize = listPrizeDetail.GetRandomPrize(*rarity, rng);
    auto currency = [](const std::shared_ptr<EventPrizeModel>& p) {
        return p && (p->prizeType == EventPrizeType::coins || p->prizeType == EventPrizeType::gem);
    };
    for (int redraw = 0; currency(prize) && redraw < 10; ++redraw) prize = listPrizeDetail.GetRandomPrize(*rarity, rng);
    return prize;
}

// Returns a pointer into the loaded list, owned by the manager; the first match wins.
const EventModel* DailyEventManager::GetEventWithID(int idEvent) const {
    for (const EventModel& e : _listDailyEvent.listDailyEventModel)
        if (e.id == idEvent) return &e;
    return nullptr;
}

std::shared_ptr<EventPrizeModel> DailyEventManager::GetPrizeWithID(int idPrize) const {
    for (const auto& p : listPrizeDetail.listPrizeModel)
        if (p && p->id == idPrize) return p;
    return nullptr;
}

// Searches one event's tasks only, which is why a row stores both the event id and the task id.
const EventTypeModel* DailyEventManager::GetEventTypeWithID(int idEvent, const EventModel* event) {
    if (!event) return nullptr;
    for (const EventTypeModel& t : event->listEventType)
        if (t.id == idEvent) return &t;
    return nullptr;
}

// --- Claims ---------------------------------------------------------------------------

int DailyEventManager::VipFactor(const data::PlayerDataModel& profile) { return profile.vipLevel == 1 ? 1 : 2; }

int DailyEventManager::PrizeAmount(const EventPrizeModel& prize, const data::PlayerDataModel& profile) {
    // A fixed amount wins over the range and is paid as it stands, without the coin multiplier or
    // rounding.
    if (prize.fixValue > 0) return prize.fixValue;
    const int m = engine::Random::Shared().Range(prize.minValue, prize.maxValue);
    if (prize.prizeType != EventPrizeType::coins) return m;
    // Coins are cut down to whole thousands before the multiplier: a draw of 4700 with a
    // multiplier of 3 gives 4 x 1000 x 3 = 12000. A draw below 1000 gives 0.
    return ClampToInt(static_cast<int64_t>(m / 1000) * 1000 * profile.GetCoinsMultiply());
}

std::shared_ptr<data::TreaSureModel> DailyEventManager::CreateTreasureBoxPrize(const EventPrizeModel& prize) {
    auto box = std::make_shared<data::TreaSureModel>();
    box->normalRare = 100;
    box->listItemsNormal = prize.listItemsNormal;
    const int rare = static_cast<int>(prize.PrizeRare);
    // The range is checked before the cast, so a rarity outside 0 to 3 leaves the box's default
    // type in place.
    if (rare >= 0 && rare <= 3) box->treasureType = static_cast<data::TreaSureModel::TreasureType>(rare);
    box->name = prize.name;
    box->id = prize.id + 100;
    return box;
}

void DailyEventManager::Grant(DailyEventModel& task) {
    const EventPrizeModel* prize = task.eventPrizeModel.get();
    data::PlayerDataModel* profile = Profile();
    if (!prize || !profile) return;
    const int factor = VipFactor(*profile);
    // Multiplied in 64 bits and then clamped: 1500000000 x 2 pays 2147483647 instead of wrapping
    // to a negative amount.
    const int amount = ClampToInt(static_cast<int64_t>(PrizeAmount(*prize, *profile)) * factor);
    const std::string note = factor == 2 ? "Vip X2" : "";
    int coins = 0, gems = 0, tickets = 0;
    switch (prize->prizeType) {
        case EventPrizeType::coins:
            coins = amount;
            profile->IncreaseMoney(coins, data::CurrencyDestination::Others);
            break;
        case EventPrizeType::gem:
            gems = amount;
            profile->IncreaseDiamond(gems, data::CurrencyDestination::Others);
            break;
        case EventPrizeType::raidTicket:
            tickets = amount;
            profile->raidTicket = data::PlayerDataModel::ClampedSum(profile->raidTicket, tickets);
            break;
        case EventPrizeType::allies:
        case EventPrizeType::items:
        case EventPrizeType::material:
        case EventPrizeType::allItem:
            // The box popup takes over with the amount, and the return skips the profile save, the
            // money popup and the sound below, which serve the currency prizes.
            QuestsServices::Get().showPopupLootBoxInfo(CreateTreasureBoxPrize(*prize), amount);
            engine::Log::Info("Daily event prize: " + std::to_string(amount) + " x " + prize->name);
            return;
        default: return;
    }
    // The panel is optional. The profile is saved before the popup opens, so the currency is
    // already stored when the player sees it.
    if (shell::IPlayerPanel* panel = shell::IPlayerPanel::GetInstance()) panel->UpdatePlayerData();
    data::PlayerManager::GetInstance()->SavePlayerData();
    QuestsServices::Get().showPopupAddMoney(coins, gems, 0, tickets, note);
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::CollectReward);
    engine::Log::Info("Daily event prize: " + std::to_string(coins) + " coins, " + std::to_string(gems) + " gems, " +
                      std::to_string(tickets) + " raid tickets");
}

// The status check makes a second claim of the same task return false. The prize is granted before
// the status changes, so an exception from Grant leaves the task finished and open to another
// claim.
bool DailyEventManager::ClaimEvent(DailyEventModel& task) {
    if (!task.eventDBModel || task.eventDBModel->eventStatus != kEventFinished) return false;
    try {
        Grant(task);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Daily event claim failed: ") + e.what());
        return false;
    }
    task.eventDBModel->eventStatus = kEventClaimed;
    SaveEventDBModel(*task.eventDBModel);
    // The floor matters because a task finished by a direct CheckEvent call is not in the count
    // until the next CheckDailyEvent; claiming it first would otherwise bring 0 down to -1.
    totalNotifi = std::max(0, totalNotifi - 1);
    return true;
}

}  // namespace quorvel::quests
