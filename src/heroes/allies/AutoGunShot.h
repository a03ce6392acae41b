#pragma once
// An ally's gun: fires the slot's ally at the nearest enemy in range at the
// ally's own rhythm while the battle plays.
#include "engine/Component.h"
#include "heroes/DataNames.h"

namespace quorvel::enemies {
class Enemy;
}  // namespace quorvel::enemies

namespace quorvel::heroes {

class AlliesHeroIngame;
class ListEnemyOnRange;

class AutoGunShot : public engine::Component {
public:
    engine::GameObject* gun = nullptr;
    AlliesHeroIngame* _alliesHeroIngame = nullptr;
    ListEnemyOnRange* enemyOnRange = nullptr;

    enemies::Enemy* GetNearestEnemy() const;
    enemies::Enemy* targetEnemy() const { return targetEnemy_.get(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine AutoSelectEnemy();
    ListEnemyOnRange* Range() const;
    static bool Usable(enemies::Enemy* e);
    engine::Ref<enemies::Enemy> targetEnemy_;
};

}  // namespace quorvel::heroes
