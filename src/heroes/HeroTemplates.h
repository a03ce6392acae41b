#pragma once
// Registers the heroes' templates for the battle scene: the hero slots, the
// skill buttons, the buff bar, the range trigger, every hero and ally, their
// projectiles and skill effects.
#include <string>
#include "heroes/DataNames.h"

namespace quorvel::data {
class PrefabsInGame;
}  // namespace quorvel::data

namespace quorvel::heroes {

void RegisterBattleTemplates();

// The template names of the main heroes and allies by id (1-based), as the
// battle's template holder lists them.
std::string MainHeroTemplate(int charID);
std::string AllyTemplate(int charID);
// Fills the holder's hero, ally and hit-effect names when it has none yet.
void FillPrefabsInGame(PrefabsInGame& prefabs);

}  // namespace quorvel::heroes
