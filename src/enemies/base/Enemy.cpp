#include "enemies/base/Enemy.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace quorvel::enemies {

void Enemy::Awake() {
    if (!collider) collider = GetComponent<engine::Collider2D>();
}

void Enemy::OnEnable() {}

void Enemy::OnDisable() { _isShowOnScene = false; }

void Enemy::SetEnemy(const data::EnemyModel& model) { SetEnemy(model, 0); }

void Enemy::SetEnemy(const data::EnemyModel& model, int hp) {
    curEnemy = model;
    blood = hp > 0 ? static_cast<float>(hp) : model.blood;
    armor = model.armor;
    startBlood = blood;
    enemyStatus = EnemyStatus::Idle;
    OneEnemySpawning.Emit(this);
    EnemyMove();
    ResetFromPool();
}

void Enemy::SetBossPos(const std::vector<engine::Vector2>& /*positions*/) {}

void Enemy::AttackByLarvaTrap(float bloodPercent) {
    if (IsDead()) return;
    float p = curEnemy.enemyType == data::EnemyType::Boss ? bloodPercent / 5.0f : bloodPercent;
    DecreaseHP(p * startBlood / (1.0f + armor * 0.005f) * (1.0f - shield), {}, 0);
}

void Enemy::OnBecameVisible() {
    _isShowOnScene = true;
    if (collider) collider->SetEnabled(true);
}

void Enemy::EnemyMove() { enemyStatus = EnemyStatus::Moving; }

void Enemy::EnemyAttack() { enemyStatus = EnemyStatus::Attack; }

void Enemy::EnemyDie(engine::Vector2 /*direction*/) {
    if (enemyStatus == EnemyStatus::Die) return;
    enemyStatus = EnemyStatus::Die;
    StopAllCoroutines();
    OnEnemyDieing.Emit(this);
}

void Enemy::ResetFromPool() {
    _listDebuff.clear();
    isStun = false;
    isFalback = false;
}

void Enemy::AttachByHero(data::HeroDataModel& herodataModel, bool /*isSkill*/) {
    DecreaseHP(herodataModel.damage / (1.0f + curEnemy.armor * 0.005f) * (1.0f - shield), {}, 0);
}

void Enemy::AttachByEffect(data::HeroDataModel& /*herodataModel*/, bool /*isSkill*/) {}

void Enemy::AttachByHero(data::HeroDataModel& herodataModel, bool /*isSkill*/, float damageBasePercent) {
    DecreaseHP(herodataModel.damage * damageBasePercent / 100.0f / (1.0f + curEnemy.armor * 0.005f) * (1.0f - shield),
               {}, 0);
}

void Enemy::AttachByHero(data::HeroDataModel& herodataModel, engine::Vector2 direction, bool /*isSkill*/,
                         bool /*ignoreFallback*/) {
    DecreaseHP(herodataModel.damage / (1.0f + curEnemy.armor * 0.005f) * (1.0f - shield), direction, 0);
}

void Enemy::TakeDamage(int /*dmgType*/, float /*damage*/, engine::Vector2 /*direction*/,
                       const data::CharacterPassive& /*characterPassive*/, const std::string& /*fromStr*/) {}

void Enemy::SetAnimation(const std::string& /*aniName*/, float /*timeScale*/, bool /*loop*/) {}

void Enemy::OnHitDamage(float damage, float /*critPercent*/, float /*critDamage*/) { DecreaseHP(damage, {}, 0); }

void Enemy::RecoverHP(float percent) { blood = std::min(startBlood, blood + startBlood * percent / 100.0f); }

void Enemy::BulfAll(float percent) {
    RecoverHP(percent);
    curEnemy.damage *= 2;
    curEnemy.extraHighSpeed = curEnemy.speed;
}

void Enemy::DestroyEnemy() {
    blood = 0;
    EnemyDie({});
}

bool Enemy::IsInvisable() const { return _isInvisable || enemyStatus == EnemyStatus::Invisible; }

void Enemy::BossStun(float /*time*/) { EnemyHadStun(); }

void Enemy::EnemyStun(float time) {
    if (curEnemy.enemyType == data::EnemyType::Boss) return;
    BossStun(time);
}

void Enemy::DecreaseHP(float trueDamage, engine::Vector2 direction, int /*type*/) {
    if (IsDead()) return;
    blood -= trueDamage;
    if (blood <= 0) {
        blood = 0;
        EnemyDie(direction);
    }
}

void Enemy::OnTriggerEnter2D(engine::Collider2D* /*other*/) {}

void Enemy::OnTriggerExit2D(engine::Collider2D* /*other*/) {}

}  // namespace quorvel::enemies
