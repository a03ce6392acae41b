#pragma once
// The static-data manager: every hero, ally, item and enemy definition, the
// level list, the quest lists and the game configuration, the player's
// in-memory roster (PlayerData), and the few values that carry the player's
// choices between scenes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CharacterModel.h"
#include "data/EnemyModel.h"
#include "data/GameConfiguration.h"
#include "data/ItemModel.h"
#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"
#include "engine/Routine.h"

#include "data/ListQuestModel.h"
#include "shell/GameSession.h"

namespace quorvel::data {

class GameTextAssets;

class PlayerData;

class GameDataManager {
public:
    std::shared_ptr<LevelSaveModel> curLevelSelect;
    std::shared_ptr<LevelModel> levelSelect;
    std::string SplashScene = "Splash";
    std::string HomeScene = "Home_scene_2";
    std::string TutorialScene = "TutorialScene";
    std::shared_ptr<PlayerData> playerData;
    int trialTestHero = 3;
    int curMainHero{};
    std::vector<int> listNewItemID;
    std::vector<int> listNewAlliesID;
    std::vector<int> listNewRecipeID;
    GameConfiguration gameConfig;
    ListCharacter listMainCharacter;
    ListCharacter listSupportCharacter;
    ListItemModel lisItemWeaponModel;
    ListItemModel lisItemArmorModel;
    ListItemModel lisItemArtifactModel;
    ListItemModel lisItemMaterialModel;
    ListQuestModel _listCompleteQuestModel;
    ListQuestModel _listDailyQuestModel;
    bool isIpad{};
    bool isIphoneX{};
    int _defauftTabIndex = 2;
    HomeTab lastTabSelect = HomeTab::Fight;
    bool proVersion{};
    ListLevelSave _listLevelSave;
    ListEnemy listEnemy;

    // The manager; on first use builds and loads it without waits.
    static GameDataManager* GetInstance();
    // The start-up load, one step per resumption with the waits between.
    // Run it on a component: owner->StartCoroutine(GameDataManagerGetDataStart()).
    static engine::Routine GameDataManagerGetDataStart();

    // Loads the definition lists from the text assets.
    void GetGameData();

    std::shared_ptr<EnemyModel> GetEnemyWithID(int enemyID) const;
    std::shared_ptr<CharacterModel> GetMainHeroWithId(int idHero) const;
    std::shared_ptr<CharacterModel> GetAlliesHeroWithID(int idAllies) const;
    // Weapons, armors, artifacts, materials in that order.
    std::shared_ptr<ItemModel> GetItemWithId(int itemID) const;
    // The player's main hero: from the roster, else the definition.
    std::shared_ptr<CharacterModel> GetMainHero() const;
    void RemoveAlliesHero(const CharacterModel* heroSelect);
    // Resets the loot-box counters, the black market and the roster, then
    // drops the manager.
    void ResetData();

    static std::string ForMatTimeCounter(int seconds);
    int GetMaterialPrice(int gameItemType) const { return 5; }

    ListCharacter& GetListMainCharacter() { return listMainCharacter; }
    ListCharacter& GetlistSupportCharacter() { return listSupportCharacter; }
    ListItemModel& GetlisItemWeaponModel() { return lisItemWeaponModel; }
    ListItemModel& GetlisItemArmorModel() { return lisItemArmorModel; }
    ListItemModel& GetlisItemArtifactModel() { return lisItemArtifactModel; }
    ListItemModel& GetlisItemMaterialModel() { return lisItemMaterialModel; }
    ListEnemy& GetlistEnemy() { return listEnemy; }
    ListLevelSave& GetListLevelSave() { return _listLevelSave; }
    ListQuestModel& GetListQuestModel() { return _listCompleteQuestModel; }
    ListQuestModel& GetListDailyQuestModel() { return _listDailyQuestModel; }

    // The holder the loads read from; throws when there is none.
    static GameTextAssets& Assets();

    // The failure of the last start-up routine ("" when it loaded).
    static inline std::string startError;

private:
    static std::shared_ptr<GameDataManager> Create();
    void LoadPlayerAndFeatures();
};

}  // namespace quorvel::data
