#pragma once
// The orc rider: it charges at high speed until it nears the castle.
#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class EnemyOrcRider : public Enemy {
public:
    float _distanceToStopRun = 6;

    void EnemyMove() override;
    void ResetFromPool() override;

protected:
    void Update() override;

private:
    void CheckCharge();
};

}  // namespace quorvel::enemies
