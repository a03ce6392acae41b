#pragma once
// The base of the nine ally kinds: the ally's stats, its normal attack timed
// by its attack rate with the clip fitted to it, the normal projectile, timed
// buffs, stuns, the evolution stars, and the skill cycle every kind shares
// (ready after a cooldown, a marker, used by a tap or by itself 5 s later).
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "heroes/DataNames.h"

#include "data/CharacterModel.h"
#include "data/HeroData.h"
#include "data/HeroDataModel.h"
#include "data/SkillModel.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "heroes/buffs/TimedStatBlock.h"
#include "heroes/main/MainHeroStatus.h"

namespace engine {
class SkeletonRenderer;
}  // namespace engine
namespace quorvel::enemies {
class Enemy;
}  // namespace quorvel::enemies

namespace quorvel::heroes {

class BulletPlayerNormal;

class SupportHeroInGameController : public engine::Component {
public:
    engine::SkeletonRenderer* skeletonAnimation = nullptr;
    std::string attack = "attack";
    std::string idle = "Idle";
    std::string bulletPrefab;
    engine::GameObject* bulletStartPos = nullptr;
    engine::GameObject* stunObj = nullptr;
    std::string soundShoot = "arrow_shoot";
    std::vector<engine::GameObject*> starObj;
    engine::GameObject* starParent = nullptr;
    engine::GameObject* iconSkill = nullptr;

    std::shared_ptr<CharacterModel> curHero;
    std::shared_ptr<HeroData> _heroData = std::make_shared<HeroData>();
    std::shared_ptr<HeroDataModel> _heroDataModel = std::make_shared<HeroDataModel>();
    MainHeroStatus _curHeroStatus = MainHeroStatus::Normal;
    float shootInterval = 1;
    double lastShootTime = 0;
    // The timed self-buff of UsedSkillBulf.
    TimedStatBlock _SkillBulf;
    bool canUsedSkill = false;

    virtual void SetAlliesHero(const std::shared_ptr<CharacterModel>& hero, bool showSkill);
    virtual void AttachNormal(enemies::Enemy* enemy);
    void UsedSkillBulf(std::shared_ptr<HeroDataModel> skillBulf);
    void BulfFromMainHeroSkill(const SkillModel& skill);
    void StunHero(float time);
    void PlayCoroutine(float delayTime, std::function<void()> action) { Invoke(std::move(action), delayTime); }

    std::shared_ptr<HeroDataModel> GetHeroDataModel() const { return _heroDataModel; }
    engine::GameObject* GetBulletStartPos() const { return bulletStartPos; }
    enemies::Enemy* targetEnemy() const { return targetEnemy_.get(); }
    // The kind's skill (the first of its definition), or null.
    std::shared_ptr<SkillModel> Skill() const;
    // Uses the ready skill as a tap does; false when it is not ready or the battle is not playing.
    bool TapSkill();
    int skillUses() const { return skillUses_; }

protected:
    void Awake() override;
    void Update() override;

    // Whether an attack call on this enemy counts at all (the kinds that skip dying enemies).
    virtual bool AcceptsTarget(enemies::Enemy* enemy) { return true; }
    // The shot of a normal attack, after the clip's shot delay.
    virtual void FireShot(enemies::Enemy* enemy);
    // The kind's skill; `byTap` hands the aim to the player where the kind aims.
    virtual void DoSkillEffect(bool byTap) {}
    // A projectile of `bulletPrefab` from the pool at `at` with its behaviour `T`, or null.
    template <class T>
    T* TakeProjectile(engine::Vector3 at);
    // The plain projectile from the pool at the muzzle, aimed at `aim`.
    BulletPlayerNormal* ShootAt(engine::Vector3 aim, bool resetFromPool);
    engine::Vector3 MuzzlePosition() const;
    // An object of `bulletPrefab` from the "Bullet" pool at `at`, or null.
    engine::GameObject* SpawnBullet(engine::Vector3 at);
    // The centre of the enemy's drawn image, else its position.
    static engine::Vector3 AimPointOf(enemies::Enemy* enemy);
    void PlaySoundShoot();
    void RecomputeInterval();
    void SetAnimation(const std::string& name, float speed, bool loop);
    bool TargetUsable() const;

    engine::Ref<enemies::Enemy> targetEnemy_;

private:
    engine::Routine AlliesUsedSkill(float delay);
    engine::Routine RemoveMainHeroBuff(SkillModel skill);
    engine::Routine EndStun(float time);
    void UseSkill(bool byTap);
    bool TappedOnMe() const;

    engine::RoutineHandle usedSkillEnumerator_;
    std::set<const SkillModel*> sharedPassives_;
    int64_t stunUntil_ = 0;  // game-time ticks
    int skillUses_ = 0;
};

template <class T>
T* SupportHeroInGameController::TakeProjectile(engine::Vector3 at) {
    engine::GameObject* obj = SpawnBullet(at);
    return obj ? obj->GetComponent<T>() : nullptr;
}

}  // namespace quorvel::heroes
