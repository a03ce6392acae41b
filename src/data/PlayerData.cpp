/*
 * Keeps the running state of the player by joining stored rows from PlayerManager with definitions
 * from GameDataManager. GetPlayerData comes first: it loads the profile or makes a new one, and
 * both paths go through GetPlayerSaveData, which rebuilds the lists of heroes, allies and items.
 * An item is one row plus one shared model that stands in several lists, so a change to the model
 * shows in all of them, while a removal has to reach each list. New items take a counter id, are
 * stored, join the lists and then count for quests.
 */
#include "data/PlayerData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "data/CurrencyDestination.h"
#include "data/GameConstant.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/NewPlayerProfile.h"
#include "data/PlayerManager.h"
#include "data/QuestHelper.h"
#include "engine/DateTime.h"
#include "engine/Preferences.h"
#include "engine/Random.h"

namespace quorvel::data {

namespace {

GameDataManager& Data() { return *GameDataManager::GetInstance(); }

// Keeps the order of insertion; adding a value that is already there changes nothing.
void AppendUnique(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

// The number is random and not checked against other names, so two guests can share one.
std::string PlayerData::RandomGuestName() const {
    return "Guest " + std::to_string(engine::Random::Shared().Range(1, 9999999));
}

// With three rows, 0 becomes 1 and 5 becomes 3. A hero without rows is answered first, because
// std::clamp is undefined when its upper bound is below the lower one.
int PlayerData::ClampEvolution(int evolutionLevel, const CharacterModel& hero) {
    const int rows = static_cast<int>(hero.evolutionList.size());
    if (rows < 1) return 1;
    return std::clamp(evolutionLevel, 1, rows);
}

// A nonzero `Tutorial` marks a player who has begun. At 0 the profile is overwritten with a new
// one, so a player who left before the first tutorial step starts again.
void PlayerData::GetPlayerData(const GameConfiguration& gameConfig) {
    auto* store = PlayerManager::GetInstance();
    _playerdata = store->GetSavePlayerDataModel();
    if (_playerdata->Tutorial != 0) {
        _playerdata = store->GetSavePlayerDataModel();
        store->SetPlayerData(_playerdata);
        if (_playerdata->gift7day <= 0) _playerdata->gift7day = 0;
        GetPlayerSaveData();
        GameStageManager::GetInstance()->CheckGameStage();
        return;
    }
    *_playerdata = NewPlayerProfile(gameConfig, RandomGuestName());
    auto& prefs = engine::Preferences::Shared();
    prefs.SetInt(GameConstant::firstOpenApp, 1);
    store->ResetQuestAsNew();
    store->ResetAllyDataAsNew();
    // SavePlayerData takes no row, so the new profile is handed to the store before it is called.
    store->SetPlayerData(_playerdata);
    store->SavePlayerData();
    listCraftModel.clear();
    GetPlayerSaveData();
    prefs.Save();
}

void PlayerData::SavePlayerData() { PlayerManager::GetInstance()->SavePlayerData(); }

// Needs `_playerdata` to be set, as the name, main hero and compensation mark come from it. The
// lists are replaced rather than extended, so a second call does not double them. Main heroes come
// before the compensation, which adds up their levels.
void PlayerData::GetPlayerSaveData() {
    auto* store = PlayerManager::GetInstance();
    auto& data = Data();
    auto crafts = store->GetListCraft();
    // A null result from the store becomes an empty list.
    listCraftModel = crafts ? std::move(*crafts) : std::vector<std::shared_ptr<CraftDBModel>>{};
    listAllyHeroesDB = store->GetListAllyHeroes();
    listMainHeroesDB = store->GetListMainHeroes();
    listMainCharacter = ListCharacter();

    if (!_playerdata->name || _playerdata->name->empty()) {
        // Saved at once, so the player keeps this guest name at the next start.
        _playerdata->name = RandomGuestName();
        SavePlayerData();
    }

    // Main heroes.
    for (auto& [charID, row] : listMainHeroesDB) {
        if (!row) continue;
        for (auto& def : data.GetListMainCharacter().listCharacters) {
            if (!def) continue;
            // Set on the shared definition before the id test, and so also on the definitions
            // passed on the way to the match.
            def->equip = def->charID == _playerdata->mainHero;
            if (def->charID != row->charID) continue;
            auto hero = std::make_shared<CharacterModel>();
            hero->CopyDataFromOtherChar(*def);
            hero->level = row->level;
            // A stored evolution level outside the hero's rows is brought inside.
            row->evolutionLevel = ClampEvolution(row->evolutionLevel, *def);
            hero->evolutionLevel = row->evolutionLevel;
            // Reads the skills of the new hero, so it has to follow the copy from the definition.
            row->GetListSkill(*hero);
            listMainCharacter.listCharacters.push_back(hero);
            break;
        }
    }

    // The one-time gem compensation.
    if (_playerdata->fixBug == 0) {
        // A hero at level 25 and evolution 2 adds 25 * 2 * 5 = 250 and 300. If it is the only one,
        // the grant is 550 + 200 = 750. Heroes below level 10 at evolution 1 add nothing, and a
        // sum of 0 pays nothing, not even the 200.
        int64_t sum = 0;
        for (const auto& hero : listMainCharacter.listCharacters) {
            sum += GetGemUpgrade(hero->level);
            if (hero->evolutionLevel == 3) {
                sum += 1350;
            } else if (hero->evolutionLevel == 2) {
                sum += 300;
            }
        }
        if (sum >= 1) {
            // Summed in 64 bits and capped, since the grant is passed as an int.
            const int grant = static_cast<int>(std::min<int64_t>(sum + 200, std::numeric_limits<int>::max()));
            _playerdata->IncreaseDiamond(grant, CurrencyDestination::Others);
            auto& prefs = engine::Preferences::Shared();
            prefs.SetInt("gemFixBugUpgrade", grant);
            prefs.Save();
        }
        // Set even when nothing was due, so the sum is not worked out again at the next load.
        _playerdata->fixBug = 1;
        SavePlayerData();
    }

    // Allies.
    listSupportCharacter = ListCharacter();
    // A row whose hero has no definition gets no running ally, but stays in listAllyHeroesDB.
    for (auto& [index, row] : listAllyHeroesDB) {
        if (!row) continue;
        auto def = data.GetAlliesHeroWithID(row->charID);
        if (!def) continue;
        if (row->evolutionLevel < 1) row->evolutionLevel = 1;
        row->evolutionLevel = ClampEvolution(row->evolutionLevel, *def);
        auto ally = std::make_shared<CharacterModel>();
        ally->CopyDataFromOtherChar(*def);
        ally->level = row->level;
        ally->evolutionLevel = row->evolutionLevel;
        ally->isSupport = true;
        // Tells owned allies apart; GetAlliesHeroWithID searches by this number.
        ally->index = row->indexHero;
        // Comes after the copy because it replaces the skills that the copy brought in.
        OwnAllySkills(*ally, *row);
        listSupportCharacter.listCharacters.push_back(ally);
    }

    // Items.
    listAllItemsDB = store->LoadAllItems();
    listItemWeapontModel = ListItemModel();
    listItemArmorModel = ListItemModel();
    listItemArtifactModel = ListItemModel();
    listItemMaterialModel = ListItemModel();
    listItemAllModel = ListItemModel();
    listItemArcherModel = ListItemModel();
    listItemKnightModel = ListItemModel();
    listItemMageModel = ListItemModel();
    // Builds one model per row and files it. A row with an unknown id gets no model but stays in
    // listAllItemsDB, so its counter id still counts as taken.
    for (auto& [counter, row] : listAllItemsDB) {
        if (!row) continue;
        const int id = row->id;
        ListItemModel* defs = nullptr;
        ListItemModel* kind = nullptr;
        // The id alone decides the kind here: up to 200 weapons, 201 to 400 armor, 401 to 600
        // artifacts, 601 to 1000 materials. So 600 is an artifact and 601 a material; ids above
        // 1000 are skipped.
        if (id <= 200) {
            defs = &data.GetlisItemWeaponModel();
            kind = &listItemWeapontModel;
        } else if (id <= 400) {
            defs = &data.GetlisItemArmorModel();
            kind = &listItemArmorModel;
        } else if (id <= 600) {
            defs = &data.GetlisItemArtifactModel();
            kind = &listItemArtifactModel;
        } else if (id <= 1000) {
            defs = &data.GetlisItemMaterialModel();
            kind = &listItemMaterialModel;
        } else {
            continue;
        }
        for (const auto& def : defs->listItemModel) {
            if (!def || def->itemID != id) continue;
            auto model = NewModel(*def, row->numb, row->level, row->counterID);
            // NewModel does not take the equip state, so it is carried over from the row.
            model->equip = row->equip;
            row->_itemModel = model;
            kind->listItemModel.push_back(model);
            // On loading, materials stand only in their own list, not in the list of all items or
            // the class lists.
            if (kind != &listItemMaterialModel) {
                listItemAllModel.listItemModel.push_back(model);
                CheckItemType(model);
            }
        }
    }
}

// Count, level and counter id belong to the owned item and replace those of the definition, which
// stays unchanged.
std::shared_ptr<ItemModel> PlayerData::NewModel(const ItemModel& definition, int count, int level, int counter) const {
    auto model = std::make_shared<ItemModel>(definition);  // holds values only: a deep copy
    model->numb = count;
    model->level = level;
    model->counterID = counter;
    return model;
}

// The row is keyed by the model's counter id, which has to be a fresh one: an existing row under
// that key would be replaced in the map. The item starts unequipped.
std::shared_ptr<ItemsDBModel> PlayerData::StoreNewRow(const std::shared_ptr<ItemModel>& model) {
    auto row = std::make_shared<ItemsDBModel>();
    row->counterID = model->counterID;
    row->id = model->itemID;
    row->level = model->level;
    row->numb = model->numb;
    row->equip = 0;
    row->_itemModel = model;
    listAllItemsDB[row->counterID] = row;
    PlayerManager::GetInstance()->SaveItems(row);
    return row;
}

void PlayerData::FinishNewItem(int counterID) {
    // Marks the counter id, not the item id, so two items of one kind are marked separately.
    // Without a GameDataManager in the session the mark is skipped, but the quest count still goes
    // up, by 1 whatever the stack size.
    if (auto* data = shell::GameSession::Current().Find<GameDataManager>())
        AppendUnique(data->listNewItemID, counterID);
    QuestHelper::OnCollectItem(1);
}

void PlayerData::AddNewItems(const ItemModel& copyItems) {
    // Taken before the row is stored, because the stored row moves the next free id.
    temdCounterItem = GetItemCounterID();
    auto model = NewModel(copyItems, 1, 1, temdCounterItem);
    StoreNewRow(model);
    CheckItemType(model);
    listItemAllModel.listItemModel.push_back(model);
    switch (model->itemType) {
        case ItemType::Weapon: listItemWeapontModel.listItemModel.push_back(model); break;
        case ItemType::Armor: listItemArmorModel.listItemModel.push_back(model); break;
        case ItemType::Artifact: listItemArtifactModel.listItemModel.push_back(model); break;
        case ItemType::Material: {
            listItemMaterialModel.listItemModel.push_back(model);
            auto& all = listItemAllModel.listItemModel;
            // Takes the material out again, since the push above puts an item of any kind into the
            // list of all items.
            all.erase(std::remove(all.begin(), all.end(), model), all.end());
            break;
        }
        default: break;
    }
    FinishNewItem(temdCounterItem);
}

// Adds a single item, with a count of 1.
void PlayerData::AddNewItemsWithLevel(const ItemModel& copyItems, int levelItem) {
    AddNewItems(copyItems, 1, levelItem);
}

// Makes one new row holding `itemCount` pieces and does not merge it with a stack of the same
// item. The new row is returned to the caller.
std::shared_ptr<ItemsDBModel> PlayerData::AddNewItems(const ItemModel& copyItems, int itemCount, int itemLevel) {
    temdCounterItem = GetItemCounterID();
    auto model = NewModel(copyItems, itemCount, itemLevel, temdCounterItem);
    auto row = StoreNewRow(model);
    if (model->itemType != ItemType::Material) listItemAllModel.listItemModel.push_back(model);
    CheckItemType(model);
    switch (model->itemType) {
        case ItemType::Weapon: listItemWeapontModel.listItemModel.push_back(model); break;
        case ItemType::Armor: listItemArmorModel.listItemModel.push_back(model); break;
        case ItemType::Artifact: listItemArtifactModel.listItemModel.push_back(model); break;
        case ItemType::Material: listItemMaterialModel.listItemModel.push_back(model); break;
        default: break;
    }
    FinishNewItem(temdCounterItem);
    return row;
}

// The map is ordered, so its last key is the highest: with 1, 2 and 7 the next id is 8, and the
// gap is not filled.
int PlayerData::GetItemCounterID() const {
    if (listAllItemsDB.empty()) return 1;
    return listAllItemsDB.rbegin()->first + 1;
}

void PlayerData::CheckItemType(const std::shared_ptr<ItemModel>& newItems) {
    if (!newItems) return;
    switch (newItems->characterType) {
        case CharacterType::Knight: listItemKnightModel.listItemModel.push_back(newItems); break;
        case CharacterType::Archer: listItemArcherModel.listItemModel.push_back(newItems); break;
        case CharacterType::Magic: listItemMageModel.listItemModel.push_back(newItems); break;
        // An item for all classes stands in the three class lists as the same shared model.
        case CharacterType::All:
            listItemArcherModel.listItemModel.push_back(newItems);
            listItemKnightModel.listItemModel.push_back(newItems);
            listItemMageModel.listItemModel.push_back(newItems);
            break;
        default: break;
    }
}

// Adds only the running ally: the row is neither put into listAllyHeroesDB nor saved here. An
// unknown hero id adds nothing.
void PlayerData::AddNewAllies(const AllyHeroesDBModel& allyes) {
    auto def = Data().GetAlliesHeroWithID(allyes.charID);
    if (!def) return;
    auto ally = std::make_shared<CharacterModel>();
    ally->CopyDataFromOtherChar(*def);
    ally->isSupport = true;
    ally->index = allyes.indexHero;
    OwnAllySkills(*ally, allyes);
    listSupportCharacter.listCharacters.push_back(ally);
}

void PlayerData::OwnAllySkills(CharacterModel& ally, const AllyHeroesDBModel& row) {
    // Each instance levels its skill on its own: a copy of the definition's,
    // at the level its row keeps as text (1 when empty or unreadable).
    int level = 1;
    // std::stoi reads leading digits, so "5x" gives 5. Text without a number, or with one too
    // large for int, throws and gives 1; "0" is raised to 1.
    if (row.skillLevel) {
        try {
            level = std::max(1, std::stoi(*row.skillLevel));
        } catch (const std::exception&) {
            level = 1;
        }
    }
    for (auto& skill : ally.skillList) {
        if (!skill) continue;
        // `skill` is a reference, so this replaces the pointer in the ally's own list and leaves
        // the definition's skill object alone.
        skill = std::make_shared<SkillModel>(*skill);
        skill->level = level;
    }
}

// Compares `index`, the number of the owned ally, not its hero id.
std::shared_ptr<CharacterModel> PlayerData::GetAlliesHeroWithID(int idAllies) const {
    for (const auto& ally : listSupportCharacter.listCharacters) {
        if (ally && ally->index == idAllies) return ally;
    }
    return nullptr;
}

// Picks a row of the lowest level and, within that level, prefers an unequipped one. With an
// equipped and a free row at level 1 and a free one at level 2, it returns the free level 1 row. A
// lone row is returned even if equipped.
std::shared_ptr<ItemsDBModel> PlayerData::GetItemModelWithID(int itemID) const {
    std::vector<std::shared_ptr<ItemsDBModel>> rows;
    for (const auto& [counter, row] : listAllItemsDB) {
        if (row && row->id == itemID) rows.push_back(row);
    }
    if (rows.empty()) return nullptr;
    if (rows.size() == 1) return rows.front();
    // Stable, so rows of equal level stay in counter order; of several free ones the last is held.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
    auto held = rows.front();
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i]->equip == 0 && rows[i]->level <= held->level) held = rows[i];
    }
    return held;
}

// Equipped rows and empty stacks are left out. The lowest level comes first, so a caller that
// takes from the front uses up the least upgraded items.
std::vector<std::shared_ptr<ItemsDBModel>> PlayerData::GetItemCraftWithID(int itemID) const {
    std::vector<std::shared_ptr<ItemsDBModel>> rows;
    for (const auto& [counter, row] : listAllItemsDB) {
        if (row && row->id == itemID && row->equip == 0 && row->numb >= 1) rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
    return rows;
}

std::shared_ptr<CraftDBModel> PlayerData::GetCraftDBModel(int craftID) const {
    for (const auto& row : listCraftModel) {
        if (row && row->craftID == craftID) return row;
    }
    return nullptr;
}

// level / 10 is an integer division: level 9 gives 0, level 10 gives 50 and level 19 gives 95. The
// product is made in 64 bits and capped at the int maximum.
int PlayerData::GetGemUpgrade(int level) {
    if (level <= 0) return 0;
    const int64_t gems = static_cast<int64_t>(level) * (level / 10) * 5;
    return static_cast<int>(std::min<int64_t>(gems, std::numeric_limits<int>::max()));
}

// Counts stacks, not pieces: an epic item with `numb` 3 counts once.
int PlayerData::GetNumbEpicItem() const {
    int count = 0;
    for (const auto& item : listItemAllModel.listItemModel) {
        if (item && item->numb > 0 &&
            (item->gameItemType == GameItemsType::Epic || item->gameItemType == GameItemsType::Legendary)) {
            ++count;
        }
    }
    return count;
}

// Empties the lists in memory only; the stored rows and `_playerdata` are not touched here. With
// listAllItemsDB empty, the next item gets counter id 1 again.
void PlayerData::ResetData() {
    listMainHeroesDB.clear();
    listAllyHeroesDB.clear();
    listAllItemsDB.clear();
    listMainCharacter = ListCharacter();
    listSupportCharacter = ListCharacter();
    for (auto* list : {&listItemWeapontModel, &listItemArmorModel, &listItemArtifactModel, &listItemMaterialModel,
                       &listItemArcherModel, &listItemKnightModel, &listItemMageModel, &listItemAllModel}) {
        list->listItemModel.clear();
    }
    listCraftModel.clear();
    temdCounterItem = 0;
}

}  // namespace quorvel::data
