#pragma once
// The level cache: level files loaded on first use and kept for the run,
// and the table of the levels where each crafting material drops.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"
#include "shell/GameSession.h"

namespace quorvel::data {

class MapManager {
public:
    static constexpr int kFirstMaterial = 601;
    static constexpr int kLastMaterial = 640;

    // Level numbers per material id 601..640, in id order.
    std::vector<std::vector<int>> listMaterialDrop;
    // Loaded level files by levelJsonPath exactly as the list gives it.
    std::map<std::string, std::shared_ptr<LevelModel>> dictAllLevel;

    static MapManager* GetInstance();

    // Null for a null entry; the cached level; else the level file loaded
    // and cached. A missing, damaged or invalid file throws StaticDataError
    // naming the file, and nothing is cached.
    std::shared_ptr<LevelModel> GetLevel(const std::shared_ptr<LevelSaveModel>& level);
    // Loads every level of the level list, in list order.
    void GetListLevelData();
    // The levels where a material drops (empty outside 601..640).
    const std::vector<int>& GetMaterialLevels(int materialID) const;

    MapManager();

private:
};

}  // namespace quorvel::data
