/*
 * Builds the manager in a fixed order: configuration, publication in the current GameSession,
 * definition lists, player data, then feature start-ups. GetInstance runs that chain in one go,
 * while GameDataManagerGetDataStart spreads it over several resumptions and keeps the failure text
 * in startError. The id lookups scan the loaded lists and hand out shared pointers to the same
 * objects, or null when nothing matches. ResetData takes the manager out of the session, after
 * which GetInstance builds a new one.
 */
#include "data/GameDataManager.h"

#include <cstdio>
#include <exception>

#include "data/ContentRules.h"
#include "data/DataServices.h"
#include "data/FileUtils.h"
#include "data/GameTextAssets.h"
#include "data/PlayerData.h"
#include "engine/Preferences.h"
#include "shell/VqHelper.h"

namespace quorvel::data {

// Turns a null holder into a StaticDataError, so callers can use the reference without a check.
GameTextAssets& GameDataManager::Assets() {
    GameTextAssets* assets = GameTextAssets::GetInstance();
    if (!assets) throw StaticDataError("GameTextAssets: no text-asset holder");
    return *assets;
}

std::shared_ptr<GameDataManager> GameDataManager::Create() {
    auto manager = std::make_shared<GameDataManager>();
    manager->gameConfig =
        FileUtils::LoadJsonFileWithtextAsset<GameConfiguration>(Assets().GetGameConfig(), "game_configuration");
    // The configuration is parsed first, so a failure there publishes nothing. From here on, a
    // GetInstance call made during the remaining load finds this manager instead of starting a
    // second one.
    shell::GameSession::Current().Set(manager);  // published before its lists load
    return manager;
}

void GameDataManager::LoadPlayerAndFeatures() {
    // Assigned before it is filled, so code that reaches playerData through the manager during
    // GetPlayerData sees this object and not null.
    playerData = std::make_shared<PlayerData>();
    playerData->GetPlayerData(gameConfig);
    for (const auto& start : DataServices::Get().featureStartUps()) {
        if (start) start();
    }
}

GameDataManager* GameDataManager::GetInstance() {
    if (auto* found = shell::GameSession::Current().Find<GameDataManager>()) return found;
    auto manager = Create();
    manager->GetGameData();
    manager->LoadPlayerAndFeatures();
    // The raw pointer stays valid after the local shared_ptr ends because the session holds a
    // reference too; callers must not keep it past ResetData.
    return manager.get();
}

engine::Routine GameDataManager::GameDataManagerGetDataStart() {
    // Cleared first, so a retry does not show the message of an earlier failure.
    startError.clear();
    // Lives in the coroutine frame across the waits, so the manager stays alive even if the
    // session drops it between two steps.
    std::shared_ptr<GameDataManager> manager;
    try {
        // Any earlier manager is dropped, so the routine loads afresh where GetInstance would have
        // returned the existing one.
        shell::GameSession::Current().Set<GameDataManager>(nullptr);
        manager = Create();
    } catch (const std::exception& e) {
        // The text is saved before the rethrow, so it can still be read from startError once the
        // exception has ended the routine.
        startError = e.what();
        throw;
    }
    co_await engine::EndOfFrame();
    try {
        manager->GetGameData();
    } catch (const std::exception& e) {
        startError = e.what();
        throw;
    }
    co_await engine::WaitRealtime(0.15f);
    try {
        manager->playerData = std::make_shared<PlayerData>();
        manager->playerData->GetPlayerData(manager->gameConfig);
    } catch (const std::exception& e) {
        startError = e.what();
        throw;
    }
    co_await engine::WaitRealtime(0.15f);
    // Kept as a local because the loop suspends between steps and the list has to last across
    // those waits.
    const auto steps = DataServices::Get().featureStartUps();
    for (const auto& start : steps) {
        // The first start-up that throws ends the routine: later ones do not run and the two
        // device flags below stay false.
        try {
            if (start) start();
        } catch (const std::exception& e) {
            startError = e.what();
            throw;
        }
        co_await engine::WaitRealtime(0.15f);
    }
    auto& prefs = engine::Preferences::Shared();
    // A missing key reads as 0 and so gives false; just a stored 1 gives true.
    manager->isIpad = prefs.GetInt("IsIpad", 0) == 1;
    manager->isIphoneX = prefs.GetInt("isIphoneX", 0) == 1;
}

// Each list is replaced as soon as its asset has parsed, so a throw part way leaves the earlier
// lists new and the later ones untouched. The fix-up loops below run once all lists are in and
// skip null entries.
void GameDataManager::GetGameData() {
    auto& assets = Assets();
    listMainCharacter =
        FileUtils::LoadJsonFileWithtextAsset<ListCharacter>(assets.GetGameCharacters(), "gameCharacters");
    listSupportCharacter = FileUtils::LoadJsonFileWithtextAsset<ListCharacter>(assets.GetGameAllies(), "gameAllies");
    lisItemWeaponModel =
        FileUtils::LoadJsonFileWithtextAsset<ListItemModel>(assets.GetGameItemsWeapon(), "GameItemsWeapon");
    lisItemArmorModel =
        FileUtils::LoadJsonFileWithtextAsset<ListItemModel>(assets.GetGameItemsArmor(), "GameItemsArmor");
    lisItemArtifactModel =
        FileUtils::LoadJsonFileWithtextAsset<ListItemModel>(assets.GetGameItemsArtifact(), "GameItemsArtifact");
    lisItemMaterialModel =
        FileUtils::LoadJsonFileWithtextAsset<ListItemModel>(assets.GetGameItemsMaterial(), "GameItemsMaterial");
    listEnemy = FileUtils::LoadJsonFileWithtextAsset<ListEnemy>(assets.GetgameEnemies(), "gameEnemies");
    _listLevelSave = FileUtils::LoadJsonFileWithtextAsset<ListLevelSave>(assets.GetListAllLevel(), "ListAllLevel");
    _listCompleteQuestModel =
        FileUtils::LoadJsonFileWithtextAsset<ListQuestModel>(assets.GetListCompleteQuest(), "ListCompleteQuest");
    _listDailyQuestModel =
        FileUtils::LoadJsonFileWithtextAsset<ListQuestModel>(assets.GetListDailyQuest(), "ListDailyQuest");
    // A battle needs enemies to end: an enemy list that lost its list is refused here.
    ContentRules::CheckEnemies("data/gameEnemies", listEnemy);
    for (auto& hero : listMainCharacter.listCharacters) {
        if (hero) hero->isSupport = false;
    }
    for (auto& hero : listSupportCharacter.listCharacters) {
        if (!hero) continue;
        // Both flags are set by list membership, whatever the file held: an ally is marked as
        // support and starts unequipped.
        hero->isSupport = true;
        hero->equip = false;
    }
    for (auto& enemy : listEnemy.listEnemy) {
        if (!enemy) continue;
        // Keeps the loaded figures beside the working ones: an enemy read with blood 120 also gets
        // trueBlood 120, overwriting any trueBlood from the file.
        enemy->trueBlood = enemy->blood;
        enemy->trueDamage = enemy->damage;
    }
    using quorvel::shell::VqHelper;
    shell::VqHelper::DebugLog("main heros: " + std::to_string(listMainCharacter.listCharacters.size()));
    shell::VqHelper::DebugLog("allies heros: " + std::to_string(listSupportCharacter.listCharacters.size()));
    shell::VqHelper::DebugLog("items weapon: " + std::to_string(lisItemWeaponModel.listItemModel.size()));
    shell::VqHelper::DebugLog("items armor: " + std::to_string(lisItemArmorModel.listItemModel.size()));
    shell::VqHelper::DebugLog("items artifact: " + std::to_string(lisItemArtifactModel.listItemModel.size()));
    shell::VqHelper::DebugLog("items material: " + std::to_string(lisItemMaterialModel.listItemModel.size()));
    shell::VqHelper::DebugLog("enemy count: " + std::to_string(listEnemy.listEnemy.size()));
}

// A linear scan in which the first match wins when ids repeat. The result is the shared definition
// itself, so a change made through it is seen by later lookups.
std::shared_ptr<EnemyModel> GameDataManager::GetEnemyWithID(int enemyID) const {
    for (const auto& e : listEnemy.listEnemy) {
        if (e && e->charID == enemyID) return e;
    }
    return nullptr;
}

std::shared_ptr<CharacterModel> GameDataManager::GetMainHeroWithId(int idHero) const {
    for (const auto& h : listMainCharacter.listCharacters) {
        if (h && h->charID == idHero) return h;
    }
    return nullptr;
}

std::shared_ptr<CharacterModel> GameDataManager::GetAlliesHeroWithID(int idAllies) const {
    for (const auto& h : listSupportCharacter.listCharacters) {
        if (h && h->charID == idAllies) return h;
    }
    return nullptr;
}

std::shared_ptr<ItemModel> GameDataManager::GetItemWithId(int itemID) const {
    // Pointers avoid copying the lists. If a weapon and a material had the same itemID, the weapon
    // would be returned.
    for (const ListItemModel* list :
         {&lisItemWeaponModel, &lisItemArmorModel, &lisItemArtifactModel, &lisItemMaterialModel}) {
        for (const auto& item : list->listItemModel) {
            if (item && item->itemID == itemID) return item;
        }
    }
    return nullptr;
}

std::shared_ptr<CharacterModel> GameDataManager::GetMainHero() const {
    // Without a player record there is no hero id to look for, so the result is null and not a
    // default hero.
    if (!playerData || !playerData->_playerdata) return nullptr;
    const int wanted = playerData->_playerdata->mainHero;
    for (const auto& h : playerData->listMainCharacter.listCharacters) {
        if (h && h->charID == wanted) return h;
    }
    return GetMainHeroWithId(wanted);
}

void GameDataManager::RemoveAlliesHero(const CharacterModel* heroSelect) {
    if (!playerData || !heroSelect) return;
    auto& list = playerData->listSupportCharacter.listCharacters;
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Compares addresses, not charID: another ally with the same charID stays, and a copy of
        // the hero removes nothing.
        if (it->get() == heroSelect) {
            list.erase(it);
            // Leaves at once, because erase has made the iterator invalid.
            return;
        }
    }
}

void GameDataManager::ResetData() {
    // Features and roster are reset while the manager is still published, so a reset that asks for
    // the instance finds this one and does not trigger a new load.
    DataServices::Get().resetFeatures();
    if (playerData) playerData->ResetData();
    shell::GameSession::Current().Set<GameDataManager>(nullptr);  // last: this goes with it
}

// Uses the shortest form that fits: 45 gives "45", 125 gives "02:05" and 3725 gives "01:02:05".
// Hours are not wrapped at a day, so 90000 gives "25:00:00". A negative count takes the first
// branch, so -5 gives "-5".
std::string GameDataManager::ForMatTimeCounter(int seconds) {
    char buf[64];
    if (seconds < 60) {
        std::snprintf(buf, sizeof buf, "%02d", seconds);
    } else if (seconds < 3600) {
        std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    } else if (seconds < 86400) {
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    } else {
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    }
    return buf;
}

}  // namespace quorvel::data
