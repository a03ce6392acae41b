/*
 * Loads the boss and skill lists once per game session, pairs every listed boss with a stored star
 * row, and serves bosses and rows to callers. Load fills the lists first and takes the database
 * next, because CheckBossData walks the bosses to find those that lack a row. Each write goes to
 * the database and then calls NotifyChange with the table's name. Without a database the lookups
 * still work, but nothing is stored.
 */
#include "bossmodes/records/BossHunterManager.h"

#include <algorithm>
#include <exception>

#include "data/FileUtils.h"
#include "data/PlayerManager.h"
#include "data/SaveGameQuorvelManager.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace quorvel::bossmodes {

BossHunterManager* BossHunterManager::GetInstance() {
    return shell::GameSession::Current().GetOrMake<BossHunterManager>([] {
        auto manager = std::make_shared<BossHunterManager>();
        manager->Load();
        return manager;
    });
}

// Each asset has its own try block, so a skill list that fails to load still leaves the bosses
// usable, and the other way round.
void BossHunterManager::Load() {
    try {
        for (auto& skill : data::FileUtils::LoadTextEncodeFile<std::vector<data::SkillModel>>("Level/ListSkill"))
            skillList.push_back(std::make_shared<data::SkillModel>(skill));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Boss hunter: the skill list did not load: ") + e.what());
    }
    try {
        _listBossModel = data::FileUtils::LoadTextEncodeFile<ListBossModel>("Level/ListAllBoss");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Boss hunter: the boss list did not load: ") + e.what());
    }
    // Null entries go before anything else reads the list, since the loops below and the lookups
    // dereference each boss unchecked.
    _listBossModel.listBossModel.erase(
        std::remove(_listBossModel.listBossModel.begin(), _listBossModel.listBossModel.end(), nullptr),
        _listBossModel.listBossModel.end());
    if (auto* store = data::PlayerManager::GetInstance()) ds = store->ds;
    CheckBossData();
}

// Rebuilds both row lists from the database. Rows handed out earlier stay alive through their
// shared pointers but are no longer the ones in the lists.
void BossHunterManager::CheckBossData() {
    listBossHunterDetailModel.clear();
    listBossHunterDBModel.clear();
    if (!ds) return;
    for (auto& row : ds->GetAll<data::BossHunterDetailModel>())
        listBossHunterDetailModel.push_back(std::make_shared<data::BossHunterDetailModel>(row));
    // Every boss needs its row, also one added to the list after the first start.
    bool seeded = false;
    for (const auto& boss : Bosses()) {
        // The lookup also sees rows added earlier in this loop, so a boss id listed twice gets one
        // row.
        if (GetBossDetailWithID(boss->bossID)) continue;
        auto row = std::make_shared<data::BossHunterDetailModel>();
        row->bossId = boss->bossID;
        row->star = 1;
        listBossHunterDetailModel.push_back(row);
        ds->Insert(*row);
        seeded = true;
    }
    // One notice covers all the seeded rows.
    if (seeded) data::SaveGameQuorvelManager::NotifyChange("BossHunterDetailModel");
    for (auto& row : ds->GetAll<data::BossHunterDBModel>())
        listBossHunterDBModel.push_back(std::make_shared<data::BossHunterDBModel>(row));
}

std::shared_ptr<data::BossHunterDBModel> BossHunterManager::GetBossHunterDBModel(int bossID, int bossStar) {
    for (const auto& row : listBossHunterDBModel)
        if (row->bossID == bossID && row->star == bossStar) return row;
    auto row = std::make_shared<data::BossHunterDBModel>();
    row->bossID = bossID;
    row->star = bossStar;
    // With four rows known, the new one gets id 5.
    row->id = static_cast<int>(listBossHunterDBModel.size()) + 1;
    listBossHunterDBModel.push_back(row);
    if (ds) {
        ds->Insert(*row);
        data::SaveGameQuorvelManager::NotifyChange("BossHunterDBModel");
    }
    return row;
}

void BossHunterManager::UpgradeBossDetailModel(const data::BossHunterDetailModel& row) {
    if (!ds) return;
    ds->Update(row);
    data::SaveGameQuorvelManager::NotifyChange("BossHunterDetailModel");
}

void BossHunterManager::UpgradeBossDBModel(const data::BossHunterDBModel& row) {
    if (!ds) return;
    ds->Update(row);
    data::SaveGameQuorvelManager::NotifyChange("BossHunterDBModel");
}

std::shared_ptr<data::BossHunterDetailModel> BossHunterManager::GetBossDetailWithID(int bossid) const {
    for (const auto& row : listBossHunterDetailModel)
        if (row->bossId == bossid) return row;
    return nullptr;
}

int BossHunterManager::GetRandomBossIndex() const {
    const int n = static_cast<int>(Bosses().size());
    return n > 0 ? engine::Random::Shared().Range(0, n) : 0;
}

std::shared_ptr<BossHunterModel> BossHunterManager::GetBossModel(int index, int star) const {
    // Must come before the clamp, whose upper bound would be -1 for an empty list. With five
    // bosses, index 7 becomes 4.
    if (Bosses().empty()) return nullptr;
    index = std::clamp(index, 0, static_cast<int>(Bosses().size()) - 1);
    auto copy = std::make_shared<BossHunterModel>();
    copy->CopyFromOther(*Bosses()[static_cast<size_t>(index)]);
    // The star is not checked here; CurrentStar gives null when the boss has no such level.
    copy->curLevel = star;
    return copy;
}

std::shared_ptr<BossHunterModel> BossHunterManager::GetBossWithID(int bossID) const {
    // Hands out the list's own entry, so changing it changes the list, unlike GetBossModel's copy.
    for (const auto& boss : Bosses())
        if (boss->bossID == bossID) return boss;
    return nullptr;
}

}  // namespace quorvel::bossmodes
