/*
 * A ball ends in one of three ways: on the castle, on the border, or when the heroes' hits use up
 * its blood. Each way goes through Spend, which sets isHit, and both entry points test that flag,
 * so one ball takes effect once. Only the kill by heroes turns its force on the enemies.
 */
#include "bossmodes/hunters/BigFireBall.h"

#include <cmath>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "battle/GamePlayController.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::bossmodes {

// The flag goes up before the return to the pool, so a second contact or shot in the same frame is
// ignored.
void BigFireBall::Spend() {
    isHit = true;
    ReturnToPool();
}

void BigFireBall::Explode() {
    // Without an effect template the burst sound is left out too.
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
        // At the border it goes without effect, sound or damage.
        Spend();
    }
}

void BigFireBall::AttachByHero(data::HeroDataModel& heroData, engine::Vector2, bool, bool) {
    if (blood <= 0 || isHit) return;
    shell::SoundManager::GetInstance()->PlaySoundAtPoint(shell::SoundManager::BeingHit, &transform(), 0.5f);
    const bool crit = shell::VqHelper::RandomPercent(heroData.CritRate / 100.0f);
    float hit = heroData.damage;
    // crit is a percentage on top: damage 40 with crit 150 gives 40 + 60 = 100.
    if (crit) hit += heroData.damage * heroData.crit / 100.0f;
    blood -= hit;
    // The text shows whole points, while blood has lost the exact value.
    if (auto* play = battle::GamePlayController::GetInstance())
        play->ShowTextDamage(static_cast<int>(std::trunc(hit)), crit, transform().position());
    if (blood > 0) return;
    // Read before Spend, since a pooled ball no longer has a position to rely on.
    const engine::Vector3 at = transform().position();
    Explode();
    Spend();
    // The burst hits every enemy near it with the killing shot's damage and a stun.
    const int layer = engine::PhysicsLayers::NameToLayer(battle::tags::kEnemy);
    // If the layer is unknown the search covers all layers, and the tag test below still picks out
    // the enemies.
    const engine::LayerMask mask = layer >= 0 ? engine::PhysicsLayers::Bit(layer) : engine::kAllLayers;
    data::HeroDataModel burst;
    // hit already contains any critical bonus.
    burst.damage = hit;
    burst.stun = kBurstStun;
    for (auto* c : engine::Physics2D::OverlapCircleAll({at.x, at.y}, kBurstRadius, mask)) {
        if (!c || !c->gameObject() || c->gameObject()->tag != battle::tags::kEnemy) continue;
        if (auto* enemy = c->gameObject()->GetComponent<enemies::Enemy>()) enemy->AttachByHero(burst, true);
    }
}

}  // namespace quorvel::bossmodes
