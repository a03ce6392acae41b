#pragma once
// The orc chieftain: it walks and strikes the castle; on a skill clock it
// first lets out a war cry that speeds up every enemy, then throws pairs of
// axes at the castle.
#include <string>

#include "enemies/base/Enemy.h"
#include "enemies/bosses/OrcChieftainMoves.h"

namespace quorvel::enemies {

class EnemyBossOrcChieftian : public OrcChieftainMoves<Enemy> {
protected:
    void Voice(const std::string& sound) override;
};

}  // namespace quorvel::enemies
