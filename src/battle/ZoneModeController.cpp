/*
 * Keeps the state of a zone run in one object per game session, which the stages of the run share.
 * StartZone clears that state before it looks up the first stage and opens its popup. Between
 * stages, AddBuff, NextZone and UpdateCurrentBlood carry the picked buffs, the stage number and
 * the castle's share of hit points forward.
 */
#include "battle/ZoneModeController.h"

#include "battle/BattleServices.h"
#include "battle/CastleIngameController.h"
#include "data/GameDataManager.h"
#include "data/MapManager.h"
#include "engine/Log.h"
#include "shell/GameSession.h"

namespace quorvel::battle {

void ZoneModeReward::ResetReward() {
    totalCoin = totalGem = 0;
    bonusRecipes.clear();
    listMaterial.clear();
}

void ZoneModeReward::AddListRecipes(const std::vector<data::BonusRecipe>& list) {
    bonusRecipes.insert(bonusRecipes.end(), list.begin(), list.end());
}

void ZoneModeReward::AddListMaterial(const std::vector<data::BonusMaterial>& list) {
    listMaterial.insert(listMaterial.end(), list.begin(), list.end());
}

ZoneModeController* ZoneModeController::GetInstance() {
    return shell::GameSession::Current().GetOrMake<ZoneModeController>(
        [] { return std::make_shared<ZoneModeController>(); });
}

const ZoneModeBuff* ZoneModeController::GetBuff(ZoneModeBuffType buffType) const {
    // The first match is enough, because AddBuff keeps one entry per kind.
    for (const auto& b : listBuff)
        if (b.buffType == buffType) return &b;
    return nullptr;
}

float ZoneModeController::GetBuffValue(ZoneModeBuffType buffType) const {
    const ZoneModeBuff* b = GetBuff(buffType);
    return b ? b->GetTotalBuffValue() : 0.0f;
}

void ZoneModeController::AddBuff(const ZoneModeBuff& buff) {
    for (auto& b : listBuff) {
        if (b.buffType == buff.buffType) {
            // Only the count grows; the incoming value and count are ignored. A kind held at 0.1
            // and picked again totals 0.2.
            ++b.buffCount;
            return;
        }
    }
    listBuff.push_back(buff);
}

void ZoneModeController::ResetMode() {
    isInZoneMode = false;
    currentWave = 1;
    // A full share, so a new run does not inherit the damage of the last one.
    currentBloodRate = 1;
    zoneModeReward.ResetReward();
    listBuff.clear();
}

bool ZoneModeController::StartZone(int zone) {
    ResetMode();
    isInZoneMode = true;
    const auto& index = data::GameDataManager::GetInstance()->GetListLevelSave();
    maxWave = index.GetLevelInZone(zone);
    // Relies on ResetMode having put currentWave back to 1.
    auto entry = index.GetLevel(zone, currentWave);
    std::shared_ptr<data::LevelModel> level;
    try {
        // A missing entry gives null just as a failed load does, so both end at the check below.
        level = entry ? data::MapManager::GetInstance()->GetLevel(entry) : nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The first stage of the zone run did not load: ") + e.what());
    }
    if (!level) {
        engine::Log::Error("Zone " + std::to_string(zone) + " has no first stage to open");
        return false;
    }
    BattleServices::Get().openLevelPopup(level, entry);
    return true;
}

void ZoneModeController::UpdateCurrentBlood() {
    // With no castle present, the last share taken stays in force.
    if (auto* castle = CastleIngameController::GetInstance()) currentBloodRate = castle->GetCurrentBloodRate();
}

}  // namespace quorvel::battle
