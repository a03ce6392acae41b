#pragma once
// The ice mage's bullet: its hit slows the enemy for a second, and every
// enemy within 1 unit of the impact takes the slow and effects without damage.
#include "heroes/DataNames.h"
#include "heroes/projectiles/BulletPlayerNormal.h"

namespace quorvel::heroes {

class IceMageBullet : public BulletPlayerNormal {
public:
    float _defaultColliderSize = 1;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace quorvel::heroes
