#pragma once
// An entry of the level list, and the list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

class LevelSaveModel {
public:
    int id{};
    std::string levelMode;
    std::string levelJsonPath;
    int zoneID{};
    int64_t totalBlood{}, totalMinCoins{}, totalMaxCoins{}, totalEnemy{};
    LevelType levelType{LevelType::Normal};
    std::shared_ptr<std::vector<int>> materialID = std::make_shared<std::vector<int>>();

    // Every member; the material list is shared.
    void CopyFromOther(const LevelSaveModel& other) { *this = other; }
};

class ListLevelSave {
public:
    std::vector<std::shared_ptr<LevelSaveModel>> listLevelSaveModel;

    // The first entry of that zone and stage, or null.
    std::shared_ptr<LevelSaveModel> GetLevel(int zone, int level) const;
    int GetLevelInZone(int zone) const;
};

}  // namespace quorvel::data

QUORVEL_JSON_FIELDS(quorvel::data::LevelSaveModel,
                    QJF(id) QJF(levelMode) QJF(levelJsonPath) QJF(zoneID) QJF(totalBlood) QJF(totalMinCoins)
                        QJF(totalMaxCoins) QJF(totalEnemy) QJF(levelType) QJF(materialID))
QUORVEL_JSON_FIELDS(quorvel::data::ListLevelSave, QJF(listLevelSaveModel))
