/*
 * Fires a pooled fireball from the muzzle toward the enemy and passes the skill on to a separate
 * control, both when the base class calls for them.
 */
#include "heroes/allies/FireSupportHeroController.h"

#include "battle/BattleNames.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/pool/PoolManager.h"
#include "heroes/projectiles/FireMageBallByDirection.h"
#include "heroes/skills/MageSkill2Control.h"

namespace quorvel::heroes {

// The base asks this before it records the target or the shot time, so a refused enemy uses up no
// interval. IsDead is tested as well because an enemy can be dead while its object is still
// active.
bool FireSupportHeroController::AcceptsTarget(enemies::Enemy* enemy) {
    if (enemy && enemy->gameObject()->activeInHierarchy() && !enemy->IsDead()) return true;
    if (enemy) engine::Log::Info("enemy is Dead!! " + enemy->gameObject()->name);
    return false;
}

void FireSupportHeroController::FireShot(enemies::Enemy* enemy) {
    auto muzzle = MuzzlePosition();
    auto* ball = TakeProjectile<FireMageBallByDirection>(muzzle);
    if (!ball) return;
    ball->ResetFromPool();
    ball->Fire(enemy->gameObject()->transform().position() - muzzle, _heroDataModel);
    PlaySoundShoot();
}

void FireSupportHeroController::DoSkillEffect(bool) {
    auto skill = Skill();
    if (!skill2Controll || !skill) return;
    skill2Controll->mainHero = curHero;
    skill2Controll->UsedSkill(*skill);
}

}  // namespace quorvel::heroes
