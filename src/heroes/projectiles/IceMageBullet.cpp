#include "heroes/projectiles/IceMageBullet.h"

#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "heroes/HeroBattle.h"

namespace quorvel::heroes {

void IceMageBullet::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* enemy = TriggerEnemy(other);
    if (!enemy) return;
    isHit = true;
    // The slow goes on a copy for this hit: the ally's live block keeps its own.
    HeroDataModel hit = *_heroDataModel;
    hit.timeSlow = 1;
    enemy->AttachByHero(hit, {direction.x, direction.y}, _isSkill, false);
    auto p = transform().position();
    SpawnHitEffect({p.x, p.y});
    for (auto* e : EnemiesInCircle({p.x, p.y}, _defaultColliderSize)) e->AttachByEffect(hit, true);
    FinishHit();
}

}  // namespace quorvel::heroes
