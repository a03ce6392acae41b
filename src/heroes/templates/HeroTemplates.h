#pragma once
// Registers the heroes' templates for the battle scene: the hero slots, the
// skill buttons, the buff bar, the range trigger, every hero and ally, their
// projectiles and skill effects.
#include "heroes/DataNames.h"
#include "heroes/HeroTemplateNames.h"

namespace quorvel::heroes {

void RegisterBattleTemplates();

}  // namespace quorvel::heroes
