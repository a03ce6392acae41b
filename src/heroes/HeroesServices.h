#pragma once
// What the battle's heroes need from the rooms above them (the hero screens
// of the home room). The app fills every slot at start-up (app/Wiring.h); a
// call of an empty slot reports itself.
#include "data/CharacterModel.h"
#include "data/SkillModel.h"
#include "engine/ServiceSlot.h"

namespace quorvel::heroes {

struct HeroesServices {
    // The skill info popup of the hero screens, filled with a skill of a hero
    // (from a skill button in battle: no skill-screen entry, slot 0, no sprite).
    engine::ServiceSlot<void(const data::SkillModel& skill, const data::CharacterModel& hero)> showSkillInfo{
        "heroes.showSkillInfo"};

    static HeroesServices& Get() {
        static HeroesServices services;
        return services;
    }
};

}  // namespace quorvel::heroes
