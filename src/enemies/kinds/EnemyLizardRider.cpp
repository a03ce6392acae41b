/*
 * Rolls a dodge for each hit and lets the shared hit code drop the hit when it succeeds. The two
 * hero overloads roll first and hand over the stored answer; TakeDamage hands over the roll
 * itself, to be made when the passive hit code asks.
 */
#include "enemies/kinds/EnemyLizardRider.h"

#include "battle/GamePlayController.h"
#include "shell/VqHelper.h"

namespace quorvel::enemies {

bool EnemyLizardRider::Dodged() {
    if (!shell::VqHelper::GetDecision(_dodgePercent)) return false;
    // The dodge counts even without a controller; only the text is lost.
    if (_gamePlayController) _gamePlayController->ShowTextEnemy(kDodge, false, transform().position());
    return true;
}

void EnemyLizardRider::AttachByHero(data::HeroDataModel& h, bool /*isSkill*/) {
    HitRules rules;
    rules.showNumber = false;
    rules.clampAtZero = false;
    rules.effectBaseTests = false;
    rules.bossSlowTenth = true;
    // The dodge comes before any damage or effect: only the hit sound has played.
    bool dodged = false;
    rules.gate = [&](float) { return dodged; };
    // One roll per hit, however often the gate is asked. The gate refers to this local, so the
    // rules must not outlive the call.
    dodged = Dodged();
    SkillHitWith(h, rules);
}

void EnemyLizardRider::AttachByHero(data::HeroDataModel& h, engine::Vector2 direction, bool /*isSkill*/,
                                    bool ignoreFallback) {
    // Tested before the roll, so a dead rider never shows the dodge text.
    if (IsDead()) return;
    HitRules rules;
    rules.addBonusDamage = false;
    rules.feedDpsMeter = false;
    rules.knockBackAlways = true;
    bool dodged = Dodged();
    rules.gate = [&](float) { return dodged; };
    ProjectileHitWith(h, direction, ignoreFallback, rules);
}

void EnemyLizardRider::TakeDamage(int /*dmgType*/, float damage, engine::Vector2 direction,
                                  const data::CharacterPassive& characterPassive, const std::string& /*fromStr*/) {
    PassiveHitWith(damage, direction, characterPassive, [this] { return Dodged(); });
}

}  // namespace quorvel::enemies
