#pragma once
// A battle of heroes against a stream of goblins, one scene per main hero
// ("HeroesBattle1" to "HeroesBattle4"), each with four allies on the wall,
// auto attack and auto skill on: the place to look at the heroes, their
// projectiles and skill effects before the full battle scene is at hand.

namespace quorvel::app {

void RegisterHeroesBattleScenes();
// Builds the battle into the active scene: main hero `mainHero` (1-4), four
// allies and `goblins` goblins (the templates must be registered).
void BuildHeroesBattle(int mainHero, int goblins);

}  // namespace quorvel::app
