#pragma once
// The giant spider: it dies into small spiders, each with a share of its HP.
#include <string>

#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class EnemyGiantSpider : public Enemy {
public:
    float _noOfChilds = 3;
    float _childHPPercent = 10;
    // The young's template name.
    std::string _childSpider;

    void EnemyDie(engine::Vector2 direction) override;
};

}  // namespace quorvel::enemies
