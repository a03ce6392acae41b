/*
 * Ends the projectile at its first contact with the castle or the border; the castle is also told
 * of the hit, with the projectile itself as the argument. `isHit` makes later contacts do nothing.
 */
#include "enemies/projectiles/ThornBullet.h"

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/physics/Collider2D.h"

namespace quorvel::enemies {

void ThornBullet::HitCastle(engine::GameObject* castleObj) {
    auto* castle = castleObj->GetComponent<battle::CastleIngameController>();
    // The object touched may carry the castle's tag without its controller; the shared instance
    // then takes the hit.
    if (!castle) castle = battle::CastleIngameController::GetInstance();
    if (castle) castle->EnemyAttack(*this);
}

void ThornBullet::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || isHit) return;
    engine::GameObject* obj = other->gameObject();
    if (obj->tag == battle::tags::kCastle) {
        HitCastle(obj);
        // Read before ReturnToPool gives the object up, so that the effect appears at the point of
        // impact.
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
