#pragma once
// The giant spider's young: a plain enemy known to the spawners by its
// object name, which pays a third of its coins.
#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class EnemyChildSpider : public Enemy {
public:
    static constexpr const char* kObjectName = "EnemyChildSpider";

protected:
    void Start() override;
};

}  // namespace quorvel::enemies
