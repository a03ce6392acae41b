#pragma once
// The base of every enemy and boss in battle: set-up from a definition, the
// walk to the castle, the castle-attack loop, the hit entries heroes call,
// stuns, auras and the single death.
#include <memory>
#include <string>
#include <vector>

#include "battle/CombatRecords.h"
#include "battle/IEnemy.h"
#include "data/CharacterModel.h"
#include "data/HeroDataModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/render/Color.h"

namespace quorvel::enemies {

class MoveObject;

class Enemy : public engine::Component, public engine::ITriggerHandler, public battle::IEnemy {
public:
    enum class EnemyStatus { Idle = 0, Moving = 1, Attack = 2, Die = 3, Invisible = 4, Stun = 5, Revive = 6 };

    float armor = 0;
    float blood = 100;
    float startBlood = 100;
    // Fraction (0..1) taken off each hero hit.
    float shield = 0;
    float defaultSpeed = 8;
    EnemyStatus enemyStatus = EnemyStatus::Idle;
    bool isStun = false;
    bool isFalback = false;

    // battle::IEnemy
    engine::GameObject* EnemyObject() const override { return gameObject(); }
    bool IsDead() const override { return enemyStatus == EnemyStatus::Die; }
    void SetEnemy(const data::EnemyModel& model) override;
    void SetEnemy(const data::EnemyModel& model, int hp) override;
    void SetBossPos(const std::vector<engine::Vector2>& positions) override;
    void AttackByLarvaTrap(float bloodPercent) override;

    // Runs when the enemy shows on screen: it becomes hittable.
    virtual void OnBecameVisible();
    virtual void EnemyMove();
    virtual void EnemyAttack();
    // Dies once; nothing when already dead.
    virtual void EnemyDie(engine::Vector2 direction);
    virtual void ResetFromPool();

    // Hero hits: a skill hit, an effect-only hit, a chained hit at a share of
    // the damage, a projectile hit, and a passive's own hit.
    virtual void AttachByHero(data::HeroDataModel& herodataModel, bool isSkill);
    virtual void AttachByEffect(data::HeroDataModel& herodataModel, bool isSkill);
    virtual void AttachByHero(data::HeroDataModel& herodataModel, bool isSkill, float damageBasePercent);
    virtual void AttachByHero(data::HeroDataModel& herodataModel, engine::Vector2 direction, bool isSkill,
                              bool ignoreFallback);
    virtual void TakeDamage(int dmgType, float damage, engine::Vector2 direction,
                            const data::CharacterPassive& characterPassive, const std::string& fromStr);

    virtual void EnemyHadStun() {}
    virtual void SetAnimation(const std::string& aniName, float timeScale, bool loop);

    // A fixed hit that ignores armour.
    void OnHitDamage(float damage, float critPercent, float critDamage);
    void RecoverHP(float percent);
    void BulfAll(float percent);
    void DestroyEnemy();
    bool IsInvisable() const;
    engine::Collider2D* GetCollider() const { return collider; }
    // A stun that also holds bosses.
    void BossStun(float time);

    // engine::ITriggerHandler
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // A stun for `time` seconds; nothing for a boss definition.
    void EnemyStun(float time);
    void DecreaseHP(float trueDamage, engine::Vector2 direction, int type);

    bool _isInvisable = false;
    bool _isShowOnScene = false;
    bool _ignoreFallback = false;
    std::vector<battle::Debuff> _listDebuff;
    std::vector<std::shared_ptr<battle::BuffInfo>> _listBuff;
};

}  // namespace quorvel::enemies
