#pragma once
// The prices of a hero's growth: one level inside its evolution row, as
// many levels as the purse allows at once, the next evolution and a skill
// level. Divisions are integer divisions; sums are 64-bit.
//
//   one level at L, main hero: coins L x goldLvUp + (L / 10) x 1000 when the
//     row's goldLvUp > 0, gems (L / 10) x 5 + L x gemLvUp when gemLvUp > 0;
//   one level at L, ally: gems (L / 10) x 5 + L x gemLvUp when gemLvUp > 0,
//     else coins L x goldLvUp + (L / 10) x 1000, never both;
//   evolution: the next row's goldEvolution and gemEvolution;
//   skill at level L: goldUpgrade x L coins and gemUpgrade x L gems.
#include <optional>

#include "data/CharacterModel.h"
#include "data/SkillModel.h"
#include "home/Purchase.h"

namespace quorvel::home {

class HeroPrices {
public:
    // L x goldLvUp + (L / 10) x 1000: the coins of the step from level L.
    static int64_t StepCoins(int level, const data::EvolutionLevel& row);
    static Price OneLevel(int level, const data::EvolutionLevel& row, bool ally);
    // The hero's next level in its current row; nullopt without a current row.
    static std::optional<Price> OneLevel(const data::CharacterModel& hero);

    // The levels bought at once from level L: steps L, L + 1, ... while they
    // stay below the row's maxLevel, the running coin total staying strictly
    // below the coins held and the gem total within the gems held (a main
    // hero's steps cost the step coins above whatever goldLvUp is). Offered
    // only for two levels or more.
    struct Levels {
        int count = 0;
        Price price;
        bool Offered() const { return count >= 2 && (price.coins > 0 || price.gems > 0); }
    };
    static Levels MaxLevels(int level, const data::EvolutionLevel& row, bool ally, int64_t coins, int64_t gems);
    // The price of exactly `count` levels from level L.
    static Price LevelsPrice(int level, const data::EvolutionLevel& row, bool ally, int count);

    // The next row's price; nullopt at the last evolution.
    static std::optional<Price> Evolution(const data::CharacterModel& hero);
    // The next evolution row, or null.
    static const data::EvolutionLevel* NextRow(const data::CharacterModel& hero);

    static Price Skill(const data::SkillModel& skill);
};

}  // namespace quorvel::home
