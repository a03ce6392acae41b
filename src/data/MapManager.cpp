/*
 * Turns entries of the level list into loaded levels and tells which levels drop a material.
 * GetLevel asks the cache first; on a miss it reads the file, checks the level and only then
 * stores it. The manager belongs to the current game session, which makes it on first request.
 */
#include "data/MapManager.h"

#include <functional>

#include "data/ContentRules.h"
#include "data/FileUtils.h"
#include "data/GameDataManager.h"

namespace quorvel::data {

namespace {

// The position is the key: row 0 is material 601, and the fourth row, {1, 6, 16}, is 604. A row
// inserted in the middle would shift the materials after it.
const std::array<std::vector<int>, 40>& MaterialTable() {
    static const std::array<std::vector<int>, 40> table = {{
        {4, 11},
        {9, 12},
        {7, 13},
        {1, 6, 16},
        {2, 17},
        {8, 19},
        {22, 23},
        {23, 28, 29},
        {22, 28},
        {11, 18},
        {21, 26, 27},
        {24, 28},
        {24, 26, 29},
        {21, 27},
        {23, 26, 29},
        {33, 38, 42, 49},
        {32, 38, 42},
        {31, 39},
        {32, 37, 44},
        {33, 36},
        {31, 41},
        {32, 39, 43, 46},
        {31, 41, 47},
        {34, 36, 43},
        {34, 37, 44, 48},
        {51, 77, 86},
        {53, 58, 61, 76, 91},
        {56, 87},
        {66, 73, 88},
        {57, 92, 96},
        {54, 63},
        {67, 79},
        {62, 71, 84, 97},
        {52, 64, 72, 83, 94},
        {68, 74, 82},
        {69, 78, 81, 89, 98},
        {6, 18},
        {7, 14},
        {24, 27},
        {59, 93, 99},
    }};
    return table;
}

// Removes each ".json" in the name, so "a/b.json" becomes "Level/a/b".
std::string ResourcePath(const std::string& levelJsonPath) {
    std::string name = levelJsonPath;
    for (size_t pos; (pos = name.find(".json")) != std::string::npos;) name.erase(pos, 5);
    return "Level/" + name;
}

}  // namespace

MapManager::MapManager() {
    const auto& table = MaterialTable();
    listMaterialDrop.assign(table.begin(), table.end());
}

MapManager* MapManager::GetInstance() {
    return shell::GameSession::Current().GetOrMake<MapManager>([] { return std::make_shared<MapManager>(); });
}

std::shared_ptr<LevelModel> MapManager::GetLevel(const std::shared_ptr<LevelSaveModel>& level) {
    if (!level) return nullptr;
    auto it = dictAllLevel.find(level->levelJsonPath);
    if (it != dictAllLevel.end()) return it->second;
    auto model =
        std::make_shared<LevelModel>(FileUtils::LoadTextEncodeFile<LevelModel>(ResourcePath(level->levelJsonPath)));
    // A level that cannot be played to its end is refused, never kept.
    const auto* data = shell::GameSession::Current().Find<GameDataManager>();
    // A throw here leaves before the cache is written. When the session holds no GameDataManager,
    // the check gets an empty function in place of the enemy lookup.
    ContentRules::CheckLevel(
        "Level/" + level->levelJsonPath, *model,
        data ? std::function<bool(int)>([data](int id) { return data->GetEnemyWithID(id) != nullptr; })
             : std::function<bool(int)>());
    dictAllLevel[level->levelJsonPath] = model;
    return model;
}

// The returned models are dropped because the cache keeps them. An exception ends the loop, with
// the earlier levels already cached.
void MapManager::GetListLevelData() {
    auto* data = GameDataManager::GetInstance();
    for (const auto& entry : data->_listLevelSave.listLevelSaveModel) GetLevel(entry);
}

// Id 601 reads index 0 and 640 reads index 39. `none` is static so that a reference to it can be
// returned.
const std::vector<int>& MapManager::GetMaterialLevels(int materialID) const {
    static const std::vector<int> none;
    if (materialID < kFirstMaterial || materialID > kLastMaterial) return none;
    return listMaterialDrop[static_cast<size_t>(materialID - kFirstMaterial)];
}

}  // namespace quorvel::data
