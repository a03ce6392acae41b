/*
 * Sorts hits by isSkill and _ignoreSkillDamage: an ignored skill hit bypasses the shared damage
 * path, the rest go through it.
 */
#include "enemies/kinds/EnemyGhoul.h"

namespace quorvel::enemies {

void EnemyGhoul::AttachByHero(data::HeroDataModel& h, bool isSkill) {
    HitRules rules;
    rules.clampAtZero = false;
    rules.effectBaseTests = false;
    if (!(isSkill && _ignoreSkillDamage)) {
        SkillHitWith(h, rules);
        return;
    }
    PlayHitSound();
    ApplyHit({0, 1}, false, false);
    // The slow, stun and push are for a ghoul that still lives.
    if (blood > 0) SkillHitEffects(h, rules);
}

void EnemyGhoul::AttachByHero(data::HeroDataModel& h, engine::Vector2 direction, bool isSkill, bool ignoreFallback) {
    if (isSkill && _ignoreSkillDamage) {
        // An ignored skill projectile leaves only its sound.
        if (!IsDead()) PlayHitSound();
        return;
    }
    HitRules rules;
    rules.addBonusDamage = false;
    rules.feedDpsMeter = false;
    rules.knockBackNeedsFlag = false;
    ProjectileHitWith(h, direction, ignoreFallback, rules);
}

}  // namespace quorvel::enemies
