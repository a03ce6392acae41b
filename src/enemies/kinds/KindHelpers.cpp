/*
 * Looks the castle up through the live controllers on every call and keeps no copy, so callers get
 * its present place. CastlePosition has an answer even with no battle running, while CastleObject
 * may return null.
 */
#include "enemies/kinds/KindHelpers.h"

#include <cmath>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "battle/GamePlayController.h"
#include "enemies/projectiles/ThornBullet.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/pool/PoolManager.h"

namespace quorvel::enemies {

engine::GameObject* CastleObject() {
    auto* c = battle::CastleIngameController::GetInstance();
    return c ? c->gameObject() : nullptr;
}

engine::Vector3 CastlePosition() {
    if (auto* c = battle::CastleIngameController::GetInstance()) return c->transform().position();
    if (auto* g = battle::GamePlayController::GetInstance()) return g->castle;
    return {0, -6, 0};
}

float DistanceToCastle(const engine::Transform& t) {
    const engine::Vector3 a = t.position(), b = CastlePosition();
    // Depth is left out: 3 across and 4 down measure 5, whatever z is.
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool ShootAtCastle(const std::string& templateName, engine::Vector3 at, engine::Vector3 dir, float damage, float stun) {
    // An empty name means no shot, and the pool is not asked.
    if (templateName.empty()) return false;
    engine::GameObject* obj = engine::PoolManager::Get().Spawn(battle::pools::kBullet, templateName, at);
    auto* bullet = obj ? obj->GetComponent<ThornBullet>() : nullptr;
    if (!bullet) return false;
    bullet->SetDirection(dir);
    bullet->damage = damage;
    // The default of -1 keeps the bullet's own stun; 0 is a real value and replaces it.
    if (stun >= 0) bullet->stun = stun;
    return true;
}

}  // namespace quorvel::enemies
