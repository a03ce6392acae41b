/*
 * Keeps weak handles to the enemy objects that entered the trigger, in order of arrival, and
 * answers target searches over them. AddEnemyObject lists an object once and subscribes to its
 * enemy's dying event, which leads to OnEnemyDie and removes both the entry and the subscription.
 * Each search applies its own filters, so an enemy returned by one may be passed over by another.
 */
#include "heroes/targeting/ListEnemyOnRange.h"

#include <algorithm>

#include "battle/BattleNames.h"
#include "battle/GamePlayController.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace quorvel::heroes {

namespace {
float PlanarDistance(engine::GameObject* a, engine::GameObject* b) {
    auto pa = a->transform().position(), pb = b->transform().position();
    return (pa.xy() - pb.xy()).Length();
}
bool ColliderOn(const enemies::Enemy* e) {
    auto* c = e->GetCollider();
    return c && c->enabled();
}
}  // namespace

ListEnemyOnRange* ListEnemyOnRange::InBattle() {
    auto* gp = battle::GamePlayController::GetInstance();
    if (!gp || !gp->EnemyOnRange) return nullptr;
    // EnemyOnRange may be the list itself or another component on the same object; both lead to
    // the list.
    if (auto* own = dynamic_cast<ListEnemyOnRange*>(gp->EnemyOnRange)) return own;
    return gp->EnemyOnRange->gameObject()->GetComponent<ListEnemyOnRange>();
}

void ListEnemyOnRange::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject() || other->gameObject()->tag != battle::tags::kEnemy) return;
    AddEnemyObject(other->gameObject());
}

void ListEnemyOnRange::AddEnemyObject(engine::GameObject* obj) {
    if (!obj) return;
    // An object that enters the trigger again is not listed twice, which keeps the searches free
    // of duplicates.
    for (auto& r : listEnemy_)
        if (r.get() == obj) return;
    listEnemy_.emplace_back(obj);
    if (auto* enemy = obj->GetComponent<enemies::Enemy>()) {
        battle::IEnemy* key = enemy;
        if (subscriptions_.count(key)) return;
        auto token = enemy->OnEnemyDieing.Connect([this](battle::IEnemy* e) { OnEnemyDie(e); });
        subscriptions_[key] = {engine::Ref<engine::Component>(enemy), token};
    }
}

void ListEnemyOnRange::OnEnemyDie(battle::IEnemy* enemy) {
    if (!enemy) return;
    engine::GameObject* obj = enemy->EnemyObject();
    // Expired handles are swept out along with the dying enemy, so the list does not fill up with
    // empty entries.
    listEnemy_.erase(std::remove_if(listEnemy_.begin(), listEnemy_.end(),
                                    [obj](const engine::Ref<engine::GameObject>& r) { return !r || r.get() == obj; }),
                     listEnemy_.end());
    auto it = subscriptions_.find(enemy);
    if (it != subscriptions_.end()) {
        if (it->second.first) enemy->OnEnemyDieing.Disconnect(it->second.second);
        subscriptions_.erase(it);
    }
}

void ListEnemyOnRange::OnDestroy() {
    // The raw pointer used as key may outlive its enemy, so the weak handle is asked before the
    // key is dereferenced.
    for (auto& [enemy, sub] : subscriptions_)
        if (sub.first) enemy->OnEnemyDieing.Disconnect(sub.second);
    subscriptions_.clear();
}

// Returns the first match in order of arrival, not the nearest, and does not test for dead or
// invisible enemies.
enemies::Enemy* ListEnemyOnRange::TargetEnemy() const {
    for (auto& r : listEnemy_) {
        engine::GameObject* obj = r.get();
        if (!obj || !obj->activeInHierarchy()) continue;
        auto* e = obj->GetComponent<enemies::Enemy>();
        if (e && ColliderOn(e)) return e;
    }
    return nullptr;
}

std::vector<engine::GameObject*> ListEnemyOnRange::SortedFrom(const enemies::Enemy* enemy) const {
    std::vector<engine::GameObject*> copy;
    for (auto& r : listEnemy_)
        if (r) copy.push_back(r.get());
    if (!enemy) return copy;
    engine::GameObject* from = enemy->gameObject();
    // The stable sort keeps order of arrival at equal distances. The reference enemy, if listed,
    // lies at distance 0 from itself and is erased afterwards; otherwise GetNearestEnemy could
    // return the very enemy it was given.
    std::stable_sort(copy.begin(), copy.end(), [from](engine::GameObject* a, engine::GameObject* b) {
        return PlanarDistance(a, from) < PlanarDistance(b, from);
    });
    copy.erase(std::remove(copy.begin(), copy.end(), from), copy.end());
    return copy;
}

enemies::Enemy* ListEnemyOnRange::GetNearestEnemy(const enemies::Enemy* enemy) const {
    if (listEnemy_.empty() || !enemy) return nullptr;
    auto sorted = SortedFrom(enemy);
    // Takes the nearest object unfiltered, even with its collider off, and gives null if it has no
    // Enemy component; the overload below moves on to the next candidate instead.
    return sorted.empty() ? nullptr : sorted.front()->GetComponent<enemies::Enemy>();
}

enemies::Enemy* ListEnemyOnRange::GetNearestEnemy(const enemies::Enemy* enemy,
                                                  const std::vector<enemies::Enemy*>& listIgnore) const {
    if (listEnemy_.empty() || !enemy) return nullptr;
    for (engine::GameObject* obj : SortedFrom(enemy)) {
        auto* e = obj->GetComponent<enemies::Enemy>();
        if (!e || std::find(listIgnore.begin(), listIgnore.end(), e) != listIgnore.end()) continue;
        if (ColliderOn(e) && !e->IsInvisable()) return e;
    }
    return nullptr;
}

enemies::Enemy* ListEnemyOnRange::NearestTo(engine::Vector3 from, bool skipHidden) const {
    if (listEnemy_.empty()) return nullptr;
    // An enemy must be within 50 units to become the best, with depth counted in the distance. The
    // <= lets a later entry win a tie: distances 12, 7, 7 pick index 2.
    float best = 50;
    size_t bestIndex = 0;
    for (size_t i = 0; i < listEnemy_.size(); ++i) {
        engine::GameObject* obj = listEnemy_[i].get();
        if (!obj || (skipHidden && !obj->activeInHierarchy())) continue;
        auto* e = obj->GetComponent<enemies::Enemy>();
        if (!e || e->IsDead() || e->IsInvisable()) continue;
        float d = (obj->transform().position() - from).Length();
        if (d <= best) {
            best = d;
            bestIndex = i;
        }
    }
    engine::GameObject* pick = listEnemy_[bestIndex].get();
    return pick ? pick->GetComponent<enemies::Enemy>() : nullptr;
}

}  // namespace quorvel::heroes
