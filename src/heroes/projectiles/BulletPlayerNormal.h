#pragma once
// The projectile heroes fire: taken from the "Bullet" pool, given a heading
// and the shot's stat block, it flies straight and hands the block to the
// first enemy it touches, then shows its hit look and goes back to the pool.
// A projectile tagged "Skill" passes through enemies and is destroyed at the
// border instead.
#include <memory>
#include "heroes/DataNames.h"

#include "data/HeroDataModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/pool/IPoolable.h"

namespace quorvel::enemies {
class Enemy;
}  // namespace quorvel::enemies

namespace quorvel::heroes {

class BulletPlayerNormal : public engine::Component, public engine::ITriggerHandler, public engine::IPoolable {
public:
    float speed = 0.5f;
    engine::Vector3 direction{};
    float velocity = 25;
    bool isHit = false;
    // The block the hit carries; shooters hand over their live block itself.
    std::shared_ptr<HeroDataModel> _heroDataModel = std::make_shared<HeroDataModel>();
    engine::Vector3 _defaultScale = engine::Vector3::One();
    bool _isSkill = false;
    bool _ignoreDespawnOnEnemy = false;
    bool _useHitEffect = false;
    engine::GameObject* _projectileEffect = nullptr;
    engine::GameObject* _hitEffect = nullptr;
    float _hitDuration = 0.2f;

    void SetHeroDataModel(std::shared_ptr<HeroDataModel> heroData);
    virtual void SetDirection(engine::Vector3 dir);
    void SetDirectionWithSpeed(engine::Vector3 dir, float newSpeed);
    void ResetFromPool();
    void HitTarget();
    void Despawn();

    // engine::ITriggerHandler
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void Awake() override;
    void Update() override;
    bool IsSkillTagged() const;
    // The border rule shared by every hero projectile: a skill projectile is
    // destroyed 4 s later, any other goes back to the pool.
    void HitBorder();
    // The start every ally projectile's trigger shares: the border rule (back
    // to the pool at scale 1), then the enemy behind `other`, or null.
    enemies::Enemy* TriggerEnemy(engine::Collider2D* other);
    // After a hit: the hit look for a while, or straight back to the pool.
    void FinishHit();
    // Turns the object so its up axis points along the heading.
    void FaceDirection();
    // The heading of length `velocity`; a zero heading flies straight up.
    static engine::Vector3 Heading(engine::Vector3 dir, float length);

private:
    engine::Routine DespawnEnumerator(float delayTime);
    void PutAway();
    engine::RoutineHandle despawnRoutine_;
};

}  // namespace quorvel::heroes
