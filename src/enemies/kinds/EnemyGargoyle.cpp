/*
 * Passes both kinds of hero hit through Undying, the gate of the shared hit code. The first hit
 * that finds the gargoyle at half health or less, without being strong enough to kill, starts
 * Immortal, which holds the flag for _immortalDuration seconds. The count outlasts the flag until
 * the pool reset, so the rage cannot start twice in one life.
 */
#include "enemies/kinds/EnemyGargoyle.h"

#include "battle/GamePlayController.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace quorvel::enemies {

void EnemyGargoyle::SetDarkGlow(engine::Color color) {
    if (skeletonAnimation) skeletonAnimation->black = color;
}

void EnemyGargoyle::ResetFromPool() {
    // A routine left over from the last life would lower the flag in the middle of the next one's
    // rage.
    immortalEnumerator_.Stop();
    _ActiveImortal = false;
    _ActiveImortalCount = 0;
    Enemy::ResetFromPool();
    SetDarkGlow({0, 0, 0, 255});
}

bool EnemyGargoyle::Undying(float damage) {
    auto say = [this] {
        if (_gamePlayController) _gamePlayController->ShowTextEnemy(kUndyingRage, false, transform().position());
    };
    if (_ActiveImortal) {
        say();
        return true;
    }
    // Blood here is the value before the hit. Starting from 100, a hit of 20 passes at 60, is
    // dropped and starts the rage at 50, and passes at 15, where it would kill.
    if (damage < blood && blood <= startBlood * 0.5f && _ActiveImortalCount <= 0) {
        say();
        immortalEnumerator_.Stop();
        immortalEnumerator_ = StartCoroutine(Immortal());
        return true;
    }
    return false;
}

engine::Routine EnemyGargoyle::Immortal() {
    _ActiveImortal = true;
    ++_ActiveImortalCount;
    // Its dark parts glow with the immortal colour while it lasts.
    SetDarkGlow(Colors().EnemyImmortalColor);
    co_await engine::WaitSeconds(_immortalDuration);
    SetDarkGlow({0, 0, 0, 255});
    _ActiveImortal = false;
}

void EnemyGargoyle::AttachByHero(data::HeroDataModel& h, bool /*isSkill*/) {
    HitRules rules;
    rules.clampAtZero = false;
    rules.effectBaseTests = false;
    rules.gate = [this](float d) { return Undying(d); };
    SkillHitWith(h, rules);
}

void EnemyGargoyle::AttachByHero(data::HeroDataModel& h, engine::Vector2 direction, bool /*isSkill*/,
                                 bool ignoreFallback) {
    HitRules rules;
    rules.addBonusDamage = false;
    rules.feedDpsMeter = false;
    rules.knockBackNeedsFlag = false;
    rules.gate = [this](float d) { return Undying(d); };
    ProjectileHitWith(h, direction, ignoreFallback, rules);
}

}  // namespace quorvel::enemies
