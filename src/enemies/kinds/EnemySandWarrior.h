#pragma once
// The sand warrior: it rises again once after its first death, with a third
// of its definition's hit points.
#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class EnemySandWarrior : public Enemy {
public:
    void EnemyDie(engine::Vector2 direction) override;
    void ResetFromPool() override;
    void ResetFromDead();
    bool IsRevived() const { return _isRevived; }

private:
    engine::Routine Revive();

    bool _isRevived = false;
    engine::RoutineHandle reviveEnumerator_;
};

}  // namespace quorvel::enemies
