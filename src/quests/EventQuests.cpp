/*
 * Keeps the player's event quests as rows saved in the player's database, draws the daily set,
 * moves quests on from the game statistics and pays their points into the season record. The
 * manager loads the rows once per session. The popup asks it to refresh them, then binds each row
 * to a cell. Cells share the manager's row objects, so a change made by a claim or a check is seen
 * by both sides. A new-day flag in the preferences drives both the daily draw and the login count,
 * so the draw has to read it before the check clears it.
 */
#include "quests/EventQuests.h"

#include <algorithm>
#include <cmath>

#include "data/FileUtils.h"
#include "data/GamePropertiesManager.h"
#include "data/PlayerManager.h"
#include "data/QuestHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "online/BlockController.h"
#include "quests/QuestsServices.h"
#include "quests/QuestsUi.h"
#include "quests/SeasonData.h"
#include "shell/GameSession.h"
#include "shell/GameTimeManager.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"
#include "shell/SoundManager.h"
#include "shell/TextFormatter.h"
#include "shell/VqHelper.h"

namespace quorvel::quests {

using data::EventQuestDBModel;
using engine::GameObject;
using engine::Ref;

namespace {

// Rows hold the status as a plain int because that is how they are stored; these two helpers keep
// the casts in one place.
int StatusOf(DailyQuestStatus s) { return static_cast<int>(s); }

bool Is(const EventQuestDBModel& row, DailyQuestStatus s) { return row.status == StatusOf(s); }

// The statistic a quest of `type` reads: the lifetime counter for a progress
// quest, today's for a daily one; none for the kinds that read no counter.
std::optional<double> Counter(DailyQuestType type, bool daily) {
    // Without a statistics row there is no counter, and Update then leaves the quest as it was
    // instead of setting it to zero.
    const data::GameStatsDBModel* s = data::QuestHelper::GameStageDBModel();
    if (!s) return std::nullopt;
    switch (type) {
        case DailyQuestType::UpgradeHero: return daily ? s->todayUpgradeHero : s->totalUpgradeHero;
        case DailyQuestType::UpgradeItem: return daily ? s->todayUpgradeItem : s->totalUpgradeItem;
        case DailyQuestType::KillZombie: return daily ? s->todayenemyKill : s->enemyKill;
        case DailyQuestType::KillBoss: return daily ? s->todayBossKill : s->bossKill;
        case DailyQuestType::CompleteStage: return daily ? s->todayLevelPass : s->totalLevelPass;
        case DailyQuestType::IdleKM: return daily ? s->todayIdleKm : s->totalIdleKm;
        case DailyQuestType::CollectWeapon: return daily ? s->todayCollectWeapon : s->totalCollectWeapon;
        case DailyQuestType::StunZombie: return daily ? s->todayStunZombie : s->totalStunZombie;
        case DailyQuestType::SlowZombie: return daily ? s->todaySlowZombie : s->totalSlowZombie;
        case DailyQuestType::CritTime: return daily ? s->todayCritZombie : s->totalCritZombie;
        case DailyQuestType::CollectDrone: return daily ? s->todayCollectDrone : s->totalCollectDrone;
        case DailyQuestType::DmgDeal: return daily ? s->todayDmgDeal : s->totalDmgDeal;
        case DailyQuestType::CraftItem: return daily ? s->todayCraftItem : s->totalCraftItem;
        case DailyQuestType::OpenBox: return daily ? s->todayOpenBox : s->totalOpenBox;
        case DailyQuestType::GetStarReward: return daily ? s->todayGetStarReward : s->totalGetStarReward;
        case DailyQuestType::DmgDeal1MInLevel: return daily ? s->todayDealDamage1m : s->totalDealDamage1m;
        // Login and OwnHero end up here, because Update handles them without a counter.
        default: return std::nullopt;
    }
}

// Level 0 stands for no season record as well, so the checks for level 2 and level 3 fail without
// a special case.
int SeasonPassLevel() {
    auto* season = EventDataManager::GetInstance();
    auto record = season->GetEventDataMode();
    return record ? record->vipLevel : 0;
}

}  // namespace

// The name becomes part of the translation key in SetEventQuest ("QUEST_" plus the name), so
// renaming an enum entry also changes which text is looked up. A value with no known name reads as
// Login.
const char* DailyQuestTypeName(DailyQuestType type) {
    const auto name = engine::json::EnumNamesOf<DailyQuestType>().NameOf(type);
    return name.empty() ? "Login" : name.data();
}

// The pointer leads into listEventQuestModel and cells keep it, so the list must not be changed or
// reloaded while cells are bound.
const EventQuestDataModel* EventQuestAssetData::Find(int questID) const {
    for (const auto& q : listEventQuestModel)
        if (q.questID == questID) return &q;
    return nullptr;
}

EventQuestDBModel EventQuestRow::CreateQuest(const EventQuestDataModel& definition) {
    EventQuestDBModel row;
    row.questID = definition.questID;
    row.currentStep = 0;
    row.status = StatusOf(DailyQuestStatus::Doing);
    row.questValue = 0;
    // The same numbers, 2 for progress and 1 for daily, are sent as the quest kind when ClaimQuest
    // makes its request.
    row.questType = definition.IsProgress() ? 2 : 1;
    return row;
}

// Changes the row in memory; the caller has to save it. The questID and the questType are left
// alone.
void EventQuestRow::ResetQuest(EventQuestDBModel& row) {
    row.currentStep = 0;
    row.status = StatusOf(DailyQuestStatus::Doing);
    row.questValue = 0;
}

// Does not save, so callers follow it with SaveEventQuestDBData.
void EventQuestRow::SetStatus(EventQuestDBModel& row, DailyQuestStatus status) {
    row.status = StatusOf(status);
    engine::Log::Debug(">>> SetStatus: " + std::to_string(row.status));
}

// --- The manager ------------------------------------------------------------------------

EventQuestManager* EventQuestManager::GetInstance() {
    if (auto* found = shell::GameSession::Current().Find<EventQuestManager>()) return found;
    auto manager = std::make_shared<EventQuestManager>();
    try {
        manager->eventQuestAssetData = data::FileUtils::LoadJsonFile<EventQuestAssetData>(kAssetPath);
    } catch (const std::exception& e) {
        // A failed read is logged and the manager is made anyway; rows without a definition are
        // then ignored by Update and hidden by their cells.
        engine::Log::Error(std::string("Event quests: ") + e.what());
    }
    // The manager is put into the session before Load runs, so a call to GetInstance made during
    // loading finds this one instead of building a second.
    EventQuestManager* raw = shell::GameSession::Current().Set(manager);
    raw->Load();
    return raw;
}

// Read from the pass level at each call, so a pass bought during the day raises the target; the
// next LoadDaily sees the shorter saved set and adds to it.
size_t EventQuestManager::DailySetSize() const { return SeasonPassLevel() >= 2 ? kDailySetVip : kDailySet; }

// Hands out the shared row, not a copy. The full list, the daily list and the progress list point
// to the same objects, so an edit through one shows in the others.
std::shared_ptr<EventQuestDBModel> EventQuestManager::RowOf(int questID) {
    for (const auto& row : listAllEventQuestDB)
        if (row->questID == questID) return row;
    return nullptr;
}

// Covers definitions that were added after the player's rows were first made: such a quest has no
// row yet, so a fresh one is inserted and joined to the full list. If the insert fails, the row
// still works in memory.
std::shared_ptr<EventQuestDBModel> EventQuestManager::RowOrNew(int questID, const char* logLine) {
    if (auto row = RowOf(questID)) return row;
    auto row = std::make_shared<EventQuestDBModel>();
    row->questID = questID;
    EventQuestRow::ResetQuest(*row);
    engine::Log::Debug(logLine);
    if (ds && !ds->Insert(*row))
        engine::Log::Error("Event quests: the quest " + std::to_string(questID) + " was not inserted");
    listAllEventQuestDB.push_back(row);
    return row;
}

// Can be run again, as ResetQuest does, because the lists are emptied first. The order matters:
// RowOf searches the full list, so that is filled before the progress and daily lists are built
// from it.
void EventQuestManager::Load() {
    if (auto* store = data::PlayerManager::GetInstance()) ds = store->ds;
    listAllEventQuestDB.clear();
    listDailyQuestDBModel.clear();
    listProgressQuestDBModel.clear();
    // Every row; a first start makes one per definition.
    std::vector<EventQuestDBModel> rows = ds ? ds->GetAll<EventQuestDBModel>() : std::vector<EventQuestDBModel>{};
    // Also true when there is no store: the rows are then made from the definitions and live in
    // memory for this session.
    if (rows.empty()) {
        for (const auto& def : eventQuestAssetData.listEventQuestModel) rows.push_back(EventQuestRow::CreateQuest(def));
        if (ds && !rows.empty() && !ds->InsertAll(rows))
            engine::Log::Error("Checkpoint ==> InsertAll Quest Exception: the quests stay in memory only");
    }
    for (auto& row : rows) listAllEventQuestDB.push_back(std::make_shared<EventQuestDBModel>(row));
    // The progress quests, in the definitions' order.
    for (const auto& def : eventQuestAssetData.listEventQuestModel)
        if (def.IsProgress()) listProgressQuestDBModel.push_back(RowOrNew(def.questID, ">>> ResetQuest 2"));
    // Must come before CheckEventQuest, which sets the new-day flag back to 0. The other way
    // round, LoadDaily would not see the new day and would keep yesterday's set.
    LoadDaily();
    CheckEventQuest();
}

// Restores today's set from its saved form, ids joined by '#', or draws a new one. "3#8#12" splits
// into 3, 8 and 12. A new set is drawn when the new-day flag is set or when the saved string is
// broken.
void EventQuestManager::LoadDaily() {
    listDailyQuestDBModel.clear();
    listDailyQuestSave = GetEventDailyQuest();
    std::vector<std::string> saved;
    // An empty string skips the split loop, so it has to be marked as broken here.
    bool broken = listDailyQuestSave.empty();
    for (size_t start = 0; !listDailyQuestSave.empty();) {
        const size_t end = listDailyQuestSave.find('#', start);
        std::string piece =
            listDailyQuestSave.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty piece marks the whole string as broken: "3##8" has one in the middle, and
        // "3#8#" has one after the last separator. The set is then drawn anew even if the day has
        // not changed.
        if (piece.empty()) broken = true;
        saved.push_back(piece);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const bool newDay = engine::Preferences::Shared().GetInt(kNewDayKey) == 1;
    if (!newDay && !broken) {
        for (const std::string& piece : saved) {
            const int id = std::atoi(piece.c_str());
            // An id without a row is dropped, which can leave the list shorter than the saved
            // string.
            if (auto row = RowOf(id)) listDailyQuestDBModel.push_back(row);
        }
        // Tops up a set that is shorter than the pass level allows, for example after the level
        // rose to 2 during the day. The quests already in the set keep their progress.
        if (listDailyQuestDBModel.size() < DailySetSize()) AddNewQuestForVipUser();
        return;
    }
    std::vector<int> pool;
    for (const auto& def : eventQuestAssetData.listEventQuestModel)
        if (!def.IsProgress()) pool.push_back(def.questID);
    listDailyQuestSave.clear();
    const size_t target = DailySetSize();
    engine::Random& rng = engine::Random::Shared();
    // Draws without repeats, since each pick is erased from the pool. With fewer daily definitions
    // than the target, the pool runs out first and the set is simply smaller.
    while (listDailyQuestDBModel.size() < target && !pool.empty()) {
        // The result is used directly as an index, so this relies on Range leaving out its upper
        // bound: a pool of 3 gives 0, 1 or 2.
        const size_t k = static_cast<size_t>(rng.Range(0, static_cast<int>(pool.size())));
        const int id = pool[k];
        pool.erase(pool.begin() + static_cast<long>(k));
        auto row = RowOrNew(id, ">>> ResetQuest 3");
        // The row may be left over from an earlier day with its old value and a claimed status, so
        // it is cleared and saved before it joins the new set.
        EventQuestRow::ResetQuest(*row);
        SaveEventQuestDBData(*row);
        // The separator goes in front of every id but the first: 4 and then 9 give "4" and then
        // "4#9", a form the split above reads back without empty pieces.
        listDailyQuestSave += (listDailyQuestSave.empty() ? "" : "#") + std::to_string(id);
        listDailyQuestDBModel.push_back(row);
    }
    SetEventDailyQuest(listDailyQuestSave);
    engine::Log::Info("Event quests: today's set " + listDailyQuestSave);
}

// Adds up to two daily quests to the set without touching those already in it. A set that has
// reached the larger size is left alone.
void EventQuestManager::AddNewQuestForVipUser() {
    if (listDailyQuestDBModel.size() >= kDailySetVip) return;
    engine::Random& rng = engine::Random::Shared();
    for (int n = 0; n < 2; ++n) {
        // The pool is rebuilt for each pick, so the second pick cannot repeat the first, which is
        // in the set by then.
        std::vector<int> pool;
        for (const auto& def : eventQuestAssetData.listEventQuestModel) {
            if (def.IsProgress()) continue;
            const bool inSet = std::any_of(listDailyQuestDBModel.begin(), listDailyQuestDBModel.end(),
                                           [&](const auto& r) { return r->questID == def.questID; });
            if (!inSet) pool.push_back(def.questID);
        }
        // All daily definitions are in use, so fewer than two are added; the string is still
        // written below.
        if (pool.empty()) break;
        const int id = pool[static_cast<size_t>(rng.Range(0, static_cast<int>(pool.size())))];
        auto row = RowOrNew(id, ">>> ResetQuest 5");
        engine::Log::Debug(">>> ResetQuest 6");
        EventQuestRow::ResetQuest(*row);
        SaveEventQuestDBData(*row);
        // Appends to the string LoadDaily has just read, so the ids already saved stay in front.
        listDailyQuestSave += (listDailyQuestSave.empty() ? "" : "#") + std::to_string(id);
        listDailyQuestDBModel.push_back(row);
    }
    SetEventDailyQuest(listDailyQuestSave);
}

// Deletes the stored rows and lets Load make fresh ones from the definitions. The saved daily ids
// are not deleted: unless a new day is flagged, the same quests come back with their progress at
// zero.
void EventQuestManager::ResetQuest() {
    if (ds) ds->DeleteAll<EventQuestDBModel>();
    Load();
}

void EventQuestManager::SaveEventQuestDBData(const EventQuestDBModel& row) {
    // Without a store, the change stays in memory and nothing is reported.
    if (!ds) return;
    try {
        auto& conn = ds->Conn();
        int matches = 0;
        for (const auto& stored : conn.GetAll<EventQuestDBModel>())
            if (stored.questID == row.questID) ++matches;
        EventQuestDBModel copy = row;
        // The choice between update and insert depends on finding exactly one stored row with this
        // questID, so a row that so far lives in memory only is inserted the first time it is
        // saved.
        if (matches == 1)
            conn.Update(copy);
        else
            conn.Insert(copy);
    } catch (const std::exception& e) {
        // The error ends here and callers are not told; the row in memory keeps its new state.
        engine::Log::Error("Event quests: the quest " + std::to_string(row.questID) + " was not saved: " + e.what());
    }
}

// The set lives in the general game properties under its own key, apart from the quest rows, which
// is why ResetQuest does not remove it.
void EventQuestManager::SetEventDailyQuest(const std::string& set) {
    data::GamePropertyDB prop;
    prop.pKey = KeyDailyQuestList;
    prop.pValue = set;
    data::GamePropertiesManager::GetInstance()->SetData(prop);
}

std::string EventQuestManager::GetEventDailyQuest() {
    return data::GamePropertiesManager::GetInstance()->GetOrInsertValue(KeyDailyQuestList, std::string()).value_or("");
}

// Brings one row up to date with the game and saves it if something changed. `daily` picks today's
// counters over the lifetime ones, and `newDay` lets a login count. Rows without a definition or
// without steps are ignored.
void EventQuestManager::Update(EventQuestDBModel& row, bool daily, bool newDay) {
    const EventQuestDataModel* def = eventQuestAssetData.Find(row.questID);
    if (!def || def->listEventQuestRequest.empty()) return;
    // Keeps the index valid even if the definition now has fewer steps than the row has reached:
    // currentStep 5 with 3 steps reads step 2.
    const size_t stepIndex =
        static_cast<size_t>(std::clamp(row.currentStep, 0, static_cast<int>(def->listEventQuestRequest.size()) - 1));
    const EventQuestRequestModel& step = def->listEventQuestRequest[stepIndex];
    const bool doing = Is(row, DailyQuestStatus::Doing);
    switch (def->questType) {
        case DailyQuestType::Login:
            if (!newDay) return;
            // Counts also while a finished step waits for its claim, so no day is lost. With steps
            // of 3 and 7 days, a player who claims the first on day 5 goes on with 5 of 7.
            row.questValue += 1;
            // A daily login quest is finished by the first new day it sees, whatever its
            // requestValue; a progress one needs the full number of days.
            if (doing && (daily || row.questValue >= step.requestValue))
                EventQuestRow::SetStatus(row, DailyQuestStatus::Finished);
            SaveEventQuestDBData(row);
            return;
        case DailyQuestType::OwnHero: {
            auto* store = data::PlayerManager::GetInstance();
            // For this kind requestType is the id of the hero to own. It is a yes or no check, so
            // the value goes straight to 1.
            if (doing && store && store->GetMainHeroWithID(step.requestType)) {
                row.questValue = 1;
                EventQuestRow::SetStatus(row, DailyQuestStatus::Finished);
                SaveEventQuestDBData(row);
            }
            return;
        }
        case DailyQuestType::CollectWeapon:
            // A quest for one particular weapon is counted in CheckQuestClaimWeapon. Falling
            // through would overwrite that count with the counter for weapons of every kind.
            if (step.requestType > 0) return;
            [[fallthrough]];
        default: {
            const auto counter = Counter(def->questType, daily);
            // An unchanged counter ends the update here, which spares a database write at each
            // check.
            if (!counter || *counter == row.questValue) return;
            // The value follows the counter even when the step is finished or claimed.
            // ExecuteClaim needs this to judge the next step by the real total.
            row.questValue = *counter;
            if (doing && row.questValue >= step.requestValue) EventQuestRow::SetStatus(row, DailyQuestStatus::Finished);
            SaveEventQuestDBData(row);
            return;
        }
    }
}

// Runs at load and again at each popup refresh. The flag is read once before the loops, so the
// progress and daily lists see the same day.
void EventQuestManager::CheckEventQuest() {
    auto& prefs = engine::Preferences::Shared();
    const bool newDay = prefs.GetInt(kNewDayKey) == 1;
    for (auto& row : listProgressQuestDBModel) Update(*row, false, newDay);
    for (auto& row : listDailyQuestDBModel) Update(*row, true, newDay);
    // Clearing the flag keeps a login from being counted again at the next refresh on the same
    // day.
    prefs.SetInt(kNewDayKey, 0);
    prefs.Save();
}

// Adds one to each running quest that asks for exactly this weapon, in both lists. Quests that
// accept any weapon do not match here, since Update takes them from the counter.
void EventQuestManager::CheckQuestClaimWeapon(int weaponID) {
    auto addTo = [&](std::vector<std::shared_ptr<EventQuestDBModel>>& rows, bool daily) {
        for (auto& row : rows) {
            const EventQuestDataModel* def = eventQuestAssetData.Find(row->questID);
            // A step out of range is skipped here rather than clamped as in Update, so a weapon is
            // not counted toward the wrong step.
            if (!def || def->questType != DailyQuestType::CollectWeapon || row->currentStep < 0 ||
                row->currentStep >= static_cast<int>(def->listEventQuestRequest.size()))
                continue;
            const auto& step = def->listEventQuestRequest[static_cast<size_t>(row->currentStep)];
            if (step.requestType != weaponID || !Is(*row, DailyQuestStatus::Doing)) continue;
            row->questValue += 1;
            const bool done = daily ? row->questValue >= step.requestValue : row->questValue == step.requestValue;
            if (done) {
                EventQuestRow::SetStatus(*row, DailyQuestStatus::Finished);
                SaveEventQuestDBData(*row);
            }
        }
    };
    addTo(listProgressQuestDBModel, false);
    addTo(listDailyQuestDBModel, true);
}

// Numbers the day of a daily claim as whole days since 1 January 1970 by the game's clock. Date()
// drops the time of day, so any moment of 2 January 1970 gives 1.
int EventQuestManager::ClaimDay() {
    const engine::DateTime today = shell::GameTimeManager::GetInstance()->_timeNow.Date();
    return static_cast<int>(today.TicksSince(engine::DateTime(1970, 1, 1)) / engine::DateTime::kTicksPerDay);
}

// Pays the current step and moves the row to the next one; returns the points, or 0 if nothing was
// paid. It does not look at the status itself, so the caller must have seen Finished first, as
// ClaimQuest does.
int EventQuestManager::ExecuteClaim(EventQuestDBModel& row) {
    const EventQuestDataModel* def = eventQuestAssetData.Find(row.questID);
    if (!def) return 0;
    const auto& steps = def->listEventQuestRequest;
    // A row past its steps, or a definition without any, has nothing to pay. Marking it claimed
    // takes it out of the running quests.
    if (row.currentStep < 0 || row.currentStep >= static_cast<int>(steps.size())) {
        EventQuestRow::SetStatus(row, DailyQuestStatus::Claimed);
        SaveEventQuestDBData(row);
        return 0;
    }
    // Pass level 3 doubles the reward: a step worth 50 pays 100. The cell works out its label by
    // the same rule, so the two have to change together.
    const int points = steps[static_cast<size_t>(row.currentStep)].rewardPoint * (SeasonPassLevel() == 3 ? 2 : 1);
    auto* season = EventDataManager::GetInstance();
    season->AddEventPoint(points);
    season->UpdateEventData();
    row.currentStep += 1;
    if (row.currentStep < static_cast<int>(steps.size())) {
        const auto& next = steps[static_cast<size_t>(row.currentStep)];
        // The count so far belongs to the previous weapon, so a step for a particular weapon
        // starts again from zero.
        if (def->questType == DailyQuestType::CollectWeapon && next.requestType > 0) {
            EventQuestRow::SetStatus(row, DailyQuestStatus::Doing);
            row.questValue = 0;
        } else {
            // Other kinds keep their running total, so steps are thresholds on one count. With
            // steps of 10 and 25, claiming the first at 30 makes the second claimable at once,
            // while at 12 it goes back to running.
            EventQuestRow::SetStatus(
                row, row.questValue >= next.requestValue ? DailyQuestStatus::Finished : DailyQuestStatus::Doing);
        }
    } else {
        // Steps back onto the last step so that the index stays valid for Update and the cell:
        // with 3 steps, 2 becomes 3 and returns to 2, and the cell shows "3/3".
        row.currentStep = static_cast<int>(steps.size()) - 1;
        EventQuestRow::SetStatus(row, DailyQuestStatus::Claimed);
    }
    SaveEventQuestDBData(row);
    engine::Log::Info("Event quest " + std::to_string(row.questID) + " paid " + std::to_string(points) + " points");
    return points;
}

// --- A row on screen ----------------------------------------------------------------------

void EventQuestCellUI::SetEventQuest(std::shared_ptr<EventQuestDBModel> row) {
    eventQuest = std::move(row);
    auto* manager = EventQuestManager::GetInstance();
    eventQuestDataModel = eventQuest ? manager->eventQuestAssetData.Find(eventQuest->questID) : nullptr;
    if (!eventQuest || !eventQuestDataModel || eventQuestDataModel->listEventQuestRequest.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    auto& r = *eventQuest;
    const auto& steps = eventQuestDataModel->listEventQuestRequest;
    const auto& step = steps[static_cast<size_t>(std::clamp(r.currentStep, 0, static_cast<int>(steps.size()) - 1))];
    if (GameObject* done = finishedOBj.get()) done->SetActive(Is(r, DailyQuestStatus::Claimed));
    if (auto* t = lblRound.get())
        t->text = steps.size() == 1 ? "" : std::to_string(r.currentStep + 1) + "/" + std::to_string(steps.size());
    const std::string target = shell::VqHelper::FormatGameMoney(step.requestValue);
    if (auto* t = lblQuest.get())
        t->text = shell::TextFormatter::Format(
            Tr((std::string("QUEST_") + DailyQuestTypeName(eventQuestDataModel->questType)).c_str()), {target});
    if (auto* t = lblValue.get()) t->text = shell::VqHelper::FormatGameMoney(r.questValue) + "/" + target;
    // A target of 0 shows a full bar and avoids dividing by zero. Otherwise 7 of 20 fills 0.35,
    // and a value past the target stops at 1.
    if (auto* img = imgProgress.get())
        img->fillAmount =
            step.requestValue > 0 ? static_cast<float>(std::min(1.0, r.questValue / step.requestValue)) : 1.0f;
    const int points = step.rewardPoint * (SeasonPassLevel() == 3 ? 2 : 1);
    if (auto* t = lblActivePoint.get()) t->text = "+" + std::to_string(points);
    // Update returns early when the counter has not moved, so a running row can already hold
    // enough for its step. It is finished here, before the button is drawn, so the button offers
    // the claim.
    if (Is(r, DailyQuestStatus::Doing) && r.questValue >= step.requestValue) {
        EventQuestRow::SetStatus(r, DailyQuestStatus::Finished);
        manager->SaveEventQuestDBData(r);
    }
    // The status comes from the database and is used as an index into btnSprStatus, so it is held
    // to 0 to 3.
    const int status = std::clamp(r.status, 0, 3);
    if (auto* img = btnImage.get()) img->sprite = btnSprStatus[status];
    if (auto* b = btnClaim.get()) b->pressedSprite = btnSprStatus[status] + "_pressed";
    if (auto* t = lblStatus.get())
        t->text = Tr(status == 0 ? "UI_BUTTON_GO" : status == 1 ? "UI_BUTTON_CLAIM" : "UI_TEXT_CLAIMED");
    if (auto* b = btnClaim.get()) {
        // Cells are reused for other rows and redrawn after a claim. Without stopping the old
        // pulse and restoring the scale, a button with nothing to claim could go on pulsing or
        // stay enlarged.
        engine::Tweens::Kill(b->gameObject());
        b->gameObject()->transform().localScale = {1, 1, 1};
        if (status == 1) engine::Tweens::Scale(b->gameObject(), 1.1f, 0.4f)->SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// The button's single handler. A running quest sends the player to the tab where it can be
// advanced, a finished one is claimed, and a claimed one does nothing.
void EventQuestCellUI::ClaimQuest() {
    if (!eventQuest || !eventQuestDataModel) return;
    auto& r = *eventQuest;
    if (Is(r, DailyQuestStatus::Doing)) {
        auto& s = QuestsServices::Get();
        switch (eventQuestDataModel->questType) {
            case DailyQuestType::UpgradeHero:
            case DailyQuestType::UpgradeItem: s.showHomeTab(data::HomeTab::Heroes); break;
            case DailyQuestType::CollectWeapon:
            case DailyQuestType::OpenBox: s.showHomeTab(data::HomeTab::Shop); break;
            case DailyQuestType::CraftItem: s.showHomeTab(data::HomeTab::Craft); break;
            // Quests advanced by playing have no tab of their own: the popup closes and the
            // current tab stays.
            case DailyQuestType::KillZombie:
            case DailyQuestType::KillBoss:
            case DailyQuestType::CompleteStage:
            case DailyQuestType::StunZombie:
            case DailyQuestType::SlowZombie:
            case DailyQuestType::CritTime:
            case DailyQuestType::CollectDrone:
            case DailyQuestType::DmgDeal:
            case DailyQuestType::GetStarReward:
            case DailyQuestType::DmgDeal1MInLevel:
                engine::Log::Info(std::string("GotoQuest Type: ") + DailyQuestTypeName(eventQuestDataModel->questType));
                break;
            default: break;
        }
        s.closeHubPopup();
        return;
    }
    if (!Is(r, DailyQuestStatus::Finished)) return;
    auto* store = data::PlayerManager::GetInstance();
    const std::string wallet = store && store->_playerSaveLoginDBModel && store->_playerSaveLoginDBModel->wallet
                                   ? *store->_playerSaveLoginDBModel->wallet
                                   : "";
    const bool progress = eventQuestDataModel->IsProgress();
    // A progress quest is not tied to a date, so it sends day 0; a daily one sends the day number,
    // which tells its claims on different days apart.
    const int day = progress ? 0 : EventQuestManager::ClaimDay();
    // Sends the value reached, not the step's target, with any fraction cut off: 25.9 is sent as
    // 25.
    const int milestone = static_cast<int>(r.questValue);
    engine::Log::Info((progress ? "Claim Quest Progress:" : "Claim Quest Daily:") + std::to_string(r.questID) +
                      (progress ? ", day:" : ", days:") + std::to_string(day) + ", Value:" + std::to_string(milestone));
    // The reply may arrive after the popup is gone. The Ref then gives null and the drawing is
    // skipped, while the shared row stays alive, so the points are still paid.
    Ref<EventQuestCellUI> self(this);
    std::shared_ptr<EventQuestDBModel> row = eventQuest;
    online::BlockController::GetInstance()->ClaimQuest(
        wallet, EventDataManager::GetInstance()->eventId, r.questID, progress ? 2 : 1, day, milestone,
        [self, row](const std::string&) {
            // Points are added when the reply arrives, not when the button is pressed.
            const int points = EventQuestManager::GetInstance()->ExecuteClaim(*row);
            if (EventQuestCellUI* cell = self.get()) {
                cell->SetEventQuest(row);
                if (points > 0) cell->StartCoroutine(cell->PointsEffect(points));
            }
        });
}

// Sends out ten icons 0.1 s apart, the same number for any amount of points. Each drifts up to its
// end point for 0.6 s while it shrinks, then destroys itself, so several are in flight at once.
engine::Routine EventQuestCellUI::PointsEffect(int points) {
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::CollectReward);
    GameObject* from = finishedOBj.get() ? finishedOBj->parent() : gameObject();
    for (int i = 0; i < 10 && from; ++i) {
        GameObject* point = shell::ScreenKit::Place(gameObject(), "Point", 40, 40, 64, 64);
        engine::ui::Image* img = shell::ScreenKit::AddImage(point, "quests/event_point");
        // Keeps the flying icons from catching taps meant for the buttons under them.
        img->raycastTarget = false;
        auto* rt = point->GetComponent<engine::ui::RectTransform>();
        engine::Tweens::AnchorPos(rt, {rt->anchoredPosition.x + 300, rt->anchoredPosition.y + 200}, 0.6f);
        engine::Tweens::Scale(point, 0.3f, 0.6f)->OnComplete([point] { engine::Destroy(point); });
        co_await engine::WaitSeconds(0.1f);
    }
    (void)points;
}

void EventQuestCellUI::OnClaimConfirmed() {
    if (eventQuest) SetEventQuest(eventQuest);
}

// --- The popup ---------------------------------------------------------------------------------

void PopupEventQuestUI::OnEnable() {
    Refresh();
    StartCoroutine(DailyCountdown());
    StartCoroutine(SeasonCountdown());
}

// Updates the quests first and then fills the two lists, so the cells show current values. Cells
// are reused in order, and new ones are made when there are more rows than cells.
void PopupEventQuestUI::Refresh() {
    auto* manager = EventQuestManager::GetInstance();
    manager->CheckEventQuest();
    auto fill = [](const std::vector<std::shared_ptr<EventQuestDBModel>>& rows, GameObject* content,
                   std::vector<Ref<EventQuestCellUI>>& cells, const std::vector<int>* only) {
        size_t shown = 0;
        for (const auto& row : rows) {
            // A missing or empty id list lets every row through; the daily list passes none, and
            // the progress list passes progressQuestIdList.
            if (only && !only->empty() && std::find(only->begin(), only->end(), row->questID) == only->end()) continue;
            if (shown >= cells.size()) {
                // A list that has no first cell stays empty: BuildPopup supplies that cell, and
                // copies are made only on top of it.
                if (cells.empty() || !content) break;
                GameObject* copy = engine::Templates::Instantiate(EventQuestCellTemplate(), content);
                if (!copy) break;
                cells.emplace_back(copy->GetComponent<EventQuestCellUI>());
            }
            EventQuestCellUI* cell = cells[shown].get();
            // Has to come before SetEventQuest, which hides the cell again if its row has no
            // usable definition.
            cell->gameObject()->SetActive(true);
            cell->SetEventQuest(row);
            ++shown;
        }
        // Cells left from a longer list are hidden and kept for the next refresh.
        for (size_t i = shown; i < cells.size(); ++i)
            if (EventQuestCellUI* cell = cells[i].get()) cell->gameObject()->SetActive(false);
    };
    fill(manager->GetListDailyQuest(), dailyContent.get(), listDailyQuestCell, nullptr);
    fill(manager->GetListProgressQuest(), progressContent.get(), listProgressQuestCell, &progressQuestIdList);
    // Counts what the cells hold, so it must follow both fills.
    UpdateBadges();
    if (auto* t = lblEventPoint.get()) {
        auto record = EventDataManager::GetInstance()->GetEventDataMode();
        t->text = std::to_string(record ? record->eventPoint : 0);
    }
}

// Shows how many visible cells can be claimed. Hidden cells may still hold a row from an earlier
// fill, so they are left out of the count.
void PopupEventQuestUI::UpdateBadges() {
    auto count = [](const std::vector<Ref<EventQuestCellUI>>& cells) {
        int n = 0;
        for (const auto& c : cells)
            if (const EventQuestCellUI* cell = c.get(); cell && cell->gameObject()->activeSelf() && cell->eventQuest &&
                                                        Is(*cell->eventQuest, DailyQuestStatus::Finished))
                ++n;
        return n;
    };
    notifiDaily = count(listDailyQuestCell);
    notifiProgress = count(listProgressQuestCell);
    auto badge = [](const Ref<engine::ui::Text>& label, int n) {
        if (auto* t = label.get()) {
            t->text = std::to_string(n);
            // The label's parent is the badge itself; hiding it at 0 removes the whole mark, not
            // just the number.
            if (GameObject* holder = t->gameObject()->parent()) holder->SetActive(n > 0);
        }
    };
    badge(lblNotifiDaily, notifiDaily);
    badge(lblNotifiProgress, notifiProgress);
}

void PopupEventQuestUI::SetSeasonTime(const std::string& text) {
    if (auto* t = lblSeasonTime.get()) t->text = text;
}

// Counts down from one reading of the remaining seconds. The points label is renewed each second,
// so points earned elsewhere show while the popup is open.
engine::Routine PopupEventQuestUI::DailyCountdown() {
    int s = shell::VqHelper::GetRemainSec();
    for (int tick = 0; s > 0; ++tick) {
        if (auto* t = lblTimeDailyLeft.get())
            t->text = shell::TextFormatter::Format(Tr("time_left"), {shell::VqHelper::ForMatTimeCounter(s)});
        if (auto* t = lblEventPoint.get()) {
            auto record = EventDataManager::GetInstance()->GetEventDataMode();
            t->text = std::to_string(record ? record->eventPoint : 0);
        }
        // The badges are recounted on every tenth tick, starting with the first, which is often
        // enough for a claim or a quest that has just been finished.
        if (tick % 10 == 0) UpdateBadges();
        co_await engine::WaitSeconds(1);
        --s;
    }
}

// Shows the time left in the season, or, once it has ended, the time left of a further five days
// (432000 s).
engine::Routine PopupEventQuestUI::SeasonCountdown() {
    const BattlePassSeasonModel* season = EventDataManager::GetInstance()->Season();
    if (!season) co_return;
    if (auto* t = lblSeasonName.get()) t->text = season->name;
    int64_t r = season->SecondsToEnd();
    if (r <= 0) {
        SetSeasonTime("<color=red>" + shell::TextFormatter::Format(Tr("time_left"), {"OO:OO"}) + "</color>");
        // Past the five days the red text stays. Within them the loop below replaces it before the
        // first wait: 100 s after the end, r goes from -100 to 431900.
        if (r <= -431999) co_return;
        r += 432000;
    }
    while (r > 0) {
        SetSeasonTime(shell::TextFormatter::Format(Tr("time_left"),
                                                   {shell::VqHelper::ForMatTimeCounterPVPSeason(static_cast<int>(r))}));
        // Above one day the label moves once a minute, below it once a second. A step of 60 is
        // taken only above 86400, so it cannot jump past zero: 86430 goes to 86370 and then counts
        // by ones.
        const int wait = r > 86400 ? 60 : 1;
        co_await engine::WaitSeconds(static_cast<float>(wait));
        r -= wait;
    }
    SetSeasonTime(Tr("event_end"));
}

void PopupEventQuestUI::ClosePopup() { QuestsServices::Get().closeHubPopup(); }

}  // namespace quorvel::quests

// --- Templates ------------------------------------------------------------------------

namespace quorvel::quests {
namespace {

using namespace engine::ui;
using K = shell::ScreenKit;
using engine::Color;
using engine::TextAnchor;

constexpr const char* kCellTemplate = "EventQuestCell";
// The width equals the popup's scroll column (980 - 100 = 880), so the two have to change
// together.
constexpr float kCellW = 880, kCellH = 190;

void BuildCell(GameObject& root) {
    root.AddComponent<RectTransform>()->sizeDelta = {kCellW, kCellH};
    K::AddSliced(&root, "panel_dark", K::kPanelBorder, 0.45f)->raycastTarget = false;
    auto* cell = root.AddComponent<EventQuestCellUI>();
    Ref<EventQuestCellUI> ref(cell);
    Text* quest = K::Label(&root, "", {30, 16, 560, 56}, {.size = 34, .align = TextAnchor::Left, .outline = 3});
    // Quest texts differ in length with the language and the target, so the size may shrink from
    // 34 to 20 to fit the line.
    quest->bestFit = true;
    quest->minSize = 20;
    quest->maxSize = 34;
    cell->lblQuest = Ref<Text>(quest);
    cell->lblRound = Ref<Text>(K::Label(
        &root, "", {600, 16, 80, 56}, {.size = 30, .align = TextAnchor::Right, .color = K::kParchment, .outline = 3}));
    cell->imgProgress = Ref<Image>(ProgressBar(&root, 30, 90, 420, 44));
    cell->lblValue =
        Ref<Text>(K::Label(&root, "", {460, 86, 220, 52}, {.size = 30, .align = TextAnchor::Left, .outline = 3}));
    Image* point = K::AddImage(K::Place(&root, "Point", 30, 136, 48, 48), "quests/event_point");
    point->preserveAspect = true;
    cell->lblActivePoint = Ref<Text>(K::Label(
        &root, "", {84, 136, 200, 48}, {.size = 32, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    Button* claim = K::MakeButton(&root, "blue", "", {kCellW - 220, 44, 190, 100}, 36);
    cell->btnClaim = Ref<Button>(claim);
    cell->btnImage = Ref<Image>(claim->gameObject()->GetComponent<Image>());
    if (Text* label = claim->gameObject()->GetComponentInChildren<Text>(true)) {
        label->bestFit = true;
        label->minSize = 20;
        label->maxSize = 36;
        cell->lblStatus = Ref<Text>(label);
    }
    // The handler holds a Ref, not the bare pointer, so a press after the cell is gone does
    // nothing.
    claim->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->ClaimQuest();
    });
    // The tick lies over the claim button and takes no taps. It starts hidden, and SetEventQuest
    // shows it for a claimed row.
    GameObject* done = K::Place(&root, "Done", kCellW - 200, 30, 130, 130);
    K::AddImage(done, "quests/tick");
    done->GetComponent<Image>()->raycastTarget = false;
    done->SetActive(false);
    cell->finishedOBj = Ref<GameObject>(done);
}

// Builds a heading and an empty list under it, hands the badge's label back through badgeLabel and
// returns the list, which becomes the parent of the cells.
GameObject* Section(GameObject* parent, const std::string& title, Ref<Text>& badgeLabel) {
    GameObject* header = GameObject::Create("Header", parent);
    header->AddComponent<RectTransform>()->sizeDelta = {kCellW, 90};
    K::AddSliced(header, "button_orange", K::kButtonBorder, 0.55f)->raycastTarget = false;
    K::Label(header, title, {30, 0, kCellW - 160, 90}, {.size = 40, .align = TextAnchor::Left, .outline = 4});
    GameObject* badge = K::Badge(header, "0", kCellW - 30, 18);
    badgeLabel = Ref<Text>(badge->GetComponentInChildren<Text>(true));
    badge->SetActive(false);
    GameObject* rows = GameObject::Create("Rows", parent);
    rows->AddComponent<RectTransform>()->sizeDelta = {kCellW, 0};
    auto* column = rows->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->childAlignment = TextAnchor::Top;
    // The list starts with height 0 and grows with its rows, so the next section moves down as
    // cells are added or shown.
    rows->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    return rows;
}

void BuildPopup(GameObject& root) {
    constexpr float W = 980, H = 1480;
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("event_quests"), W, H, 200);
    K::AnimateFrame(f);
    auto* popup = root.AddComponent<PopupEventQuestUI>();
    Ref<PopupEventQuestUI> ref(popup);
    if (f.close)
        f.close->onClick.Connect([ref] {
            if (auto* p = ref.get()) p->ClosePopup();
        });
    GameObject* p = f.panel;
    GameObject* head = K::Place(p, "Season", 50, 90, W - 100, 170);
    K::AddSliced(head, "panel_dark", K::kPanelBorder, 0.45f);
    popup->lblSeasonName = Ref<Text>(K::Label(
        head, "", {30, 10, 560, 60}, {.size = 40, .align = TextAnchor::Left, .color = K::kGold, .outline = 4}));
    popup->lblSeasonTime = Ref<Text>(
        K::Label(head, "", {30, 70, 560, 44},
                 {.size = 28, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2}));
    popup->lblTimeDailyLeft = Ref<Text>(
        K::Label(head, "", {30, 114, 560, 44},
                 {.size = 28, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2}));
    Image* lantern = K::AddImage(K::Place(head, "Points", W - 380, 30, 110, 110), "quests/event_point");
    lantern->preserveAspect = true;
    popup->lblEventPoint =
        Ref<Text>(K::Label(head, "", {W - 270, 40, 160, 90}, {.size = 56, .align = TextAnchor::Left, .outline = 5}));

    // Starts below the season box, which ends at 90 + 170 = 260, and leaves 40 free at the bottom:
    // 280 + 1160 = 1440 of 1480.
    const K::ScrollColumnParts scroll = K::ScrollColumn(p, "Quests", {50, 280, W - 100, H - 320}, 12);
    GameObject* content = scroll.content;
    GameObject* daily = Section(content, Tr("event_quests_daily"), popup->lblNotifiDaily);
    GameObject* progress = Section(content, Tr("event_quests_season"), popup->lblNotifiProgress);
    popup->dailyContent = Ref<GameObject>(daily);
    popup->progressContent = Ref<GameObject>(progress);
    // One row of each list; more are made as they are needed.
    for (GameObject* list : {daily, progress}) {
        // Refresh needs this first cell in each list before it will make more, so the cell
        // template must be registered by the time the popup is built.
        GameObject* row = engine::Templates::Instantiate(kCellTemplate, list);
        auto* cell = row ? row->GetComponent<EventQuestCellUI>() : nullptr;
        if (!cell) continue;
        (list == daily ? popup->listDailyQuestCell : popup->listProgressQuestCell).emplace_back(cell);
    }
}

}  // namespace

// Gives the popup code further up access to the name, which is declared below it.
const char* EventQuestCellTemplate() { return kCellTemplate; }

void RegisterEventQuestTemplates() {
    engine::Templates::Register(kCellTemplate, [](GameObject& root, bool&) { BuildCell(root); });
    engine::Templates::Register(PopupEventQuestUI::kTemplate, [](GameObject& root, bool&) { BuildPopup(root); });
}

}  // namespace quorvel::quests
