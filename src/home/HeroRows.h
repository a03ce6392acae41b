#pragma once
// The player's save rows of a hero: a main hero's under its charID, an
// ally instance's under its index. Null for a hero the player does not own
// (or of the other kind).
#include <memory>

#include "data/AllyHeroesDBModel.h"
#include "data/CharacterModel.h"
#include "data/MainHeroesDBModel.h"

namespace quorvel::home {

class HeroRows {
public:
    static std::shared_ptr<data::MainHeroesDBModel> MainRow(const data::CharacterModel& hero);
    static std::shared_ptr<data::AllyHeroesDBModel> AllyRow(const data::CharacterModel& ally);
};

}  // namespace quorvel::home
