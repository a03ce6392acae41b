#include "bossmodes/hunters/BigFireBall.h"

#include <cmath>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "battle/GamePlayController.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/pool/PoolManager.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::bossmodes {

void BigFireBall::SetDirection(engine::Vector3 dir) {
    isHit = false;
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (len > 0) {
        direction.x = dir.x * velocity / len;
        direction.y = dir.y * velocity / len;
    }
    direction.z = dir.z;
    transform().localRotation = std::atan2(direction.y, direction.x) * 57.29578f - 90;
}

void BigFireBall::Update() {
    if (isHit) return;
    const float dt = engine::Time::deltaTime();
    engine::Vector3 p = transform().position();
    p.x += speed * dt * direction.x;
    p.y += speed * dt * direction.y;
    if (std::isnan(p.x)) {
        engine::Destroy(gameObject());
        return;
    }
    p.z = p.y;
    transform().SetPosition(p);
}

void BigFireBall::Spend() {
    isHit = true;
    auto& pools = engine::PoolManager::Get();
    if (pools.IsSpawned(gameObject()))
        pools.Despawn(gameObject());
    else
        engine::Destroy(gameObject());
}

void BigFireBall::Explode() {
    if (explorePrefabs.empty() || !engine::Templates::Exists(explorePrefabs)) return;
    if (auto* fx = engine::Templates::Instantiate(explorePrefabs, transform().position())) engine::Destroy(fx, 3);
    shell::SoundManager::GetInstance()->PlaySoundAtPoint("fireball burst", &transform(), 1);
}

void BigFireBall::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || isHit || !other->gameObject()) return;
    const std::string& tag = other->gameObject()->tag;
    if (tag == battle::tags::kCastle) {
        if (auto* castle = battle::CastleIngameController::GetInstance()) castle->EnemyAttack(damage, 0);
        Explode();
        Spend();
    } else if (tag == battle::tags::kBorder) {
        Spend();
    }
}

void BigFireBall::AttachByHero(data::HeroDataModel& heroData, engine::Vector2, bool, bool) {
    if (blood <= 0 || isHit) return;
    shell::SoundManager::GetInstance()->PlaySoundAtPoint(shell::SoundManager::BeingHit, &transform(), 0.5f);
    const bool crit = shell::VqHelper::RandomPercent(heroData.CritRate / 100.0f);
    float hit = heroData.damage;
    if (crit) hit += heroData.damage * heroData.crit / 100.0f;
    blood -= hit;
    if (auto* play = battle::GamePlayController::GetInstance())
        play->ShowTextDamage(static_cast<int>(std::trunc(hit)), crit, transform().position());
    if (blood > 0) return;
    const engine::Vector3 at = transform().position();
    Explode();
    Spend();
    // The burst hits every enemy near it with the killing shot's damage and a stun.
    const int layer = engine::PhysicsLayers::NameToLayer(battle::tags::kEnemy);
    const engine::LayerMask mask = layer >= 0 ? engine::PhysicsLayers::Bit(layer) : engine::kAllLayers;
    data::HeroDataModel burst;
    burst.damage = hit;
    burst.stun = kBurstStun;
    for (auto* c : engine::Physics2D::OverlapCircleAll({at.x, at.y}, kBurstRadius, mask)) {
        if (!c || !c->gameObject() || c->gameObject()->tag != battle::tags::kEnemy) continue;
        if (auto* enemy = c->gameObject()->GetComponent<enemies::Enemy>()) enemy->AttachByHero(burst, true);
    }
}

}  // namespace quorvel::bossmodes
