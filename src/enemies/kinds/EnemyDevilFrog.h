#pragma once
// The devil frog: it hops down the field and spits at the castle after every
// second hop; near the castle it only spits.
#include <string>

#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class EnemyDevilFrog : public Enemy {
public:
    engine::GameObject* footBegin = nullptr;
    engine::GameObject* footEnd = nullptr;
    std::string _bulletPrefab;
    int _stepToAttack = 2;
    float _distanceToStopMove = 6;
    int _stepCount = 0;
    bool _isAttacking = false;

    void EnemyMove() override;
    void EnemyDie(engine::Vector2 direction) override;

protected:
    void OnDisable() override;

private:
    engine::Routine FrogMove();
    engine::Routine Spit();
    void ShowFeet(bool begin, bool end);

    engine::GameObject* _castleObj = nullptr;
    engine::RoutineHandle frogMoveEnumerator;
    engine::RoutineHandle spitEnumerator_;
};

}  // namespace quorvel::enemies
