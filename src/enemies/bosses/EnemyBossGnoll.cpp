/*
 * Adds one roar a life to the regular enemy: each setup restarts a coroutine that waits, halts the
 * walk, plays the roar and then calls EnemyMove.
 */
#include "enemies/bosses/EnemyBossGnoll.h"

#include "enemies/base/MoveObject.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "shell/SoundManager.h"

namespace quorvel::enemies {

void EnemyBossGnoll::SetEnemy(const data::EnemyModel& model) {
    Enemy::SetEnemy(model);
    roared_ = false;
    if (powerVfx) powerVfx->SetActive(false);
    // A boss set up again may still have its last roar pending; without this stop, two could run
    // at once.
    ShowPowerIEnum.Stop();
    ShowPowerIEnum = StartCoroutine(ShowBossPower());
}

engine::Routine EnemyBossGnoll::ShowBossPower() {
    const int n = engine::Random::Shared().RangeInclusive(1, 6);
    // A roarDelay of 10 gives 11 to 16 s; a roar that falls due during a stun or an attack waits
    // for walking to resume.
    co_await engine::WaitSeconds(roarDelay + static_cast<float>(n));
    while (enemyStatus != EnemyStatus::Moving || isStun) co_await engine::WaitForFixedUpdate();
    if (_moveObj) {
        _moveObj->isMove = false;
        _moveObj->SetEnabled(false);
    }
    roared_ = true;
    if (HasClip(showPower)) {
        auto& state = skeletonAnimation->state();
        // Queued behind a current clip rather than replacing it.
        if (state.current())
            state.AddAnimation(showPower, false);
        else
            skeletonAnimation->SetAnimation(showPower, false);
        if (HasClip(idle)) state.AddAnimation(idle, true);
    }
    if (!powerSound.empty()) shell::SoundManager::GetInstance()->PlaySoundAtPoint(powerSound, &transform(), 1);
    if (powerVfx) powerVfx->SetActive(true);
    co_await engine::WaitSeconds(ClipDuration(showPower) + 1);
    if (powerVfx) powerVfx->SetActive(false);
    EnemyMove();
}

}  // namespace quorvel::enemies
