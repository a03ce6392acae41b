#pragma once
// The tomb keeper of the boss-hunter fight. It walks at the castle but never
// strikes it by touch: every 10 s it leaps onto the castle, strikes twice and
// leaps back to a random spot. Every 20 s it uses one of three skills in turn:
// two weaker copies of itself, a clutch of sand eggs (once a life), a volley
// of three shots. Its copies leap at the castle on their own timers but use no
// skills; they take no burn or poison and never drive the boss's panel.
#include "bossmodes/hunters/EnemyBossHunter.h"
#include "enemies/bosses/TombKeeperMoves.h"

namespace quorvel::bossmodes {

class BossTombKeeperHunter : public enemies::TombKeeperMoves<EnemyBossHunter> {
public:
    bool TakesDamageOverTime() const override { return !isClone; }
    bool IsBossClone() const override { return isClone; }

protected:
    // The hunt's placement: the mover too, drawn by its height on the field.
    void StandAt(float x, float y, float) override { PlaceAt({x, y, 0}); }
    void Voice(const char* sound) override { Sound(sound); }
    // A copy never drives the fight's panel.
    void PrepareCopy(TombKeeperMoves& copy) override {
        copy.SetBossData(nullptr, nullptr);
        copy.curBossHunter.reset();
    }
};

}  // namespace quorvel::bossmodes
