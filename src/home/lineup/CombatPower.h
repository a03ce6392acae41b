#pragma once
// A hero's combat power and the team count-up that shows a new total.
#include <cstdint>

#include "data/HeroData.h"

namespace quorvel::home {

class CombatPower {
public:
    // truncate(damage x attack rate x (crit rate / 100 x crit / 100 + 1) x
    // max(1, (armor x 0.05 + 1) x blood)), in single-precision floats.
    static float Formula(float damage, float rate, float critRate, float crit, float armor, float blood);
    static float Raw(data::HeroData& hero);
    static int64_t Of(data::HeroData& hero);
    // The team's total as the castle tab's line-up counts it: the main hero
    // and the owned allies in the castle's four slots, from the save.
    static int64_t Team();
};

// The count shown while the team total moves from one value to another:
// each step moves by sign(change) x max(1, |change| / 10); the first step
// that reaches or passes the target shows the target and ends the count.
class TeamCpCounter {
public:
    void Start(int64_t from, int64_t to);
    // One physics step; false once the target shows.
    bool Step();
    int64_t shown() const { return shown_; }
    int64_t target() const { return target_; }
    bool done() const { return shown_ == target_; }

private:
    int64_t shown_ = 0, target_ = 0, step_ = 0;
};

}  // namespace quorvel::home
