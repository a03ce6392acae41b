#pragma once
// The coin a killed enemy drops: rises, flies to the coin counter and, on
// arrival, credits the spawner with its value.
#include "engine/Math.h"

namespace quorvel::battle {

class IEnemyCoin {
public:
    virtual ~IEnemyCoin() = default;
    virtual void SetData(int coinValue, engine::Vector3 target) = 0;
};

}  // namespace quorvel::battle
