#pragma once
// The player's progress through the campaign: one stage row per level
// played and one zone row per zone reached, cached per zone. Writes go
// straight to the database (not through the player store's queue).
#include <array>
#include <map>
#include <memory>

#include "data/GameStageDBModel.h"
#include "data/LevelSaveModel.h"
#include "data/ZoneDBModel.h"
#include "shell/GameSession.h"

namespace quorvel::data {

class DataService;

class GameStageManager {
public:
    static constexpr int kZones = 10;
    static constexpr int kStagesPerZone = 10;

    std::shared_ptr<DataService> ds;
    // Stage rows of zones 1..10 (index zone - 1), by stageID.
    std::array<std::map<int, std::shared_ptr<GameStageDBModel>>, kZones> listStage;
    std::map<int, std::shared_ptr<ZoneDBModel>> listZoneID;
    int TotalStar{};
    int curZonePlay{};

    // Creates the store on first use (borrowing the player store's database)
    // and loads the cache.
    static GameStageManager* GetInstance();

    void GetListGameStage();
    // The cached row, or a new zero-star row (cached for zones 1..10, not
    // written). Never null.
    std::shared_ptr<GameStageDBModel> GetGameStage(int zoneID, int stageID);
    // No stored row for the level: insert it. Otherwise update it (the
    // cached row takes the stored id when it has none) and advance the zone.
    void SaveGameStage(const std::shared_ptr<GameStageDBModel>& gameStage);
    void SaveZoneDbModel(const std::shared_ptr<ZoneDBModel>& zoneDBModel);
    // The level after (stageId, zoneID), opening the next zone when needed;
    // null after zone 10.
    std::shared_ptr<LevelSaveModel> GetNextLevel(int stageId, int zoneID);
    int GetStarOnZone(int zoneID) const;
    int GetTotalStar();
    int GetTotalStar(int zoneID);
    // Start-up repair of the profile's zone and stage from the stage rows;
    // never beyond zone 10 stage 10.
    void CheckGameStage();
    void ResetDailyPlay();
    void ResetData();

private:
    std::map<int, std::shared_ptr<GameStageDBModel>>* ZoneMap(int zoneID);
    const std::map<int, std::shared_ptr<GameStageDBModel>>* ZoneMap(int zoneID) const;
    int NextZoneRowId() const;
};

}  // namespace quorvel::data
