#pragma once
// The boss-hunter records of the run: the hunter bosses and their star levels
// ("Level/ListAllBoss"), the bonus skills a boss can draw ("Level/ListSkill"),
// and the player's two tables, the highest unlocked star of each boss and one
// win/lose/plays row per (boss, star). Rows are the one in-memory copy of
// their tables: callers change the rows it hands out and ask it to write them.
#include <memory>
#include <vector>

#include "bossmodes/records/BossHunterModel.h"
#include "data/BossHunterDBModel.h"
#include "data/BossHunterDetailModel.h"
#include "data/DataService.h"
#include "data/SkillModel.h"
#include "shell/GameSession.h"

namespace quorvel::bossmodes {

class BossHunterManager {
public:
    // Made on first use: loads both assets, borrows the player store's
    // database and loads (and completes) the stored rows.
    static BossHunterManager* GetInstance();

    std::vector<std::shared_ptr<data::SkillModel>> skillList;
    // The boss of the next or current fight with its chosen star (curLevel).
    std::shared_ptr<BossHunterModel> curBossHunter;
    std::vector<std::shared_ptr<data::BossHunterDetailModel>> listBossHunterDetailModel;
    ListBossModel _listBossModel;
    std::vector<std::shared_ptr<data::BossHunterDBModel>> listBossHunterDBModel;
    std::shared_ptr<data::DataService> ds;

    // Loads the unlocked-star rows and gives every boss of the list that has
    // none a row at star 1; then loads the (boss, star) rows.
    void CheckBossData();
    // The (boss, star) row, made (zeros, id = rows known + 1) and stored when missing.
    std::shared_ptr<data::BossHunterDBModel> GetBossHunterDBModel(int bossID, int bossStar);
    void UpgradeBossDetailModel(const data::BossHunterDetailModel& row);
    void UpgradeBossDBModel(const data::BossHunterDBModel& row);
    // The unlocked-star row of a boss, or null.
    std::shared_ptr<data::BossHunterDetailModel> GetBossDetailWithID(int bossid) const;
    // A uniform random index of the boss list (0 for an empty list).
    int GetRandomBossIndex() const;
    // A copy of the boss at `index` (clamped into the list) at `star`; null for an empty list.
    std::shared_ptr<BossHunterModel> GetBossModel(int index, int star) const;
    // The first boss with that id, or null.
    std::shared_ptr<BossHunterModel> GetBossWithID(int bossID) const;
    const std::vector<std::shared_ptr<BossHunterModel>>& Bosses() const { return _listBossModel.listBossModel; }

private:
    void Load();
};

}  // namespace quorvel::bossmodes
