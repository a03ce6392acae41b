/*
 * Fills the skill list once at start, taking the skills from the manager and asking makeCell for a
 * cell per skill.
 */
#include "bossmodes/lobby/ListBossSkillUI.h"

#include "bossmodes/records/BossHunterManager.h"
#include "bossmodes/ui/BossSkillCellUI.h"

namespace quorvel::bossmodes {

void ListBossSkillUI::Start() {
    skillList = BossHunterManager::GetInstance()->skillList;
    if (!makeCell) return;
    for (size_t i = 0; i < skillList.size(); ++i) {
        // Empty entries get no cell.
        if (!skillList[i]) continue;
        if (BossSkillCellUI* cell = makeCell(static_cast<int>(i))) cell->SetSkillData(*skillList[i]);
    }
}

}  // namespace quorvel::bossmodes
