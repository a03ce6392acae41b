#pragma once
// What the castle reads of an enemy projectile that hits it.

namespace quorvel::battle {

class IEnemyProjectile {
public:
    virtual ~IEnemyProjectile() = default;

    float damage = 5;
    float stun = 0;       // seconds every hero is stunned; 0 for none
    float dpsDamage = 0;  // castle damage per tick of the damage over time
    float dpsTime = 0;    // seconds of damage over time
};

}  // namespace quorvel::battle
