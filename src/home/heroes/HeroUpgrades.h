#pragma once
// The purchases of the hero screens, each checking its own rules before it
// takes anything: the hero must be owned (a main hero by its row under
// charID, an ally instance by its row under its index), the level cap, the
// skill's unlock, the evolution only from the row's top level. A purchase
// charges, changes the model, counts the quests and writes the player row
// and the hero's row; nothing is redrawn here.
#include <memory>

#include "data/AllyHeroesDBModel.h"
#include "data/CharacterModel.h"
#include "data/MainHeroesDBModel.h"
#include "data/SkillModel.h"
#include "home/Purchase.h"
#include "home/heroes/HeroPrices.h"

namespace quorvel::home {

class HeroUpgrades {
public:
    // A main hero with a row, or an ally instance with a row.
    static bool IsOwned(const data::CharacterModel& hero);

    // One level: the gem test before the coin test; a main hero pays by the
    // main-hero price, an ally by the ally price.
    static Purchase LevelUp(data::CharacterModel& hero);
    // The multi-level purchase of `offered` levels at the price shown; when
    // the purse no longer covers it, the offer is worked out again. Fewer
    // than two levels: NoCoins (NoGems when the gems fell short), nothing
    // charged or counted. `bought` receives the levels added.
    static Purchase LevelUpMany(data::CharacterModel& hero, int offered, int* bought = nullptr);
    static HeroPrices::Levels MaxLevelOffer(const data::CharacterModel& hero);

    // A main hero at the top level of its row rises to level 1 of the next.
    static Purchase Evolve(data::CharacterModel& hero);

    // A skill level: a main hero's skill by the main-hero path, an ally's
    // by the ally path (its own instance's skill, written to its row).
    static Purchase UpgradeSkill(data::CharacterModel& hero, data::SkillModel& skill);
    static Purchase UpgradeAllySkill(data::CharacterModel& ally);
    static bool SkillUnlocked(const data::CharacterModel& hero, const data::SkillModel& skill);

    // Makes an owned main hero the one that fights.
    static Purchase UseHero(const data::CharacterModel& hero);

private:
    static void SaveLevel(data::CharacterModel& hero);
};

}  // namespace quorvel::home
