#pragma once
// A hunter boss of the boss-hunter mode: its enemy id, name, one stat block
// per star level, the campaign progress it needs, and the star and bonus
// skills of the next fight. ListBossModel is the root of the boss list asset.
#include <memory>
#include <string>
#include <vector>

#include "bossmodes/records/BossModel.h"
#include "data/LevelModel.h"
#include "data/SkillModel.h"
#include "engine/JsonMapping.h"

namespace quorvel::bossmodes {

class BossHunterModel {
public:
    // The enemy id of the boss, and the key of both stored tables.
    int bossID{};
    std::string bossName;
    std::string bossDescription;
    // Entry k is star k + 1.
    std::vector<BossModel> listBossModel;
    data::EnemyGoal enemyGoal;
    // The star chosen for the next fight.
    int curLevel{1};
    // The campaign progress (stage number) the player needs to play it.
    int levelRequest{};
    // The bonus skills of the current fight (drawn by the boss intro).
    std::vector<std::shared_ptr<data::SkillModel>> skillList;
    // The boss can be played at all.
    bool unlock{};

    // The stats of the chosen star, or null when it has none.
    const BossModel* CurrentStar() const;
    const BossModel* Star(int star) const;
    int StarCount() const { return static_cast<int>(listBossModel.size()); }

    // Copies id, name, description, every star level and the goal's two zone
    // values; not the required level, the skills, the availability, the
    // chosen star, nor the goal's enemy id and name.
    void CopyFromOther(const BossHunterModel& other);
};

class ListBossModel {
public:
    std::vector<std::shared_ptr<BossHunterModel>> listBossModel;
};

}  // namespace quorvel::bossmodes

QUORVEL_JSON_FIELDS(quorvel::bossmodes::BossHunterModel,
                    QJF(bossID) QJF(bossName) QJF(bossDescription) QJF(listBossModel) QJF(enemyGoal) QJF(curLevel)
                        QJF(levelRequest) QJF(unlock))
QUORVEL_JSON_FIELDS(quorvel::bossmodes::ListBossModel, QJF(listBossModel))
