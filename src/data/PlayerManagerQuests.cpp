// The quest counters of the player store: loading the counter rows and claim
// lists, the counting operations, the queries and the daily resets.
#include <algorithm>
#include <limits>

#include "data/PlayerManager.h"
#include "data/SaveGameQuorvelManager.h"
#include "engine/WorkQueue.h"
#include "shell/VqHelper.h"

namespace quorvel::data {

namespace {

// Quest targets and actions the spending reports use (QuestModel's
// UsingQuestTarget, ShopQuestTarget and ShopQuestAction).
constexpr int kUsingCoin = 0;
constexpr int kUsingGem = 1;
// Shop targets start at 1 because target 0 is the row that counts purchases in either currency, so
// the same coin is 0 for a Using row and 1 for a Shop row.
constexpr int kShopCoin = 1;
constexpr int kShopGem = 2;
constexpr int kShopBuy = 0;

bool IsShopDestination(CurrencyDestination d) {
    using D = CurrencyDestination;
    return d == D::Shop || d == D::BlackMarket || d == D::Lootbox;
}

// |value| as a count, without the overflow of -INT_MIN.
int SpentAmount(int value) {
    // Widening before the negation matters: -2147483648 becomes 2147483648 here, which an int
    // cannot hold, and the next line caps it at 2147483647.
    const int64_t v = value < 0 ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    return static_cast<int>(std::min<int64_t>(v, std::numeric_limits<int32_t>::max()));
}

// Adds in 64 bits and clamps, so a counter stops at the int limit instead of wrapping to a
// negative total: 2147483000 plus 1000 gives 2147483647.
int Saturate(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Splits a stored claim text at each underscore and adds the pieces to `out`, which keeps what it
// already held. "1.2_3.1" yields "1.2" and "3.1"; a missing or empty text adds nothing.
void AppendClaims(const std::optional<std::string>& text, std::vector<std::string>& out) {
    if (!text || text->empty()) return;
    size_t start = 0;
    while (start <= text->size()) {
        size_t end = text->find('_', start);
        if (end == std::string::npos) end = text->size();
        // Empty pieces are dropped, so a doubled or trailing underscore gives no blank claim. For
        // "1.2_" the last pass starts at 4, the text's length, finds nothing and ends the loop.
        if (end > start) out.push_back(text->substr(start, end - start));
        start = end + 1;
    }
}

bool Contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Reads the clock on each call, unlike `_currentDate`, and uses the format that IsDatedToday
// parses; the two must stay the same.
std::string DeviceToday() { return engine::WallClock::Today().Format(PlayerManager::DATE_FORMAT); }

}  // namespace

std::string PlayerManager::ClaimKey(int questId, int childId) {
    return std::to_string(questId) + "." + std::to_string(childId);
}

PlayerDataModel* PlayerManager::QuestProfile() {
    // The roster's profile is looked up only while none is set, and the result is kept. It can
    // still be null, so callers check the pointer.
    if (!_playerdata) _playerdata = RosterProfile();
    return _playerdata.get();
}

bool PlayerManager::IsDatedToday(const PlayerQuestData& row) const {
    // A date that does not read belongs to no day.
    if (!row.DailyDate) return false;
    auto date = engine::DateTime::ParseExact(*row.DailyDate, DATE_FORMAT);
    // `_currentDate` is a midnight value, so equality holds only for a text that parses to exactly
    // that day. Text that fails to parse counts as another day.
    return date && *date == _currentDate;
}

// --- Loading and claims -----------------------------------------------------

void PlayerManager::UpdateQuestDatabase() {
    // An empty table leaves the rows in memory as they are. Otherwise they are replaced as a
    // whole, and pointers taken earlier no longer belong to the list.
    std::vector<PlayerQuestData> rows = ds->GetAll<PlayerQuestData>();
    if (rows.empty()) return;
    _questData.clear();
    for (auto& row : rows) _questData.push_back(std::make_shared<PlayerQuestData>(std::move(row)));

    PlayerDataModel* profile = QuestProfile();
    // Without a last play time there is no way to tell whether a day has passed, so the daily
    // totals stay as loaded.
    if (!profile || !profile->lastTimePlay || profile->lastTimePlay->empty()) return;
    const engine::DateTime now = engine::WallClock::LocalNow();
    const engine::DateTime lastPlay = quorvel::shell::VqHelper::ParseDateTime(*profile->lastTimePlay, now);
    // `_currentDate` is today's midnight, so this passes only when the last play was on an earlier
    // day. A last play at 23:50 yesterday resets the rows; one at 00:10 today does not.
    if (!(_currentDate > lastPlay)) return;
    const std::string today = DeviceToday();
    for (const auto& row : _questData) {
        row->ResetDaily(today);
        // Memory is zeroed at once while the write waits in the queue, so the getters already see
        // the new day before the table does.
        SaveQuestData(row);
    }
}

void PlayerManager::UpdateQuestClaimList() {
    PlayerDataModel* profile = _playerdata.get();
    if (!profile || !profile->Quest || profile->Quest->empty()) {
        _questClaimedData.clear();
        return;
    }
    AppendClaims(profile->Quest, _questClaimedData);
}

void PlayerManager::UpdateDailyQuestClaimList() {
    PlayerDataModel* profile = _playerdata.get();
    if (!profile || !profile->DailyQuest || profile->DailyQuest->empty()) {
        _dailyQuestClaimedData.clear();
        return;
    }
    AppendClaims(profile->DailyQuest, _dailyQuestClaimedData);
}

bool PlayerManager::CheckQuestClaimState(bool isDaily, int questId, int childQuestId) const {
    return Contains(isDaily ? _dailyQuestClaimedData : _questClaimedData, ClaimKey(questId, childQuestId));
}

namespace {

// Records one claim in both places that hold it: the profile text, which is what gets stored, and
// the list, which CheckQuestClaimState reads. A key already in the list changes nothing and queues
// no save.
void AddClaim(PlayerManager& store, std::optional<std::string> PlayerDataModel::*field, std::vector<std::string>& list,
              const std::string& key, PlayerDataModel* profile) {
    if (Contains(list, key)) return;
    if (profile) {
        std::optional<std::string>& text = profile->*field;
        // The separator goes in only between keys, matching what AppendClaims splits on: an empty
        // text becomes "1.2", and a later claim makes it "1.2_3.1".
        text = (!text || text->empty()) ? key : *text + "_" + key;
    }
    list.push_back(key);
    store.SavePlayerData();
}

}  // namespace

void PlayerManager::AddQuestClaimList(int questId, int questChildId) {
    AddClaim(*this, &PlayerDataModel::Quest, _questClaimedData, ClaimKey(questId, questChildId), QuestProfile());
}

void PlayerManager::AddDailyQuestClaimList(int questId, int questChildId) {
    AddClaim(*this, &PlayerDataModel::DailyQuest, _dailyQuestClaimedData, ClaimKey(questId, questChildId),
             QuestProfile());
}

void PlayerManager::SaveQuestData(const std::shared_ptr<PlayerQuestData>& quest) {
    std::shared_ptr<DataService> db = ds;
    // The job holds its own references to the database and the row and does not touch the store,
    // so both stay alive until it runs even if the store is dropped first.
    engine::WorkQueue::Main().Enqueue([db, quest] {
        if (quest) db->Update(*quest);
    });
}

void PlayerManager::ResetDailyQuest() {
    _dailyQuestClaimedData.clear();
    const std::string today = DeviceToday();
    for (const auto& row : _questData) {
        row->ResetDaily(today);
        SaveQuestData(row);
    }
    // The statistics row is fetched if not loaded yet; the getter creates one when the table is
    // empty, so the reference below has an object behind it.
    if (!_gameStatsDBModel) _gameStatsDBModel = GetGameStatsDBModel();
    GameStatsDBModel& s = *_gameStatsDBModel;
    // Only the day's counters are zeroed. The single queued save at the end covers them all, as it
    // writes what the row holds when it runs.
    s.todayenemyKill = 0;
    s.todayBossKill = 0;
    s.todayLevelPass = 0;
    s.todayLevelHardPass = 0;
    s.todayAdsReward = 0;
    s.todayIdleKm = 0;
    s.todayDealDamage1m = 0;
    s.todayUpgradeHero = 0;
    s.todayUpgradeItem = 0;
    s.todayCollectWeapon = 0;
    s.todayStunZombie = 0;
    s.todaySlowZombie = 0;
    s.todayCritZombie = 0;
    s.todayCollectDrone = 0;
    s.todayDmgDeal = 0;
    s.todayCraftItem = 0;
    s.todayOpenBox = 0;
    s.todayGetStarReward = 0;
    SaveGameStats();
}

void PlayerManager::ResetQuestAsNew() {
    ds->DeleteAll<PlayerQuestData>();
    _questClaimedData.clear();
    _dailyQuestClaimedData.clear();
}

// --- Counting -----------------------------------------------------------------

std::shared_ptr<PlayerQuestData> PlayerManager::FindQuest(const std::string& type, int target,
                                                          std::optional<int> value2) const {
    // The first match in list order wins. Without `value2` a row matches whatever its Value2 is,
    // and a row with no Type matches no kind.
    for (const auto& row : _questData) {
        if (row->Type == type && row->TargetID == target && (!value2 || row->Value2 == *value2)) return row;
    }
    return nullptr;
}

// `matchValue2` narrows the search, while `newValue2` is used only when a row has to be created.
// Both row writes happen at once, not through the queue.
void PlayerManager::CountQuest(QuestType type, int target, std::optional<int> matchValue2, int newValue2, int n) {
    const std::string name = QuestTypeName(type);
    if (auto row = FindQuest(name, target, matchValue2)) {
        row->Value1 = Saturate(row->Value1, n);
        row->DailyDate = TodayText();
        // The old date is not compared before adding, so the row must have been zeroed by
        // ResetDaily when the day changed; otherwise earlier counts would carry into today.
        row->DailyCurrentValue = Saturate(row->DailyCurrentValue, n);
        ds->Update(*row);
    } else {
        auto fresh = std::make_shared<PlayerQuestData>(type, n, newValue2, target);
        fresh->DailyDate = TodayText();
        fresh->DailyCurrentValue = n;
        // Joining the list makes the next count of the same kind and keys find this row and update
        // it instead of inserting another.
        _questData.push_back(fresh);
        ds->Insert(*fresh);
    }
    // Each kind is listed once however often it is counted, until the list is emptied.
    if (std::find(countedQuestTypes.begin(), countedQuestTypes.end(), type) == countedQuestTypes.end())
        countedQuestTypes.push_back(type);
    SaveGameQuorvelManager::NotifyChange("PlayerQuestData");
}

void PlayerManager::SaveKillQuestData(const std::vector<std::pair<int, int>>& data) {
    // An enemy id may repeat: for a new enemy, (7, 3) then (7, 2) inserts a row with 3 and raises
    // it to 5.
    for (const auto& [enemyId, kills] : data) CountQuest(QuestType::Kill, enemyId, std::nullopt, -1, kills);
}

void PlayerManager::SaveKillQuestData(const std::map<int, int>& data) {
    SaveKillQuestData(std::vector<std::pair<int, int>>(data.begin(), data.end()));
}

void PlayerManager::SaveCompleteStage(int stageId) {
    CountQuest(QuestType::CompleteStage, stageId, std::nullopt, 0, 1);
}

void PlayerManager::SpendMoney(PlayerDataModel& profile, int value, CurrencyDestination destination) {
    profile.DecreaseMoney(value, destination);
    SaveCurrentUsingQuest(kUsingCoin, static_cast<int>(destination), value);
    // Spending 300 coins in the shop adds 300 to the Using row for coins and that destination, 300
    // to the Shop coin row, and 1 to the Shop row with target 0.
    if (IsShopDestination(destination)) SaveCurrentShopQuest(kShopCoin, kShopBuy, SpentAmount(value));
}

void PlayerManager::SpendDiamond(PlayerDataModel& profile, int value, CurrencyDestination destination) {
    profile.DecreaseDiamond(value, destination);
    SaveCurrentUsingQuest(kUsingGem, static_cast<int>(destination), value);
    if (IsShopDestination(destination)) SaveCurrentShopQuest(kShopGem, kShopBuy, SpentAmount(value));
}

void PlayerManager::SaveCurrentUsingQuest(int target, int destination, int value) {
    // The destination is both search key and stored Value2, so each currency has one row per
    // destination; GetCurrentUsingQuest adds them up again.
    CountQuest(QuestType::Using, target, destination, destination, value);
}

void PlayerManager::SaveCurrentUpgradeQuest(int target, int times) {
    try {
        CountQuest(QuestType::Upgrade, target, std::nullopt, -1, times);
    } catch (...) {
        // Counting an upgrade never stops the upgrade.
    }
}

void PlayerManager::SaveCurrentEvovleQuest(int target, int times) {
    CountQuest(QuestType::Evovle, target, std::nullopt, -1, times);
}

void PlayerManager::SaveCurrentChestQuest(int targetId, int times) {
    CountQuest(QuestType::Chest, targetId, std::nullopt, -1, times);
}

void PlayerManager::SaveCurrentLuckySpinQuest(int targetId, int times) {
    CountQuest(QuestType::LuckySpin, targetId, std::nullopt, -1, times);
}

// Counts one purchase on two rows with the same action: the currency's row grows by the amount
// spent, the row with target 0 by one.
void PlayerManager::SaveCurrentShopQuest(int target, int action, int value1) {
    // Both rows are looked up before either changes.
    const std::string name = QuestTypeName(QuestType::Shop);
    auto first = FindQuest(name, target, action);
    auto second = FindQuest(name, 0, action);
    auto count = [&](const std::shared_ptr<PlayerQuestData>& row, int rowTarget, int n) {
        if (row) {
            row->Value1 = Saturate(row->Value1, n);
            row->DailyDate = TodayText();
            row->DailyCurrentValue = Saturate(row->DailyCurrentValue, n);
            ds->Update(*row);
        } else {
            auto fresh = std::make_shared<PlayerQuestData>(QuestType::Shop, n, action, rowTarget);
            fresh->DailyDate = TodayText();
            fresh->DailyCurrentValue = n;
            _questData.push_back(fresh);
            ds->Insert(*fresh);
        }
        SaveGameQuorvelManager::NotifyChange("PlayerQuestData");
    };
    count(first, target, value1);
    count(second, 0, 1);
}

// --- Queries --------------------------------------------------------------------

int PlayerManager::FirstQuestValue(const char* type, int type2, int target, std::optional<int> value2) const {
    const bool daily = type2 == static_cast<int>(QuestSequenceType::Daily);
    for (const auto& row : _questData) {
        if (row->Type != type || row->TargetID != target || (value2 && row->Value2 != *value2)) continue;
        if (!daily) return row->Value1;
        if (IsDatedToday(*row)) return row->DailyCurrentValue;
    }
    return 0;
}

int PlayerManager::GetCurrentKillQuest(int type, int targetID) const {
    // A positive id asks about one enemy. Zero or less means any enemy, so the loop below sums all
    // Kill rows.
    if (targetID > 0) return FirstQuestValue("Kill", type, targetID, std::nullopt);
    const bool daily = type == static_cast<int>(QuestSequenceType::Daily);
    int sum = 0;
    for (const auto& row : _questData) {
        if (row->Type != "Kill") continue;
        if (!daily) {
            sum = Saturate(sum, row->Value1);
        } else if (IsDatedToday(*row)) {
            sum = Saturate(sum, row->DailyCurrentValue);
        }
    }
    return sum;
}

int PlayerManager::GetCurrentUsingQuest(int type, int target) const {
    const bool daily = type == static_cast<int>(QuestSequenceType::Daily);
    int sum = 0;
    for (const auto& row : _questData) {
        // Value2 is not compared, so spending is summed over destinations: 200 coins in one and 50
        // in another give 250.
        if (row->Type != "Using" || row->TargetID != target) continue;
        if (!daily) {
            sum = Saturate(sum, row->Value1);
        } else if (IsDatedToday(*row)) {
            sum = Saturate(sum, row->DailyCurrentValue);
        }
    }
    return sum;
}

int PlayerManager::GetCurrentUpgradeQuest(int type, int target) const {
    return FirstQuestValue("Upgrade", type, target, std::nullopt);
}
int PlayerManager::GetCurrentEvovleQuest(int type, int target) const {
    return FirstQuestValue("Evovle", type, target, std::nullopt);
}
int PlayerManager::GetCurrentChestQuest(int type, int targetId) const {
    return FirstQuestValue("Chest", type, targetId, std::nullopt);
}
int PlayerManager::GetCurrentLuckySpinQuest(int type, int targetId) const {
    return FirstQuestValue("LuckySpin", type, targetId, std::nullopt);
}
int PlayerManager::GetCurrentShopQuest(int type, int target, int action) const {
    return FirstQuestValue("Shop", type, target, action);
}

int PlayerManager::GetCurrentStageId() {
    PlayerDataModel* profile = QuestProfile();
    return profile ? profile->GetUserStage() : 0;
}

// Without `moreTimes` the answer is the profile's own stage and `stageId` is ignored; with it, the
// number of times that stage was completed.
int PlayerManager::GetCurrentCompleteStage(int stageId, bool moreTimes) {
    if (!moreTimes) {
        PlayerDataModel* profile = QuestProfile();
        return profile ? profile->stageID : 0;
    }
    return FirstQuestValue("CompleteStage", 0, stageId, std::nullopt);
}

// Computed from what the player owns now rather than from a counter row, so nothing has to be
// counted beforehand and the value can fall. The development query below works the same way.
int PlayerManager::GetCurrentGatherQuest(int target) { return RosterGatherCount(target); }

int PlayerManager::GetCurrentDevelopmentQuest(int target, int rank) { return RosterEvolvedCount(target, rank); }

}  // namespace quorvel::data
