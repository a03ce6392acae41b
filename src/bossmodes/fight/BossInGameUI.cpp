/*
 * Fills the boss panel of a fight with the name, portrait, stars and a random set of skills.
 * OnEnable triggers Fill once, and Fill both shows the drawn skills in the cells and records them
 * in the boss's own skillList. OnStartFightBoss passes the start of the fight to the PvP manager
 * if there is one.
 */
#include "bossmodes/fight/BossInGameUI.h"

#include <algorithm>
#include <exception>

#include "bossmodes/fight/BossHunterAsset.h"
#include "bossmodes/pvp/BossPVPManager.h"
#include "bossmodes/records/BossHunterManager.h"
#include "bossmodes/ui/BossSkillCellUI.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/SkeletonFigureUI.h"

namespace quorvel::bossmodes {

void BossInGameUI::OnEnable() {
    // The draw runs once, the first time the panel shows.
    if (drawn_ || !BossHunterManager::GetInstance()->curBossHunter) return;
    // Set only when a boss is present, so enabling the panel too early leaves the draw for a later
    // time.
    drawn_ = true;
    Fill();
}

void BossInGameUI::Fill() {
    auto* hunters = BossHunterManager::GetInstance();
    curBossHunter = hunters->curBossHunter;
    if (!curBossHunter) return;
    if (lblName) lblName->text = curBossHunter->bossName;
    const BossModel* star = curBossHunter->CurrentStar();
    try {
        const BossHunterAsset& table = bossHunterSkeleton ? *bossHunterSkeleton : BossHunterAsset::Shared();
        // GetSkeleton throws for an id outside the table; the catch keeps that from stopping the
        // stars and skills below.
        if (bossSkeleton) bossSkeleton->SetSkeleton(table.GetSkeleton(curBossHunter->bossID), "idle");
    } catch (const std::exception&) {
        // No portrait for this boss: the old one stays.
    }
    if (starsObj) {
        for (int i = 0; i < starsObj->childCount(); ++i) {
            auto* img = starsObj->GetChild(i)->GetComponent<engine::ui::Image>();
            if (!img) continue;
            // A curLevel of 3 lights children 0, 1 and 2 and greys the rest.
            const bool on = i < curBossHunter->curLevel;
            img->sprite = on ? starOn : starOff;
            img->color = on ? engine::Color{255, 255, 255, 255} : engine::Color{128, 128, 128, 255};
        }
    }
    // Emptied before the draw, so the list ends up with this draw's skills alone.
    curBossHunter->skillList.clear();
    const auto& all = hunters->skillList;
    // Without a current star the count is 0, which hides all the cells.
    const int count = star ? star->numbSkill : 0;
    std::vector<int> drawn;
    for (size_t i = 0; i < listSkill.size(); ++i) {
        BossSkillCellUI* cell = listSkill[i];
        const bool shown = static_cast<int>(i) < count && !all.empty();
        if (cell) cell->gameObject()->SetActive(shown);
        if (!shown) continue;
        // The result indexes the list directly, so Range must leave out its upper bound; the
        // empty-list check above ensures there is something to draw.
        int index = engine::Random::Shared().Range(0, static_cast<int>(all.size()));
        // A repeat is drawn again, at most three more times; the last draw stands.
        for (int retry = 0; retry < 3 && std::find(drawn.begin(), drawn.end(), index) != drawn.end(); ++retry)
            index = engine::Random::Shared().Range(0, static_cast<int>(all.size()));
        const auto& skill = all[static_cast<size_t>(index)];
        if (cell && skill) cell->SetSkillData(*skill);
        // Recorded even if the cell is null, so a missing cell does not cost the boss a skill.
        curBossHunter->skillList.push_back(skill);
        drawn.push_back(index);
    }
}

void BossInGameUI::OnStartFightBoss() {
    if (auto* pvp = BossPVPManager::Instance) pvp->OnStartFight();
}

}  // namespace quorvel::bossmodes
