#pragma once
// The player store: opens the save database, holds the single-row tables
// (profile, login, statistics), keeps the raw rows other parts read (main
// heroes, allies by index, equipped item ids, the quest counters) and writes
// the hero, ally, item and craft rows.
//
// Reads go to the database at once. Row writes are queued on the main-thread
// work queue and run on the next frame in the order asked for; a read in the
// same frame sees the table before the write. A queued write decides when it
// runs: exactly one stored row with the key -> update, any other count ->
// insert; then the table-change hook with the row type's name.
//
// Row objects handed to the queued writes are the live objects screens keep
// changing (shared), so a job writes what the object holds when it runs.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/AllyHeroesDBModel.h"
#include "data/CraftDBModel.h"
#include "data/DataService.h"
#include "data/GameStatsDBModel.h"
#include "data/ItemsDBModel.h"
#include "data/MainHeroesDBModel.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerQuestData.h"
#include "data/PlayerSaveLoginDBModel.h"
#include "data/QuestType.h"
#include "engine/DateTime.h"
#include "shell/GameSession.h"

namespace quorvel::data {

class CharacterModel;
class ItemModel;

class PlayerManager {
public:
    static constexpr const char* DATE_FORMAT = "MM/dd/yyyy";
    static constexpr const char* DB_NAME = "gamedata2.sqlite";

    // The single store; null until first use and again after ResetData ran.

    std::shared_ptr<DataService> ds;
    std::shared_ptr<PlayerDataModel> _playerdata;
    std::shared_ptr<PlayerSaveLoginDBModel> _playerSaveLoginDBModel;
    std::shared_ptr<GameStatsDBModel> _gameStatsDBModel;
    std::vector<std::shared_ptr<MainHeroesDBModel>> listMainHeroes;
    std::map<int, std::shared_ptr<AllyHeroesDBModel>> listAlliesHeroes;
    std::vector<std::shared_ptr<PlayerQuestData>> _questData;
    std::vector<std::string> _questClaimedData;
    std::vector<std::string> _dailyQuestClaimedData;
    // Today's local date at midnight, taken when the store starts.
    engine::DateTime _currentDate;
    // Counter ids of every item some hero wears (may repeat).
    std::vector<int> listItemEquip;
    // The kinds of quest counted since the quest panel last looked; the
    // panel takes them (and empties the list) to raise its badge.
    std::vector<QuestType> countedQuestTypes;

    PlayerManager();
    ~PlayerManager();

    // --- Life cycle and single rows ---------------------------------------
    // Creates, publishes and initialises the store on first use. Also points
    // the game clock's per-second save at SavePlayerData.
    static PlayerManager* GetInstance();
    // Drops the store (the launch does this before each load).

    void Initialize();
    // The first profile row, or a new blank profile (not inserted).
    std::shared_ptr<PlayerDataModel> GetSavePlayerDataModel();
    // Keeps `player`, fills both claim lists; inserts it when the profile
    // table has no row.
    void SetPlayerData(std::shared_ptr<PlayerDataModel> player);
    // The first login row, or a new blank one inserted at once.
    std::shared_ptr<PlayerSaveLoginDBModel> GetPlayerSaveLoginDBModel();
    // The first statistics row, or a new one (id 1, dayActive 1) inserted at once.
    std::shared_ptr<GameStatsDBModel> GetGameStatsDBModel();
    // The second half of start-up, after the profile is set.
    void GetPlayerData();

    // --- Loads (immediate reads) -------------------------------------------
    std::map<int, std::shared_ptr<MainHeroesDBModel>> GetListMainHeroes();
    // Allies by index, with the index repair: rows with index 0 get free
    // numbers, and the ally table is then rewritten in one transaction that
    // rolls back on any error (the stored rows stay as they were).
    std::map<int, std::shared_ptr<AllyHeroesDBModel>> GetListAllyHeroes();
    // Items by counter id, with `equip` recomputed from the heroes' slots.
    std::map<int, std::shared_ptr<ItemsDBModel>> LoadAllItems();
    // Every recipe row, or nullopt when the table is empty.
    std::optional<std::vector<std::shared_ptr<CraftDBModel>>> GetListCraft();
    // The owned main-hero row from the roster, or null.
    std::shared_ptr<MainHeroesDBModel> GetMainHeroWithID(int heroID);
    void UpdateAllyData();
    void ResetAllyDataAsNew();
    int GetNumbAlliesEpic() const;
    std::string GetCurrentDate() const;

    // --- Queued writes ------------------------------------------------------
    void SavePlayerData();
    void SavePlayerSaveLoginDBModel();
    void SaveGameStats();
    int SaveMainHeroes(std::shared_ptr<MainHeroesDBModel> hero);
    int SaveAllyHeroes(const std::shared_ptr<AllyHeroesDBModel>& hero);
    int SaveItems(std::shared_ptr<ItemsDBModel> items);
    int SaveCraft(std::shared_ptr<CraftDBModel> craft);
    void RemoveAllyHeroes(const std::shared_ptr<AllyHeroesDBModel>& hero,
                          const CharacterModel* heroRemoveModel = nullptr);
    void RemoveItems(const std::shared_ptr<ItemsDBModel>& items);
    // Not queued.
    void RemoveCraft(const std::shared_ptr<CraftDBModel>& craft);
    // Deletes every row of the nine player tables, then drops the store.
    void ResetData();

    // --- Row changes the store records --------------------------------------
    // The hero's slot of the item's type takes `newItem` (without one, the
    // slot of `curItem`'s type empties), then the row's write is queued.
    void EquipItem(const std::shared_ptr<MainHeroesDBModel>& hero, const ItemModel* newItem, const ItemModel* curItem);
    void EquipItem(const std::shared_ptr<AllyHeroesDBModel>& ally, const ItemModel* newItem, const ItemModel* curItem);
    void UnEquipItem(const std::shared_ptr<MainHeroesDBModel>& hero, const ItemModel* curItem);
    void UnEquipItem(const std::shared_ptr<AllyHeroesDBModel>& ally, const ItemModel* curItem);
    // Takes coins or gems from `profile` and counts them toward the spending
    // quests, and toward the shop quests when spent in a shop (the shop, the
    // black market, the loot boxes).
    void SpendMoney(PlayerDataModel& profile, int value, CurrencyDestination destination);
    void SpendDiamond(PlayerDataModel& profile, int value, CurrencyDestination destination);

    // --- Quest counters ------------------------------------------------------
    void UpdateQuestDatabase();
    void UpdateQuestClaimList();
    void UpdateDailyQuestClaimList();
    bool CheckQuestClaimState(bool isDaily, int questId, int childQuestId) const;
    void AddQuestClaimList(int questId, int questChildId);
    void AddDailyQuestClaimList(int questId, int questChildId);
    void SaveQuestData(const std::shared_ptr<PlayerQuestData>& quest);
    void ResetDailyQuest();
    void ResetQuestAsNew();

    void SaveKillQuestData(const std::vector<std::pair<int, int>>& data);
    void SaveKillQuestData(const std::map<int, int>& data);
    void SaveCompleteStage(int stageId);
    void SaveCurrentUsingQuest(int target, int destination, int value);
    void SaveCurrentUpgradeQuest(int target, int times);
    void SaveCurrentEvovleQuest(int target, int times);
    void SaveCurrentChestQuest(int targetId, int times);
    void SaveCurrentLuckySpinQuest(int targetId, int times);
    void SaveCurrentShopQuest(int target, int action, int value1);

    int GetCurrentKillQuest(int type, int targetID) const;
    int GetCurrentUsingQuest(int type, int target) const;
    int GetCurrentUpgradeQuest(int type, int target) const;
    int GetCurrentEvovleQuest(int type, int target) const;
    int GetCurrentChestQuest(int type, int targetId) const;
    int GetCurrentLuckySpinQuest(int type, int targetId) const;
    int GetCurrentShopQuest(int type, int target, int action) const;
    int GetCurrentStageId();
    int GetCurrentCompleteStage(int stageId, bool moreTimes);
    int GetCurrentGatherQuest(int target);
    int GetCurrentDevelopmentQuest(int target, int rank);

    // The claim key "{questId}.{childId}".
    static std::string ClaimKey(int questId, int childId);

private:
    // The profile the quest code reads: `_playerdata`, else the static-data
    // manager's player profile (remembered).
    PlayerDataModel* QuestProfile();
    bool IsDatedToday(const PlayerQuestData& row) const;
    std::shared_ptr<PlayerQuestData> FindQuest(const std::string& type, int target, std::optional<int> value2) const;
    // The counting steps for one row: add `n` to the first row of the kind
    // and keys (written at once), or insert a new row; then the change hook.
    void CountQuest(QuestType type, int target, std::optional<int> matchValue2, int newValue2, int n);
    int FirstQuestValue(const char* type, int type2, int target, std::optional<int> value2) const;

    template <class T, class KeyFn>
    void QueueUpsert(std::shared_ptr<T> row, KeyFn key, const char* tableName);
    template <class Row>
    void QueueSingleRow(std::shared_ptr<Row> PlayerManager::*field, const char* notice);

    // The in-memory roster (the static-data manager's player data).
    static std::shared_ptr<MainHeroesDBModel> OwnedMainHero(int heroID);
    // Clears the equip flag of the owned item row and its model; the row, or null.
    static std::shared_ptr<ItemsDBModel> UnequipOwnedItem(int counterId);
    // The static-data manager's player profile, or null.
    static std::shared_ptr<PlayerDataModel> RosterProfile();
    // Gather quest: owned main heroes (0), owned allies (1), total stars (2).
    static int RosterGatherCount(int target);
    // Owned main heroes (target 0) or allies (other) at evolution `rank` or above.
    static int RosterEvolvedCount(int target, int rank);
    // The stage store's star total as last computed.
    static int RosterTotalStar();

    std::weak_ptr<PlayerManager> self_;

    std::string TodayText() const;
};

}  // namespace quorvel::data
