#include "enemies/projectiles/ThornBullet.h"

#include <cmath>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/PoolManager.h"

namespace quorvel::enemies {

void ThornBullet::SetDirection(engine::Vector3 dir) {
    isHit = false;
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (len > 0) {
        direction.x = dir.x * velocity / len;
        direction.y = dir.y * velocity / len;
    }
    direction.z = dir.z;
    transform().localRotation = std::atan2(direction.y, direction.x) * 57.29578f - 90;
}

void ThornBullet::Update() {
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

void ThornBullet::ReturnToPool() {
    auto& pools = engine::PoolManager::Get();
    if (pools.IsSpawned(gameObject()))
        pools.Despawn(gameObject());
    else
        engine::Destroy(gameObject());
}

void ThornBullet::HitCastle(engine::GameObject* castleObj) {
    auto* castle = castleObj->GetComponent<battle::CastleIngameController>();
    if (!castle) castle = battle::CastleIngameController::GetInstance();
    if (castle) castle->EnemyAttack(*this);
}

void ThornBullet::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || isHit) return;
    engine::GameObject* obj = other->gameObject();
    if (obj->tag == battle::tags::kCastle) {
        HitCastle(obj);
        const engine::Vector3 at = transform().position();
        isHit = true;
        ReturnToPool();
        if (!exploreObj.empty() && engine::Templates::Exists(exploreObj)) {
            if (auto* fx = engine::Templates::Instantiate(exploreObj, at)) engine::Destroy(fx, 3);
        }
    } else if (obj->tag == battle::tags::kBorder) {
        isHit = true;
        ReturnToPool();
    }
}

}  // namespace quorvel::enemies
