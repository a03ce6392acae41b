#pragma once
// The player's roster and inventory as the screens use them: the profile
// row, owned heroes and allies as hero definitions carrying the player's
// levels, owned items as item models carrying the player's level, count,
// equip flag and counter id, filed by kind and by hero class. Rebuilt from
// the player store's rows once per start, then kept up to date by the code
// that grants or spends things.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/AllyHeroesDBModel.h"
#include "data/CharacterModel.h"
#include "data/CraftDBModel.h"
#include "data/GameConfiguration.h"
#include "data/HeroData.h"
#include "data/ItemModel.h"
#include "data/ItemsDBModel.h"
#include "data/MainHeroesDBModel.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerQuestData.h"

namespace quorvel::data {

class PlayerData {
public:
    std::shared_ptr<PlayerDataModel> _playerdata = std::make_shared<PlayerDataModel>();
    std::map<int, std::shared_ptr<MainHeroesDBModel>> listMainHeroesDB;
    std::map<int, std::shared_ptr<AllyHeroesDBModel>> listAllyHeroesDB;
    std::map<int, std::shared_ptr<ItemsDBModel>> listAllItemsDB;
    std::vector<std::shared_ptr<PlayerQuestData>> QuestData;
    std::vector<std::string> QuestClaimedData;
    ListCharacter listMainCharacter;
    ListCharacter listSupportCharacter;
    ListItemModel listItemWeapontModel;
    ListItemModel listItemArmorModel;
    ListItemModel listItemArtifactModel;
    ListItemModel listItemMaterialModel;
    ListItemModel listItemArcherModel;
    ListItemModel listItemKnightModel;
    ListItemModel listItemMageModel;
    ListItemModel listItemAllModel;
    std::vector<std::shared_ptr<CraftDBModel>> listCraftModel;
    std::shared_ptr<HeroData> _mainHeroData = std::make_shared<HeroData>();
    int temdCounterItem{};

    // Start-up load: a saved player is rebuilt from the rows, a new one is
    // given the start values of `gameConfig` and stored.
    void GetPlayerData(const GameConfiguration& gameConfig);
    // Rebuilds every list and map from the database.
    void GetPlayerSaveData();
    void SavePlayerData();

    // One new piece at level 1, count 1.
    void AddNewItems(const ItemModel& copyItems);
    // One new piece at `levelItem`, count 1.
    void AddNewItemsWithLevel(const ItemModel& copyItems, int levelItem);
    // One new row holding `itemCount` at `itemLevel`.
    std::shared_ptr<ItemsDBModel> AddNewItems(const ItemModel& copyItems, int itemCount, int itemLevel);
    int GetItemCounterID() const;
    void CheckItemType(const std::shared_ptr<ItemModel>& newItems);
    // The owned-ally model of a new ally row (no database write).
    void AddNewAllies(const AllyHeroesDBModel& allyes);
    // Gives an ally instance skills of its own at the level its row keeps.
    static void OwnAllySkills(CharacterModel& ally, const AllyHeroesDBModel& row);
    std::shared_ptr<CharacterModel> GetAlliesHeroWithID(int idAllies) const;
    // The owned row a grant of this item adds to, or null.
    std::shared_ptr<ItemsDBModel> GetItemModelWithID(int itemID) const;
    // Unworn rows of that item holding at least 1, by level ascending.
    std::vector<std::shared_ptr<ItemsDBModel>> GetItemCraftWithID(int itemID) const;
    std::shared_ptr<CraftDBModel> GetCraftDBModel(int craftID) const;
    static int GetGemUpgrade(int level);
    int GetNumbEpicItem() const;
    // Clears the roster and inventory (the reset of all game data).
    void ResetData();

    // An evolution level brought inside the hero's evolution rows (1 when it
    // has none).
    static int ClampEvolution(int evolutionLevel, const CharacterModel& hero);

private:
    std::shared_ptr<ItemModel> NewModel(const ItemModel& definition, int count, int level, int counter) const;
    std::shared_ptr<ItemsDBModel> StoreNewRow(const std::shared_ptr<ItemModel>& model);
    void FinishNewItem(int counterID);
    std::string RandomGuestName() const;
};

}  // namespace quorvel::data
