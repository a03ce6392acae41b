#pragma once
// The template names of the heroes: the main heroes and the allies by id
// (1-based, in the order the battle's template holder lists them) and the
// hit spark. The hero slots look their hero up here; the templates register
// under the same names.
#include <array>
#include <string>
#include "heroes/DataNames.h"

namespace quorvel::data {
class PrefabsInGame;
}  // namespace quorvel::data

namespace quorvel::heroes {

inline constexpr std::array<const char*, 4> kMainHeroTemplates = {"MainHero_Archer", "MainHero_Knight",
                                                                  "MainHero_IcePriest", "MainHero_CrimsonKnight"};
inline constexpr std::array<const char*, 9> kAllyTemplates = {"Ally_ElfArcher",     "Ally_Monk",        "Ally_IceMage",
                                                              "Ally_WhiteMage",     "Ally_FireMage",    "Ally_Ent",
                                                              "Ally_GiantGuardian", "Ally_GreenDragon", "Ally_Seraph"};
inline constexpr const char* kHitBloodTemplate = "HeroHitSpark";

// The template names of the main heroes and allies by id (1-based); empty
// for an id out of range.
std::string MainHeroTemplate(int charID);
std::string AllyTemplate(int charID);
// Fills the holder's hero, ally and hit-effect names when it has none yet.
void FillPrefabsInGame(PrefabsInGame& prefabs);

}  // namespace quorvel::heroes
