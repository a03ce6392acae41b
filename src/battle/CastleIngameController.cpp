#include "battle/CastleIngameController.h"

#include <algorithm>

#include "battle/EnemyBulf.h"
#include "battle/IEnemyProjectile.h"
#include "battle/IHeroSlots.h"

namespace quorvel::battle {

CastleIngameController* CastleIngameController::instance = nullptr;

void CastleIngameController::Awake() { instance = this; }

void CastleIngameController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

float CastleIngameController::BlowDamage(float damage) const {
    float raised = damage + damage * EnemyBulf::GetInstance()->damageBulf / 100.0f;
    return raised / (1.0f + armor * 0.005f);
}

void CastleIngameController::EnemyAttack(float damage, float stun) {
    if (isImmortal || isShielded) return;
    curBlood = std::max(0.0f, curBlood - BlowDamage(damage));
    if (isTutorial) curBlood = std::max(curBlood, 100.0f);
    if (stun > 0) StunAllHero(stun);
}

void CastleIngameController::EnemyAttack(const IEnemyProjectile& enemyBullet) {
    EnemyAttack(enemyBullet.damage, 0);
    if (enemyBullet.stun > 0) StunAllHero(enemyBullet.stun);
}

void CastleIngameController::HealFromHero(float bloodPecent) {
    curBlood = std::min(maxCastleBlood, curBlood + maxCastleBlood * bloodPecent / 100.0f);
}

void CastleIngameController::IncreaseAdditionRegenHP(float value) { additionRegen_ = std::min(value, 50.0f); }

void CastleIngameController::RemoveAdditionRegenHP() { additionRegen_ = 0; }

void CastleIngameController::UsedSkillSupport(const data::SkillModel& /*skill*/, const data::HeroDataModel& /*heroData*/) {}

void CastleIngameController::SetBuffForAllies(const data::SkillModel& skill) {
    for (auto* ally : allies)
        if (ally) ally->BulfFromMainHeroSkill(skill);
}

void CastleIngameController::StunAllHero(float time) {
    if (mainHero) mainHero->StunHero(time);
    for (auto* ally : allies)
        if (ally) ally->StunHero(time);
}

void CastleIngameController::TiedUpHero(float time) {
    if (mainHero) mainHero->TiedUpHero(time);
}

void CastleIngameController::BulfFromAlly(const data::SkillModel& skill) {
    if (!isTutorial && mainHero) mainHero->BulfFromAlly(skill);
}

void CastleIngameController::SkillBulfActiveFromAllies(const data::SkillModel& skill) {
    if (!isTutorial && mainHero) mainHero->SkillBulfActiveFromAllies(skill);
}

}  // namespace quorvel::battle
