#pragma once
// The auto-attacker: every few frames, while the battle plays and auto attack
// is on, picks the nearest enemy in range and asks the slot to attack it.
#include "engine/Component.h"
#include "heroes/DataNames.h"

namespace quorvel::enemies {
class Enemy;
}  // namespace quorvel::enemies

namespace quorvel::heroes {

class ListEnemyOnRange;
class MainHeroIngame;

class MainHeroAuto : public engine::Component {
public:
    engine::GameObject* gun = nullptr;
    ListEnemyOnRange* enemyOnRange = nullptr;
    MainHeroIngame* _mainHeroIngame = nullptr;
    float _delayTimeFindEnemy = 2;
    float _tempTime = 0;
    bool autoAttack = true;
    int interval = 3;

    enemies::Enemy* GetNearestEnemy() const;
    void OnChangeAutoAttack();
    enemies::Enemy* targetEnemy() const { return targetEnemy_.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    ListEnemyOnRange* Range() const;
    engine::Ref<enemies::Enemy> targetEnemy_;
};

}  // namespace quorvel::heroes
