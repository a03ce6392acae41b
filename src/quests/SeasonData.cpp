/*
 * Decides whether the configured season runs, which tier a number of points has reached and which
 * rewards are taken. The definitions are read from JSON on first use; the player's record is a
 * database row mirrored in memory, with its two claimed lists also parsed into id vectors. GetData
 * settles the running state and loads the record; claims and points then change memory only, until
 * UpdateEventData writes the row. The collect counts live apart from that record, in the property
 * store, and roll over by date.
 */
#include "quests/SeasonData.h"

#include <algorithm>

#include "data/EventCollectDBAsset.h"
#include "data/FileUtils.h"
#include "data/GamePropertiesManager.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "quests/EventQuests.h"
#include "shell/GameSession.h"
#include "shell/GameTimeManager.h"

namespace quorvel::quests {

using Type = data::BonusItems::BonusItemType;

namespace {

engine::DateTime Now() { return shell::GameTimeManager::GetInstance()->_timeNow; }

engine::DateTime Parse(const std::string& text) {
    engine::DateTime out;
    shell::GameTimeManager::GetInstance()->ParseDateTime(text, out);
    return out;
}

// Splits a claimed list at its underscores and skips empty pieces: "1_2__5" gives 1, 2 and 5. A
// missing or empty text gives no ids.
std::vector<int> Ids(const std::optional<std::string>& text) {
    std::vector<int> ids;
    if (!text || text->empty()) return ids;
    size_t start = 0;
    while (start <= text->size()) {
        size_t end = text->find('_', start);
        if (end == std::string::npos) end = text->size();
        if (end > start) ids.push_back(data::EventCollectDBAsset::ParseInt(text->substr(start, end - start)));
        start = end + 1;
    }
    return ids;
}

}  // namespace

// --- Definitions -------------------------------------------------------------------------

int LevelBonusItemModel::Amount() const {
    return bonusItemTypes == Type::Coins || bonusItemTypes == Type::Gem ? bonusValue : numbBonus;
}

data::BonusItems LevelBonusItemModel::ToBonusItems() const {
    data::BonusItems item;
    item.CopyDataFromOther(bonusItemTypes, id, bonusValue, numbBonus);
    return item;
}

engine::DateTime BattlePassSeasonModel::StartDate() const { return Parse(startDate); }
engine::DateTime BattlePassSeasonModel::EndDate() const { return Parse(endDate); }
// Together with IsEndEvent this makes both limits inclusive: the exact start and the exact end
// still count as inside the season.
bool BattlePassSeasonModel::IsStartEvent() const { return Now() >= StartDate(); }
bool BattlePassSeasonModel::IsEndEvent() const { return Now() > EndDate(); }

int64_t BattlePassSeasonModel::GetWaitTime() const {
    // One reading of the clock serves both the test and the subtraction, so the wait can't turn
    // negative in between.
    const engine::DateTime now = Now(), start = StartDate();
    return now < start ? start.TicksSince(now) / engine::DateTime::kTicksPerSecond : 0;
}

int64_t BattlePassSeasonModel::SecondsToEnd() const {
    return EndDate().TicksSince(Now()) / engine::DateTime::kTicksPerSecond;
}

// The tiers must be listed by rising battlePoint, since the scan stops at the first one not
// passed. Reaching a tier's points exactly is not enough: with tiers at 0, 100 and 250, 100 points
// give the tier at 0 and 101 points the tier at 100.
BattlePassAssetModel BattlePassSeasonModel::getCurrentLevel(int point) const {
    const BattlePassAssetModel* passed = nullptr;
    for (const auto& tier : listBtPassAssetModels) {
        if (tier.battlePoint >= point) break;
        passed = &tier;
    }
    return passed ? *passed : BattlePassAssetModel{};
}

BattlePassAssetModel BattlePassSeasonModel::getNextLevel(int point) const {
    const BattlePassAssetModel* last = nullptr;
    for (const auto& tier : listBtPassAssetModels)
        if (tier.battlePoint < point) last = &tier;
    // The next tier is found by id, not by position: after tier 3 it looks for id 4, and with none
    // passed for id 1. When no id matches, the last tier in the list is returned, so the result is
    // empty only for a season without tiers.
    const int next = last ? last->id + 1 : 1;
    for (const auto& tier : listBtPassAssetModels)
        if (tier.id == next) return tier;
    return listBtPassAssetModels.empty() ? BattlePassAssetModel{} : listBtPassAssetModels.back();
}

// The pointer leads into the vector, so don't keep it across a change of the list. An unknown id
// gives null.
const BattlePassSeasonModel* BattlePassAssetData::GetBattlePassSeasonWithID(int id) const {
    for (const auto& season : listBattlePassSeasonModel)
        if (season.id == id) return &season;
    return nullptr;
}

// --- The manager ---------------------------------------------------------------------------

EventDataManager* EventDataManager::GetInstance() {
    // The manager is kept in the current game session. If the definitions fail to load, the error
    // is logged and the manager is stored all the same, without seasons, so users of Season() must
    // expect null.
    if (auto* found = shell::GameSession::Current().Find<EventDataManager>()) return found;
    auto manager = std::make_shared<EventDataManager>();
    try {
        manager->_battlePassAssetData = data::FileUtils::LoadJsonFile<BattlePassAssetData>(kAssetPath);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Season: ") + e.what());
    }
    if (!manager->Season())
        engine::Log::Error("Season: the seasons' data holds no season " + std::to_string(manager->eventId));
    return shell::GameSession::Current().Set(manager);
}

void EventDataManager::GetData() {
    const BattlePassSeasonModel* season = Season();
    startsAt_ = -1;
    if (season && season->IsInEvent()) {
        hasEvent = true;
    } else {
        hasEvent = false;
        // A future start is turned into a point on the real-time clock, so HasEvent can compare
        // numbers without parsing dates again: 100 s into the run with 50 s to wait, startsAt_
        // becomes 150. A value of -1 means no start is awaited.
        if (season && season->GetWaitTime() > 0)
            startsAt_ = engine::Time::realtimeSinceStartup() + static_cast<double>(season->GetWaitTime());
    }
    GetEventData();
    engine::Log::Info(std::string("Season ") + std::to_string(eventId) + (hasEvent ? ": running" : ": not running"));
}

bool EventDataManager::HasEvent() {
    if (!hasEvent && startsAt_ >= 0 && engine::Time::realtimeSinceStartup() >= startsAt_) {
        // Clearing the start time makes this switch, and the reload of the record, happen once per
        // wait. Nothing here turns hasEvent off again; GetData decides that from the dates.
        startsAt_ = -1;
        hasEvent = true;
        GetEventData();
    }
    return hasEvent;
}

std::shared_ptr<data::Event1YearDBModel> EventDataManager::NewRecord() {
    auto row = std::make_shared<data::Event1YearDBModel>();
    row->id = eventId;
    row->goldenPassGift = "";
    row->freeGift = "";
    if (ds) ds->Insert(*row);
    return row;
}

void EventDataManager::GetEventData() {
    if (auto* store = data::PlayerManager::GetInstance()) ds = store->ds;
    // Without a data service the record is left as it was, possibly null, which is why the methods
    // below test it before use.
    if (!ds) return;
    std::vector<data::Event1YearDBModel> rows = ds->GetAll<data::Event1YearDBModel>();
    if (!rows.empty()) {
        // The first row tells which season the stored record belongs to. If it is another one, all
        // rows are dropped, a fresh one is inserted and the event quests are reset, so points and
        // claims don't carry over.
        if (rows.front().id != eventId) {
            engine::Log::Info("Season: a record of season " + std::to_string(rows.front().id) +
                              " gives way to season " + std::to_string(eventId));
            ds->DeleteAll<data::Event1YearDBModel>();
            event1YearDBModel = NewRecord();
            EventQuestManager::GetInstance()->ResetQuest();
        } else {
            event1YearDBModel = std::make_shared<data::Event1YearDBModel>(rows.front());
        }
    } else {
        event1YearDBModel = NewRecord();
    }
    if (!event1YearDBModel->goldenPassGift) event1YearDBModel->goldenPassGift = "";
    if (!event1YearDBModel->freeGift) event1YearDBModel->freeGift = "";
    listGoldePassOpen = Ids(event1YearDBModel->goldenPassGift);
    listFreePassOpen = Ids(event1YearDBModel->freeGift);
}

std::shared_ptr<data::Event1YearDBModel> EventDataManager::GetEventDataMode() {
    if (!event1YearDBModel) GetEventData();
    auto& prefs = engine::Preferences::Shared();
    // The flag is used up by the first call that has a record: today's candy goes to 0 and the
    // flag is cleared, so later calls keep the new count. Without a record the flag stays set for
    // a later call.
    if (event1YearDBModel && prefs.GetInt(kLunarNewDayKey) == 1) {
        event1YearDBModel->todayCandy = 0;
        prefs.SetInt(kLunarNewDayKey, 0);
        prefs.Save();
        UpdateEventData();
    }
    return event1YearDBModel;
}

void EventDataManager::UpdateEventData() {
    // Call this after ClaimItem, AddEventPoint or SetEventPoint, or the change is not stored.
    if (ds && event1YearDBModel) ds->Update(*event1YearDBModel);
}

void EventDataManager::ClaimItem(const BattlePassAssetModel& tier, bool isGoldenPass) {
    if (!event1YearDBModel) return;
    // The vector and the text are two forms of one list and must change together: the checks read
    // the vector, the row stores the text. Claiming tier 3 turns "1_2" into "1_2_3". No rewards
    // are granted here and an id already listed is added again, so check the tier first.
    auto& list = isGoldenPass ? listGoldePassOpen : listFreePassOpen;
    auto& text = isGoldenPass ? event1YearDBModel->goldenPassGift : event1YearDBModel->freeGift;
    list.push_back(tier.id);
    const std::string id = std::to_string(tier.id);
    text = !text || text->empty() ? id : *text + "_" + id;
}

bool EventDataManager::CheckOpenFreeGift(int giftID) const {
    return std::find(listFreePassOpen.begin(), listFreePassOpen.end(), giftID) != listFreePassOpen.end();
}

bool EventDataManager::CheckOpenGoldenGift(int giftID) const {
    return std::find(listGoldePassOpen.begin(), listGoldePassOpen.end(), giftID) != listGoldePassOpen.end();
}

bool EventDataManager::CheckCanOpenGift(int giftID) const {
    // Looks at tiers 1 to giftID + 1, so giftID 2 covers tiers 1, 2 and 3, and one unclaimed tier
    // is enough. The free track comes first because it needs no pass.
    for (int id = 1; id <= giftID + 1; ++id)
        if (!CheckOpenFreeGift(id)) return true;
    // The golden track is open with the pass itself (pack 4002) as with a pass level.
    if (!event1YearDBModel || (event1YearDBModel->vipLevel <= 0 && event1YearDBModel->battlePass <= 0)) return false;
    for (int id = 1; id <= giftID + 1; ++id)
        if (!CheckOpenGoldenGift(id)) return true;
    return false;
}

void EventDataManager::AddEventPoint(int point) {
    if (!event1YearDBModel) return;
    event1YearDBModel->eventPoint = data::PlayerDataModel::ClampedSum(event1YearDBModel->eventPoint, point);
    engine::Log::Info("AddEventPoint:" + std::to_string(point));
}

void EventDataManager::SetEventPoint(int point) {
    if (!event1YearDBModel) return;
    event1YearDBModel->eventPoint = point;
    engine::Log::Info("SetEventPoint:" + std::to_string(point));
}

// --- Collect counts --------------------------------------------------------------------------

namespace {

std::string TodayKey(int eventId) { return "event.collect." + std::to_string(eventId) + ".todaydate"; }

std::string TodayText() { return engine::WallClock::Today().Format(engine::DateTime::kFormatDate); }

// Today's count starts again when its day is not today.
void StartNewDay(int eventId) {
    auto* props = data::GamePropertiesManager::GetInstance();
    const std::string today = TodayText();
    const auto stamped = props->GetValue(TodayKey(eventId), std::nullopt);
    if (stamped && *stamped == today) return;
    // The count is zeroed before the date is stamped: if the work stops between the two, the next
    // call resets again instead of taking the old count for today's. A missing stamp also counts
    // as a new day.
    data::EventCollectDBAsset::SetEventTodayValue(0, eventId);
    data::GamePropertyDB row;
    row.pKey = TodayKey(eventId);
    row.pValue = today;
    props->SetData(row);
}

}  // namespace

int SeasonCollectCounts::Today(int eventId) {
    // Even a read can write to the store, as the first call on a new day resets the count.
    StartNewDay(eventId);
    return data::EventCollectDBAsset::GetEventTodayValue(eventId);
}

int SeasonCollectCounts::Total(int eventId) { return data::EventCollectDBAsset::GetEventValue(eventId); }

void SeasonCollectCounts::Add(int eventId, int points) {
    // Must come before the sum, or the first points of a day would be added to the previous day's
    // count. The total is not touched by the reset.
    StartNewDay(eventId);
    data::EventCollectDBAsset::SetEventTodayValue(
        data::PlayerDataModel::ClampedSum(data::EventCollectDBAsset::GetEventTodayValue(eventId), points), eventId);
    data::EventCollectDBAsset::SetEventValue(
        data::PlayerDataModel::ClampedSum(data::EventCollectDBAsset::GetEventValue(eventId), points), eventId);
}

}  // namespace quorvel::quests
