/*
 * Launches the rock and passes its block to the enemies it meets. The first hit sets isHit, which
 * stops the flight in Update, yet the trigger does not test it, so enemies arriving during the hit
 * look are struck too.
 */
#include "heroes/projectiles/EntRockByDirection.h"

#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "heroes/HeroBattle.h"

namespace quorvel::heroes {

void EntRockByDirection::Fire(engine::Vector3 dir, std::shared_ptr<HeroDataModel> heroData) {
    _heroDataModel = heroData ? std::move(heroData) : std::make_shared<HeroDataModel>();
    isHit = false;
    direction = Heading(dir, velocity);
    FaceDirection();
    // HitTarget leaves this child off, so a reused rock needs it on again.
    if (_projectileEffect) _projectileEffect->SetActive(true);
    if (_image) _image->transform().localScale = engine::Vector3::One();
}

void EntRockByDirection::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* enemy = TriggerEnemy(other);
    if (!enemy) return;
    isHit = true;
    enemy->AttachByHero(*_heroDataModel, {direction.x, direction.y}, _isSkill, false);
    auto p = transform().position();
    SpawnHitEffect({p.x, p.y});
    FinishHit();
}

}  // namespace quorvel::heroes
