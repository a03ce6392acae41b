/*
 * Runs the frog on coroutines. EnemyMove picks by distance: far from the castle it starts the
 * FrogMove loop, near it a single Spit. FrogMove awaits Spit after every _stepToAttack hops, or
 * over and over once its height is within range. _isAttacking marks a spit under way and keeps
 * EnemyMove from starting another routine over it.
 */
#include "enemies/kinds/EnemyDevilFrog.h"

#include <algorithm>
#include <cmath>

#include "enemies/base/MoveObject.h"
#include "enemies/kinds/KindHelpers.h"
#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace quorvel::enemies {

void EnemyDevilFrog::ShowFeet(bool begin, bool end) {
    if (footBegin) footBegin->SetActive(begin);
    if (footEnd) footEnd->SetActive(end);
}

void EnemyDevilFrog::EnemyMove() {
    if (_moveObj) {
        _moveObj->isMove = true;
        _moveObj->SetEnabled(true);
    }
    enemyStatus = EnemyStatus::Moving;
    _castleObj = CastleObject();
    if (skeletonAnimation && skeletonAnimation->valid()) skeletonAnimation->SetTimeScale(1);
    if (_isAttacking) return;
    // The old loop is stopped first, so two hop loops never move the frog together.
    frogMoveEnumerator.Stop();
    if (!gameObject()->activeInHierarchy()) return;
    if (DistanceToCastle(transform()) > _distanceToStopMove)
        frogMoveEnumerator = StartCoroutine(FrogMove());
    else
        spitEnumerator_ = StartCoroutine(Spit());
}

engine::Routine EnemyDevilFrog::FrogMove() {
    while (!IsDead()) {
        const float castleY = CastlePosition().y;
        if (std::fabs(transform().position().y - castleY) <= _distanceToStopMove) {
            co_await Spit();
            // Spit returns at once while the frog is off scene or hidden; without this frame's
            // wait the loop would spin without yielding.
            co_await engine::NextFrame();
            continue;
        }
        if (_moveObj && _moveObj->enabled() && _moveObj->isMove) {
            ShowFeet(footBegin && footBegin->activeSelf(), false);
            if (HasClip(move)) SetAnimation(move, 1, false);
            Invoke(
                "FootBegin", [this] { ShowFeet(true, footEnd && footEnd->activeSelf()); }, 0.3f);
            const float ts = skeletonAnimation && skeletonAnimation->valid() ? skeletonAnimation->timeScale() : 1.0f;
            const float dur = HasClip(move) ? ClipDuration(move) : 1.0f;
            const engine::Vector3 p = transform().localPosition;
            // At speed 5, time scale 1 and a 1 s clip, one hop goes down 1 unit.
            float h = p.y - curEnemy.speed * ts * dur / 5;
            // With the castle at y -6, a landing at -5 lies under the -4.5 limit and is lifted
            // once, to -3.5.
            if (h < castleY + 1.5f) h += 1.5f;
            // z gets the same value as y. For a 1 s clip the slide starts at 0.3 s, with the first
            // foot mark, and ends at 0.9 s, well inside the 1.7 s wait below.
            engine::Tweens::LocalMove(gameObject(), {p.x, h, h}, std::max(0.05f, ts * dur - 0.4f))
                ->SetDelay(0.3f)
                ->OnComplete([this] { ShowFeet(false, true); });
            co_await engine::WaitSeconds(ts * dur + 1 - 0.3f);
            // With 2 steps, the first hop makes the count 1 and rests; the second makes it 2,
            // spits and starts over. The count is a field, so it carries over when EnemyMove
            // restarts the loop.
            if (++_stepCount < _stepToAttack) {
                co_await engine::WaitSeconds(0.5f);
            } else {
                co_await Spit();
                _stepCount = 0;
            }
        } else {
            ShowFeet(false, false);
            co_await engine::WaitSeconds(1);
        }
    }
}

engine::Routine EnemyDevilFrog::Spit() {
    if (!_isShowOnScene || _isInvisable) co_return;
    _isAttacking = true;
    if (HasClip(attack)) SetAnimation(attack, 1, false);
    co_await engine::WaitSeconds(0.6f);
    if (IsDead()) co_return;
    ShootAtCastle(_bulletPrefab, transform().position(), {0, -1, 0}, curEnemy.damage);
    // For a 1 s clip this waits the remaining 0.4 s, so the flag stays up for 2 s in all.
    co_await engine::WaitSeconds(std::max(0.0f, ClipDuration(attack) - 0.6f));
    co_await engine::WaitSeconds(1);
    _isAttacking = false;
}

void EnemyDevilFrog::EnemyDie(engine::Vector2 direction) {
    frogMoveEnumerator.Stop();
    spitEnumerator_.Stop();
    // A Spit stopped midway never reaches its last line, so the flag is cleared by hand; left set,
    // it would make EnemyMove return early.
    _isAttacking = false;
    Enemy::EnemyDie(direction);
}

void EnemyDevilFrog::OnDisable() {
    frogMoveEnumerator.Stop();
    _isAttacking = false;
    Enemy::OnDisable();
}

}  // namespace quorvel::enemies
