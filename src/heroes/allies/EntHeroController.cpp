/*
 * Throws a pooled rock from the muzzle toward the enemy's position and runs the area skill through
 * a separate control object. The base class decides when a shot or skill is due and calls the
 * overrides here. The control object is switched off when an ally is placed and on again when the
 * skill is used.
 */
#include "heroes/allies/EntHeroController.h"

#include "battle/BattleNames.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/pool/PoolManager.h"
#include "heroes/projectiles/EntRockByDirection.h"
#include "heroes/skills/AllieshAOESkillControl.h"

namespace quorvel::heroes {

void EntHeroController::SetAlliesHero(const std::shared_ptr<CharacterModel>& hero, bool showSkill) {
    if (aoeSkillcontrol) aoeSkillcontrol->gameObject()->SetActive(false);
    SupportHeroInGameController::SetAlliesHero(hero, showSkill);
}

bool EntHeroController::AcceptsTarget(enemies::Enemy* enemy) {
    return enemy && enemy->gameObject()->activeInHierarchy() && !enemy->IsDead();
}

void EntHeroController::FireShot(enemies::Enemy* enemy) {
    auto muzzle = MuzzlePosition();
    auto* rock = TakeProjectile<EntRockByDirection>(muzzle);
    if (!rock) return;
    rock->transform().localScale = {2, 2, 2};
    rock->Fire(enemy->gameObject()->transform().position() - muzzle, _heroDataModel);
    PlaySoundShoot();
}

void EntHeroController::DoSkillEffect(bool byTap) {
    auto skill = Skill();
    if (!aoeSkillcontrol || !skill) return;
    aoeSkillcontrol->gameObject()->SetActive(true);
    aoeSkillcontrol->SetSkillData(curHero, *skill);
    // After a tap the player aims, so only the automatic use drops the area, at the target's
    // current position.
    if (!byTap)
        if (auto* target = targetEnemy()) aoeSkillcontrol->UsedAOESkill(target->gameObject()->transform().position());
}

}  // namespace quorvel::heroes
