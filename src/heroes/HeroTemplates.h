#pragma once
// Registers the heroes' templates for the battle scene: the hero slots, the
// skill buttons, the buff bar, the range trigger and every hero and ally.

namespace quorvel::heroes {

void RegisterBattleTemplates();

}  // namespace quorvel::heroes
