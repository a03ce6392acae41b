/*
 * Update works on every interval-th frame: it picks a target when the timer has run out, checks
 * that the target can still be hit and passes the slot a direction measured from the gun.
 * MainHeroIngame::Attack then decides between a shot and a skill. The target is held through a
 * weak handle, so a destroyed enemy reads as null.
 */
#include "heroes/slot/MainHeroAuto.h"
#include "heroes/HeroBattle.h"

#include "battle/GamePlayController.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "heroes/slot/MainHeroIngame.h"
#include "heroes/targeting/ListEnemyOnRange.h"

namespace quorvel::heroes {

void MainHeroAuto::Awake() {
    autoAttack = engine::Preferences::Shared().GetInt("AutoAttack", 1) != 0;
    if (!_mainHeroIngame) _mainHeroIngame = GetComponent<MainHeroIngame>();
}

ListEnemyOnRange* MainHeroAuto::Range() const {
    if (enemyOnRange) return enemyOnRange;
    return ListEnemyOnRange::InBattle();
}

enemies::Enemy* MainHeroAuto::GetNearestEnemy() const {
    auto* range = Range();
    return range ? range->NearestTo(transform().position(), true) : nullptr;
}

void MainHeroAuto::Update() {
    // An interval of 0 or less switches the component off, and testing it first also guards the
    // modulo; with interval 3, frames 3, 6 and 9 pass.
    if (interval <= 0 || engine::Time::frameCount() % interval != 0) return;
    auto* gp = battle::GamePlayController::GetInstance();
    if (!gp || !gp->IsPlaying() || !autoAttack) return;
    if (_tempTime <= 0) {
        targetEnemy_ = GetNearestEnemy();
        _tempTime = _delayTimeFindEnemy;
    } else {
        _tempTime -= engine::Time::deltaTime();
    }
    enemies::Enemy* target = targetEnemy_.get();
    auto* collider = target ? target->GetCollider() : nullptr;
    // Tested on each pass because the enemy may have died, hidden or lost its collider since it
    // was picked. A failed test searches again at once, but the attack waits for a later pass.
    if (target && target->gameObject()->activeInHierarchy() && collider && collider->enabled() && !target->IsDead() &&
        !target->IsInvisable()) {
        if (_mainHeroIngame) {
            // The hero aims at the enemy's stun marker (over its body), not at its feet.
            engine::GameObject* aim = target->stunObj ? target->stunObj : target->gameObject();
            auto p = aim->transform().position();
            auto g = gun ? gun->transform().position() : transform().position();
            _mainHeroIngame->Attack({p.x - g.x, p.y - g.y}, aim);
        }
    } else {
        targetEnemy_ = GetNearestEnemy();
    }
}

void MainHeroAuto::OnChangeAutoAttack() {
    autoAttack = !autoAttack;
    StoreSwitch("AutoAttack", autoAttack);
}

}  // namespace quorvel::heroes
