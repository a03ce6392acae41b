#pragma once
// The tomb keeper: it walks down and, now and then, leaps onto the castle,
// strikes it twice and leaps back onto the field. In turn it splits off two
// weaker copies of itself, lays a clutch of sand eggs (once a life) and fires
// a triple shot.
#include "enemies/bosses/BossPattern.h"
#include "enemies/bosses/TombKeeperMoves.h"

namespace quorvel::enemies {

class BossTombKeeper : public TombKeeperMoves<BossPattern> {
protected:
    void StandAt(float x, float y, float depth) override { transform().SetPosition({x, y, depth}); }
    void Voice(const char*) override {}
};

}  // namespace quorvel::enemies
