#pragma once
// The boss fight as its hunter bosses reach it: the scene's wave driver, the
// skills a boss casts over the whole field (each runs as a routine on the
// driver) and the cells of the boss grid. The fight's driver implements it;
// a hunter asks for it through Current(), null when no boss fight runs.
#include "battle/IEndlessWaveDriver.h"
#include "data/SkillModel.h"
#include "engine/Math.h"

namespace quorvel::bossmodes {

class IHunterFight : public battle::IEndlessWaveDriver {
public:
    // The running boss fight's driver, or null.
    static IHunterFight* Current() { return dynamic_cast<IHunterFight*>(battle::IEndlessWaveDriver::Instance); }

    // A shield over every live enemy.
    virtual void CastShield(data::SkillModel skill) = 0;
    // Heals every live enemy.
    virtual void CastRecoverAll(data::SkillModel skill) = 0;
    // Strengthens every live enemy.
    virtual void CastBuffAll(data::SkillModel skill) = 0;
    // Calls in a group of enemies, or one small boss.
    virtual void CastSummonEnemies(data::SkillModel skill) = 0;
    virtual void CastSummonMiniBoss(data::SkillModel skill) = 0;

    // The world point of a cell of the boss grid.
    virtual engine::Vector3 GridPoint(int cell) const = 0;
};

}  // namespace quorvel::bossmodes
