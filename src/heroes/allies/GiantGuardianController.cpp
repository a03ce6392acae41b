/*
 * Answers the base class's shot with a pooled lightning bolt started at the ally's own position,
 * not the muzzle, and its skill with a line control object that is switched on and given the skill
 * data.
 */
#include "heroes/allies/GiantGuardianController.h"

#include "battle/BattleNames.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/pool/PoolManager.h"
#include "heroes/projectiles/GiantGuardianLighting.h"
#include "heroes/skills/AlliesSkillLineControl.h"

namespace quorvel::heroes {

void GiantGuardianController::FireShot(enemies::Enemy* enemy) {
    auto* bolt = TakeProjectile<GiantGuardianLighting>(transform().position());
    if (!bolt) return;
    bolt->Init(transform().position(), _heroDataModel, enemy, 4, 100);
    PlaySoundShoot();
}

void GiantGuardianController::DoSkillEffect(bool byTap) {
    auto skill = Skill();
    if (!skillLineControl || !skill) return;
    skillLineControl->gameObject()->SetActive(true);
    skillLineControl->SetSkillData(curHero, *skill);
    // A tap only readies the line for the player to aim; the automatic use fires it straight at
    // the target's position.
    if (!byTap)
        if (auto* target = targetEnemy()) skillLineControl->UsedAOESkill(target->gameObject()->transform().position());
}

}  // namespace quorvel::heroes
