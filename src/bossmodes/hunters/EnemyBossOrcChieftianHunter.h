#pragma once
// The orc chieftain of the boss-hunter fight: it walks to the castle and
// strikes it like an ordinary enemy. 14 s into its life it begins a special
// move every 5 s while it still walks: first a war cry that doubles every
// enemy's speed for a while, afterwards always a throw of two axes.
#include <string>

#include "bossmodes/hunters/EnemyBossHunter.h"
#include "enemies/bosses/OrcChieftainMoves.h"

namespace quorvel::bossmodes {

class EnemyBossOrcChieftianHunter : public enemies::OrcChieftainMoves<EnemyBossHunter> {
protected:
    void Voice(const std::string& sound) override { Sound(sound); }
};

}  // namespace quorvel::bossmodes
