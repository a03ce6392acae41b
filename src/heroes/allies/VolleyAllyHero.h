#pragma once
// The allies whose skill is a volley: four salvoes of five projectiles fanned
// straight up the field, 0.2 s apart, all with one skill block.
#include <array>
#include "heroes/DataNames.h"

#include "heroes/allies/SupportHeroInGameController.h"

namespace quorvel::heroes {

class VolleyAllyHero : public SupportHeroInGameController {
public:
    std::array<engine::Vector3, 5> _passiveDirect{
        {{0, 1, 0}, {0.25f, 1, 0}, {0.5f, 1, 0}, {-0.25f, 1, 0}, {-0.5f, 1, 0}}};

protected:
    void DoSkillEffect(bool byTap) override;

private:
    engine::Routine DoSkill();
};

// The elf archer, the ice mage (whose template carries the ice bullet) and the monk.
class ElftArcherHero : public VolleyAllyHero {};
class IceMageHero : public VolleyAllyHero {};
class MonkHero : public VolleyAllyHero {};

}  // namespace quorvel::heroes
