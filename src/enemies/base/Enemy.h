#pragma once
// The base of every enemy and boss in battle: set-up from a definition, the
// walk to the castle, the castle-attack loop, the hit entries heroes call,
// stuns, auras and the single death.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/CombatRecords.h"
#include "battle/GameColorSetting.h"
#include "battle/IEnemy.h"
#include "data/CharacterModel.h"
#include "data/HeroDataModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/render/Color.h"

namespace engine {
class ParticleBurst;
class RectRenderer;
}  // namespace engine

namespace quorvel::battle {
class GamePlayController;
class CastleIngameController;
}  // namespace quorvel::battle

namespace quorvel::enemies {

class MoveObject;
class BuffDebuffIconController;

class Enemy : public engine::Component, public engine::ITriggerHandler, public battle::IEnemy {
public:
    enum class EnemyStatus { Idle = 0, Moving = 1, Attack = 2, Die = 3, Invisible = 4, Stun = 5, Revive = 6 };

    // The kinds of plain damage: they pick the flash colour.
    static constexpr int kDamageBurn = 5;
    static constexpr int kDamagePoison = 7;

    float armor = 0;
    float blood = 100;
    float startBlood = 100;
    // Fraction (0..1) taken off each hero hit.
    float shield = 0;
    float defaultSpeed = 8;
    EnemyStatus enemyStatus = EnemyStatus::Idle;
    bool isStun = false;
    bool isFalback = false;

    // Template parts, each optional. Clip names: empty means the kind has no such clip.
    std::string attack = "attack", idle = "idle", move = "walk", die = "die";
    engine::GameObject* heathObj = nullptr;
    engine::RectRenderer* heathSprite = nullptr;
    float heathStart = 0;
    engine::GameObject* stunObj = nullptr;
    engine::ParticleBurst* footDust = nullptr;
    engine::GameObject* _shadow = nullptr;
    engine::GameObject* fireEffect = nullptr;
    engine::GameObject* iceEffect = nullptr;
    engine::GameObject* poisonEffect = nullptr;
    BuffDebuffIconController* _buffController = nullptr;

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
    // Away from the battle (a boss that vanished): nothing hurts it, its
    // damage over time stands still and shows nothing until it is back.
    bool IsAway() const { return _isAway; }
    engine::Collider2D* GetCollider() const { return collider; }
    // A stun that also holds bosses.
    void BossStun(float time);

    // engine::ITriggerHandler
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    // What the hit rules read, for the kinds and for tests.
    MoveObject* mover() const { return _moveObj; }
    bool IsShowOnScene() const { return _isShowOnScene; }
    float SlowPercent() const { return _slowPercent; }
    const std::vector<battle::Debuff>& Debuffs() const { return _listDebuff; }
    const std::vector<std::shared_ptr<battle::BuffInfo>>& Buffs() const { return _listBuff; }
    // How many auras of the record's source this enemy stands in (0 when none).
    int BuffStack(const battle::BuffInfo& info) const;
    // The definition's armour with the aura buffs held.
    float CurrentArmor() const;
    // Whether the castle-attack loop runs.
    bool IsAttackingCastle() const { return attachEnumerator_.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A stun for `time` seconds; nothing for a boss definition.
    void EnemyStun(float time);
    void DecreaseHP(float trueDamage, engine::Vector2 direction, int type);
    void TakeDebuff(const data::CharacterPassive* passive, float trueDamage);
    void FalbackWithSpace(float space);
    void TakeHitTintColor(engine::Color color);
    void SetTintColor(engine::Color color);
    void SetTintBlackColor(engine::Color color) { SetTintColor(color); }

    // How a kind's hit entries differ from the base rules.
    struct HitRules {
        bool addBonusDamage = true;      // projectile: damage + bonusDamage
        bool feedDpsMeter = true;        // projectile: the hero-damage total
        bool clampAtZero = true;         // skill hit: no negative damage
        bool showNumber = true;          // skill hit: the damage number
        bool effectBaseTests = true;     // skill hit: no effects on bosses or at height 7 and above
        bool bossSlowTenth = false;      // skill hit: a boss takes a tenth of the slow
        bool knockBackNeedsFlag = true;  // projectile: knock-back also honours _ignoreFallback
        bool knockBackAlways = false;    // projectile: knock-back even when fallBack is 0
        // Called with the damage after armour and critical strike, before the
        // shield; true drops the hit.
        std::function<bool(float)> gate;
    };
    void SkillHitWith(data::HeroDataModel& h, const HitRules& rules);
    void ProjectileHitWith(data::HeroDataModel& h, engine::Vector2 direction, bool ignoreFallback,
                           const HitRules& rules);
    // The passive hit; `dodged` (when given) is asked just before the HP is taken.
    void PassiveHitWith(float damage, engine::Vector2 direction, const data::CharacterPassive& passive,
                        const std::function<bool()>& dodged);
    // The effects a skill hit rolls for (slow, stun, knock-back).
    void SkillHitEffects(const data::HeroDataModel& h, const HitRules& rules);

    // The castle-attack loop started on castle contact.
    virtual engine::Routine EnemyAttach(engine::GameObject* castle);
    // Castle contact and aura entry as the base handles them (kinds call it
    // from their own trigger handling).
    void BaseTriggerEnter(engine::Collider2D* other, bool showBuffIcon = true);
    // Adds or stacks an aura's buff; true when a record was added.
    bool EnterAura(engine::GameObject* aura);
    void LeaveAura(engine::GameObject* aura);

    // Death steps 1 to 7 (everything up to stopping the routines), with the
    // white tint at `alpha`; the death effect only when `deathEffect`.
    void DieLook(engine::Vector2 direction, float alpha, bool deathEffect);
    // The common end of a hit: death, or the HP bar.
    void ApplyHit(engine::Vector2 deathDirection, bool deathTint, bool flashOnLive);
    void ShowHealthBar();
    void HideHealthBar();
    void ResizeHealthBar();
    // Stops every routine and pending call of the enemy (its kind's too).
    void StopEnemyRoutines();
    // The scene's castle controller for a castle object.
    static battle::CastleIngameController* CastleOf(engine::GameObject* castle);
    // Whether a clip of that name exists on the skeleton.
    bool HasClip(const std::string& clip) const;
    float ClipDuration(const std::string& clip) const;
    void PlayOnce(const std::string& clip);
    void PlayLoop(const std::string& clip);
    // The battle's colour settings (defaults without a battle).
    const battle::GameColorSetting& Colors() const;
    bool BattleInPlay() const;
    float AttackInterval() const;
    void ShowNumber(float damage, bool isCrit);
    void PlayHitSound();
    // Death direction of a projectile: the larger component scaled to +-2.
    static engine::Vector2 PushDirection(engine::Vector2 direction);
    // Armour divisor D and debuff factor F of the hit rules.
    float ArmorDivisor() const { return 1.0f + CurrentArmor() * 0.005f; }
    static float DebuffFactor();
    void StartSlow(float percent, float time);
    // Takes the enemy out of play, or back in.
    void SetAway(bool away);
    // Ends every running damage over time (and the poison's slow): a death does.
    void ClearDebuffs();

    battle::GamePlayController* _gamePlayController = nullptr;
    MoveObject* _moveObj = nullptr;
    bool _isInvisable = false;
    bool _isShowOnScene = false;
    bool _ignoreFallback = false;
    bool _isBlink = false;
    bool _isAway = false;
    float _slowPercent = 0;
    std::vector<battle::Debuff> _listDebuff;
    std::vector<std::shared_ptr<battle::BuffInfo>> _listBuff;
    // Per-enemy stack of each record in _listBuff (the records' values are shared).
    std::vector<int> _buffStacks;
    // The poisons whose slow is counted in _slowPercent.
    bool poisonSlowApplied_ = false;
    float poisonSlowShare_ = 0;
    engine::RoutineHandle stunEnumerator;
    engine::RoutineHandle blinkEnumerator_;
    engine::RoutineHandle attachEnumerator_;
    engine::RoutineHandle immortalEnumerator_;
    bool seenOnScreen_ = false;

private:
    void SetUp(const data::EnemyModel& model, float hp, float extraHighSpeed);
    engine::Routine StunRoutine(float time);
    engine::Routine BlinkRoutine(engine::Color color);
    void TickDebuffs(int64_t dtTicks);
    void UpdateVisibility();
};

}  // namespace quorvel::enemies
