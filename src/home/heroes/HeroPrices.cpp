/*
 * Computes the costs of levels, evolutions and skills from its arguments alone, changing neither
 * hero nor purse. MaxLevels and LevelsPrice add up the same Step prices, so LevelsPrice gives the
 * same total for the count that MaxLevels found.
 */
#include "home/heroes/HeroPrices.h"

#include <algorithm>

namespace quorvel::home {

// At level 25 with goldLvUp 100 this is 2500 + 2 x 1000 = 4500. The casts come before the products
// to keep them in 64 bits.
int64_t HeroPrices::StepCoins(int level, const data::EvolutionLevel& row) {
    return static_cast<int64_t>(level) * row.goldLvUp + static_cast<int64_t>(level / 10) * 1000;
}

namespace {

// At level 25 with gemLvUp 2 this is 2 x 5 + 50 = 60.
int64_t StepGems(int level, const data::EvolutionLevel& row) {
    return static_cast<int64_t>(level / 10) * 5 + static_cast<int64_t>(level) * row.gemLvUp;
}

// One step of a multi-level purchase: a main hero's coins follow the step
// formula even when goldLvUp is 0.
Price Step(int level, const data::EvolutionLevel& row, bool ally) {
    if (ally) return HeroPrices::OneLevel(level, row, true);
    Price p;
    // With goldLvUp 0 at level 25 this step still costs 2000 coins, where OneLevel asks none.
    p.coins = HeroPrices::StepCoins(level, row);
    if (row.gemLvUp > 0) p.gems = StepGems(level, row);
    return p;
}

}  // namespace

Price HeroPrices::OneLevel(int level, const data::EvolutionLevel& row, bool ally) {
    Price p;
    if (ally) {
        if (row.gemLvUp > 0)
            p.gems = StepGems(level, row);
        else
            p.coins = StepCoins(level, row);
        return p;
    }
    if (row.goldLvUp > 0) p.coins = StepCoins(level, row);
    if (row.gemLvUp > 0) p.gems = StepGems(level, row);
    return p;
}

std::optional<Price> HeroPrices::OneLevel(const data::CharacterModel& hero) {
    const data::EvolutionLevel* row = hero.CurrentEvolution();
    if (!row) return std::nullopt;
    return OneLevel(hero.level, *row, hero.isSupport);
}

HeroPrices::Levels HeroPrices::MaxLevels(int level, const data::EvolutionLevel& row, bool ally, int64_t coins,
                                         int64_t gems) {
    Levels best;
    // There must be room for two levels: level 9 under a maxLevel of 10 returns an empty result.
    if (level + 1 >= row.maxLevel) return best;
    Price total;
    for (int i = 0; level + i < row.maxLevel; ++i) {
        const Price step = Step(level + i, row, ally);
        total.coins += step.coins;
        total.gems += step.gems;
        // A purchase that would take the last coin is not offered.
        if (total.coins > 0 && total.coins >= coins) break;
        if (total.gems > gems) break;
        // Recorded only after both checks, so a break keeps the last affordable total. From level
        // 1 with goldLvUp 100 and 600 coins the totals run 100, 300, 600; the third stops the
        // loop, leaving two levels for 300.
        best.count = i + 1;
        best.price = total;
    }
    return best;
}

Price HeroPrices::LevelsPrice(int level, const data::EvolutionLevel& row, bool ally, int count) {
    Price total;
    for (int i = 0; i < count; ++i) {
        const Price step = Step(level + i, row, ally);
        total.coins += step.coins;
        total.gems += step.gems;
    }
    return total;
}

const data::EvolutionLevel* HeroPrices::NextRow(const data::CharacterModel& hero) {
    // evolutionLevel counts from 1 and so is the index of the next row: a hero at evolution 1
    // reads entry 1, the second row.
    if (hero.evolutionLevel < 1 || static_cast<size_t>(hero.evolutionLevel) >= hero.evolutionList.size())
        return nullptr;
    return &hero.evolutionList[static_cast<size_t>(hero.evolutionLevel)];
}

std::optional<Price> HeroPrices::Evolution(const data::CharacterModel& hero) {
    const data::EvolutionLevel* next = NextRow(hero);
    if (!next) return std::nullopt;
    return Price{next->goldEvolution, next->gemEvolution};
}

Price HeroPrices::Skill(const data::SkillModel& skill) {
    // A skill below level 1 is priced as level 1.
    const int64_t level = std::max(1, skill.level);
    return Price{static_cast<int64_t>(skill.goldUpgrade) * level, static_cast<int64_t>(skill.gemUpgrade) * level};
}

}  // namespace quorvel::home
