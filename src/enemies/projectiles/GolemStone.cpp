/*
 * Ends a stone's flight on its first contact with the castle or the border. With the hit effect
 * on, End swaps the flying visual for the hit one and a named delayed call runs Despawn; otherwise
 * Despawn runs at once.
 */
#include "enemies/projectiles/GolemStone.h"

#include "battle/BattleNames.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace quorvel::enemies {

void GolemStone::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || isHit) return;
    engine::GameObject* obj = other->gameObject();
    if (obj->tag == battle::tags::kCastle) {
        isHit = true;
        HitCastle(obj);
        End();
    } else if (obj->tag == battle::tags::kBorder) {
        isHit = true;
        End();
    }
}

void GolemStone::End() {
    if (!_useHitEffect) {
        Despawn();
        return;
    }
    if (_projectileEffect) _projectileEffect->SetActive(false);
    if (_hitEffect) _hitEffect->SetActive(true);
    Invoke(
        "Despawn", [this] { Despawn(); }, _hitDuration);
}

void GolemStone::Despawn() {
    // A return made before the delay is up must not leave a call behind that would despawn the
    // stone again in its next use.
    CancelInvoke("Despawn");
    if (_projectileEffect) _projectileEffect->SetActive(true);
    if (_hitEffect) _hitEffect->SetActive(false);
    isHit = true;
    ReturnToPool();
    transform().localPosition = {-20, -20, -20};
}

}  // namespace quorvel::enemies
