#pragma once
// The coin a killed enemy drops: it rises, flies to the coin counter and, on
// arrival, credits the battle's coins.
#include "battle/IEnemyCoin.h"
#include "engine/Component.h"

namespace quorvel::enemies {

class EnemyCoin : public engine::Component, public battle::IEnemyCoin {
public:
    static constexpr float kRiseHeight = 2;
    static constexpr float kRiseTime = 0.5f;
    static constexpr float kSecondsPerUnit = 0.033f;

    void SetData(int coinValue, engine::Vector3 target) override;

    // Seconds of the flight after the rise for a coin at `from` flying to `to`.
    static float FlightTime(engine::Vector3 from, engine::Vector3 to);
    bool arrived() const { return arrived_; }

private:
    bool arrived_ = false;
};

}  // namespace quorvel::enemies
