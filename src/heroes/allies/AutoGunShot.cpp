/*
 * Once enabled, a coroutine keeps the ally firing while the battle plays and the range list holds
 * enemies. It stays on its remembered target as long as that one is usable and otherwise takes the
 * nearest from the range list. The attack goes through the slot, whose controller also sets the
 * wait until the next pass.
 */
#include "heroes/allies/AutoGunShot.h"

#include "battle/GamePlayController.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "heroes/allies/AlliesHeroIngame.h"
#include "heroes/allies/SupportHeroInGameController.h"
#include "heroes/targeting/ListEnemyOnRange.h"

namespace quorvel::heroes {

void AutoGunShot::Awake() {
    if (!_alliesHeroIngame) _alliesHeroIngame = GetComponent<AlliesHeroIngame>();
}

void AutoGunShot::OnEnable() { StartCoroutine(AutoSelectEnemy()); }

ListEnemyOnRange* AutoGunShot::Range() const {
    if (enemyOnRange) return enemyOnRange;
    return ListEnemyOnRange::InBattle();
}

bool AutoGunShot::Usable(enemies::Enemy* e) {
    if (!e || !e->gameObject()->activeInHierarchy()) return false;
    auto* c = e->GetCollider();
    return c && c->enabled() && !e->IsInvisable();
}

enemies::Enemy* AutoGunShot::GetNearestEnemy() const {
    auto* range = Range();
    return range ? range->NearestTo(transform().position(), false) : nullptr;
}

// A newly picked enemy passes the same check as a kept one, since the lookup can return null. The
// interval is read again on each pass, so a changed attack rate counts from the next wait.
engine::Routine AutoGunShot::AutoSelectEnemy() {
    for (;;) {
        auto* gp = battle::GamePlayController::GetInstance();
        auto* range = Range();
        if (gp && gp->IsPlaying() && range && !range->listEnemy().empty() && _alliesHeroIngame) {
            if (Usable(targetEnemy_.get())) {
                _alliesHeroIngame->Attack(targetEnemy_.get());
            } else {
                targetEnemy_ = GetNearestEnemy();
                if (Usable(targetEnemy_.get())) _alliesHeroIngame->Attack(targetEnemy_.get());
            }
            auto* hero = _alliesHeroIngame->heroController;
            co_await engine::WaitSeconds(hero ? hero->shootInterval : 1.0f);
        } else {
            co_await engine::WaitSeconds(1);
        }
    }
}

}  // namespace quorvel::heroes
