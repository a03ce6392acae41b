#pragma once
// A trigger zone on the battlefield that lists the enemies that entered it,
// in order of entry, until they die, and answers which one is nearest.
#include <map>
#include <vector>
#include "heroes/DataNames.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Signal.h"
#include "engine/physics/ITriggerHandler.h"

namespace quorvel::battle {
class IEnemy;
}  // namespace quorvel::battle
namespace quorvel::enemies {
class Enemy;
}  // namespace quorvel::enemies

namespace quorvel::heroes {

class ListEnemyOnRange : public engine::Component, public engine::ITriggerHandler {
public:
    // The battle's range list: the one on the object the battle controller
    // holds as its enemies-in-range, or null outside a battle.
    static ListEnemyOnRange* InBattle();

    // The objects that entered, without duplicates; leaving removes nothing.
    const std::vector<engine::Ref<engine::GameObject>>& listEnemy() const { return listEnemy_; }

    // Lists an object tagged "Enemy" (the trigger entry rule).
    void AddEnemyObject(engine::GameObject* obj);
    void OnEnemyDie(battle::IEnemy* enemy);

    // The first listed enemy that exists, is shown and has its collider on.
    enemies::Enemy* TargetEnemy() const;
    // The nearest other listed enemy to `enemy` (planar distance, entry order on ties).
    enemies::Enemy* GetNearestEnemy(const enemies::Enemy* enemy) const;
    // As above, leaving out `listIgnore`, and only enemies with their collider
    // on that are not invisible.
    enemies::Enemy* GetNearestEnemy(const enemies::Enemy* enemy, const std::vector<enemies::Enemy*>& listIgnore) const;

    // The auto-attackers' pick: the listed enemy nearest to `from` within 50
    // units (3D distance, the later entry on ties) that is not dying nor
    // invisible (nor hidden, with `skipHidden`); the first listed entry when
    // none qualifies.
    enemies::Enemy* NearestTo(engine::Vector3 from, bool skipHidden) const;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void OnDestroy() override;

private:
    std::vector<engine::GameObject*> SortedFrom(const enemies::Enemy* enemy) const;

    std::vector<engine::Ref<engine::GameObject>> listEnemy_;
    std::map<battle::IEnemy*, std::pair<engine::Ref<engine::Component>, engine::SignalToken>> subscriptions_;
};

}  // namespace quorvel::heroes
