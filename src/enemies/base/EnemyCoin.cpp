/*
 * Carries a dropped coin through two chained tweens, a rise and then a straight flight to the
 * target, and settles it on arrival. SetData starts the chain; the coin's value travels inside the
 * callbacks, so the component itself keeps only the arrival flag.
 */
#include "enemies/base/EnemyCoin.h"

#include <cmath>

#include "battle/EnemyWaveManager.h"
#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"
#include "engine/pool/PoolManager.h"
#include "shell/SoundManager.h"

namespace quorvel::enemies {

float EnemyCoin::FlightTime(engine::Vector3 from, engine::Vector3 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    // Distance is cut to whole units first: an offset of (3, 4.5) is about 5.41 long, counts as 5
    // and takes 0.165 s. Less than one unit takes no time.
    return std::trunc(std::sqrt(dx * dx + dy * dy)) * kSecondsPerUnit;
}

void EnemyCoin::SetData(int coinValue, engine::Vector3 target) {
    arrived_ = false;
    engine::GameObject* self = gameObject();
    engine::Tweens::Kill(self);
    // Measured before the rise, so the height gained there does not count.
    const float t = FlightTime(transform().position(), target);
    engine::Tweens::LocalMoveBy(self, {0, kRiseHeight, 0}, kRiseTime)
        ->SetEase(engine::Ease::OutQuart)
        ->OnComplete([this, self, target, t, coinValue] {
            engine::Tweens::Move(self, target, t)->SetEase(engine::Ease::Linear)->OnComplete([this, self, coinValue] {
                arrived_ = true;
                if (auto* waves = battle::EnemyWaveManager::GetInstance()) waves->CollectMoney(coinValue);
                // Pooled coins go back to their pool; others are destroyed.
                if (engine::PoolManager::Get().IsSpawned(self))
                    engine::PoolManager::Get().Despawn(self, 0.3f);
                else
                    engine::Destroy(self, 0.3f);
                shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::CoinInGame, 1);
            });
        });
}

}  // namespace quorvel::enemies
