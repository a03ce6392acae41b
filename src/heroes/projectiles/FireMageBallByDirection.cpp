/*
 * Launches the fireball with a narrow collider and widens it on impact. isHit halts the flight but
 * is not tested in the trigger, so with _useHitEffect set, enemies reaching the burning ball take
 * the block as well, and each such hit restarts the wait in HitTarget.
 */
#include "heroes/projectiles/FireMageBallByDirection.h"

#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "heroes/HeroBattle.h"

namespace quorvel::heroes {

void FireMageBallByDirection::SetRadius(float r) {
    if (auto* c = GetComponent<engine::CircleCollider2D>()) c->radius = r;
}

void FireMageBallByDirection::Fire(engine::Vector3 dir, std::shared_ptr<HeroDataModel> heroData) {
    _heroDataModel = heroData ? std::move(heroData) : std::make_shared<HeroDataModel>();
    isHit = false;
    // A reused ball still has its impact radius; by default this takes it from 0.3 back to 0.15.
    SetRadius(_defaultColliderSize);
    direction = Heading(dir, velocity);
    FaceDirection();
    if (_image) _image->transform().localScale = engine::Vector3::One();
}

void FireMageBallByDirection::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* enemy = TriggerEnemy(other);
    if (!enemy) return;
    isHit = true;
    SetRadius(_activeColliderSize);
    enemy->AttachByHero(*_heroDataModel, {direction.x, direction.y}, _isSkill, false);
    auto p = transform().position();
    SpawnHitEffect({p.x, p.y});
    FinishHit();
}

}  // namespace quorvel::heroes
