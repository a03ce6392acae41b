/*
 * Moves a fired projectile and settles what happens on contact. A shooter sets the block and the
 * heading, Update advances the object until isHit is set, and the trigger passes the block to
 * whatever was touched. isHit is the shared switch: it halts the flight and blocks further hits in
 * the base trigger, and SetHeroDataModel clears it for the next shot. The ent's rock and the
 * fireball bring their own triggers, built on TriggerEnemy and FinishHit.
 */
#include "heroes/projectiles/BulletPlayerNormal.h"

#include <cmath>
#include <numbers>

#include "battle/BattleNames.h"
#include "battle/IBossSkillBullet.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/PoolManager.h"
#include "heroes/HeroBattle.h"

namespace quorvel::heroes {

void BulletPlayerNormal::Awake() {
    if (!_projectileEffect) _projectileEffect = gameObject()->FindChild("Projectile");
    if (!_hitEffect) _hitEffect = gameObject()->FindChild("Hit");
}

void BulletPlayerNormal::SetHeroDataModel(std::shared_ptr<HeroDataModel> heroData) {
    // A null block becomes a default one, because the triggers dereference it when they deal the
    // hit.
    _heroDataModel = heroData ? std::move(heroData) : std::make_shared<HeroDataModel>();
    isHit = false;
    if (_projectileEffect) _projectileEffect->SetActive(true);
}

engine::Vector3 BulletPlayerNormal::Heading(engine::Vector3 dir, float length) {
    float planar = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // The negated test also catches NaN. Otherwise the vector is scaled: (3, 4) with length 25
    // becomes (15, 20).
    if (!(planar > 1e-6f) || !std::isfinite(planar)) return {0, length, 0};
    return dir * (length / planar);
}

void BulletPlayerNormal::FaceDirection() {
    // Up is the zero angle: a heading of (0, 1) gives 0 degrees and (1, 0) gives -90.
    float deg = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
    transform().localRotation = deg;
}

void BulletPlayerNormal::SetDirection(engine::Vector3 dir) {
    direction = Heading(dir, velocity);
    FaceDirection();
}

void BulletPlayerNormal::SetDirectionWithSpeed(engine::Vector3 dir, float newSpeed) {
    speed = newSpeed;
    SetDirection(dir);
}

void BulletPlayerNormal::ResetFromPool() {
    if (_projectileEffect) _projectileEffect->SetActive(true);
    if (_hitEffect) _hitEffect->SetActive(false);
}

void BulletPlayerNormal::Update() {
    if (isHit) return;
    float dt = engine::Time::deltaTime();
    auto& p = transform().localPosition;
    // The heading already has length velocity, so the defaults give 0.5 x 25 = 12.5 units per
    // second.
    p.x += speed * dt * direction.x;
    p.y += speed * dt * direction.y;
}

bool BulletPlayerNormal::IsSkillTagged() const { return gameObject()->tag == battle::tags::kSkill; }

void BulletPlayerNormal::HitBorder() {
    if (IsSkillTagged()) {
        // The collider goes off at once so that the object hits nothing more during the 4 s before
        // its removal.
        if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(false);
        engine::Destroy(gameObject(), 4.0f);
    } else {
        Despawn();
    }
}

void BulletPlayerNormal::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject() || !gameObject()->activeInHierarchy()) return;
    const std::string& tag = other->gameObject()->tag;
    if (tag == battle::tags::kBorder) {
        HitBorder();
        return;
    }
    // The border test stands above this line, so a projectile that has already hit is still put
    // away there.
    if (isHit) return;
    engine::Vector2 heading{direction.x, direction.y};
    if (tag == battle::tags::kEnemy) {
        auto* enemy = EnemyOf(other);
        if (!enemy) return;
        isHit = true;
        enemy->AttachByHero(*_heroDataModel, heading, _isSkill, false);
    } else if (tag == battle::tags::kBossSkillBullet) {
        // A boss projectile that heroes can shoot down takes the hit like an enemy.
        if (auto* target = other->gameObject()->GetComponent<enemies::Enemy>()) {
            isHit = true;
            target->AttachByHero(*_heroDataModel, heading, _isSkill, false);
        } else if (auto* bullet = other->gameObject()->GetComponent<battle::IBossSkillBullet>()) {
            isHit = true;
            bullet->AttachByHero(*_heroDataModel, heading, _isSkill, false);
        } else {
            return;
        }
    } else {
        return;
    }
    auto pos = transform().position();
    SpawnHitEffect({pos.x, pos.y});
    // Clearing isHit lets the projectile fly on and strike the next enemy.
    if (IsSkillTagged() || _ignoreDespawnOnEnemy) {
        isHit = false;
        return;
    }
    FinishHit();
}

// isHit is not tested here, so a caller can strike further enemies after the first. Null means the
// caller has nothing to hit.
enemies::Enemy* BulletPlayerNormal::TriggerEnemy(engine::Collider2D* other) {
    if (!other || !other->gameObject() || !gameObject()->activeInHierarchy()) return nullptr;
    if (other->gameObject()->tag == battle::tags::kBorder) {
        if (!IsSkillTagged()) transform().localScale = engine::Vector3::One();
        HitBorder();
        return nullptr;
    }
    return EnemyOf(other);
}

void BulletPlayerNormal::FinishHit() {
    if (_useHitEffect)
        HitTarget();
    else
        Despawn();
}

void BulletPlayerNormal::HitTarget() {
    if (_projectileEffect) _projectileEffect->SetActive(false);
    if (_hitEffect) _hitEffect->SetActive(true);
    if (gameObject()->activeInHierarchy()) {
        // A second hit restarts the wait: with 0.2 s, hits at 0 and 0.1 s put the object away at
        // 0.3 s.
        despawnRoutine_.Stop();
        despawnRoutine_ = StartCoroutine(DespawnEnumerator(_hitDuration));
    } else {
        Despawn();
    }
}

engine::Routine BulletPlayerNormal::DespawnEnumerator(float delayTime) {
    co_await engine::WaitSeconds(delayTime);
    Despawn();
}

void BulletPlayerNormal::PutAway() {
    auto& pools = engine::PoolManager::Get();
    if (pools.IsSpawned(gameObject()))
        pools.Despawn(gameObject());
    else
        engine::Destroy(gameObject());
}

void BulletPlayerNormal::Despawn() {
    // Only a projectile whose isHit is still clear gets its flight look and scale back here;
    // setting the flag then keeps Update from moving it.
    if (!isHit) {
        if (_projectileEffect) _projectileEffect->SetActive(true);
        if (_hitEffect) _hitEffect->SetActive(false);
        isHit = true;
        transform().localScale = _defaultScale;
    }
    PutAway();
}

}  // namespace quorvel::heroes
