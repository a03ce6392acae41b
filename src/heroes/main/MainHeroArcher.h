#pragma once
// The archer: every passive turn fires two five-arrow fans on two shooting
// events in a row; skill 1 is a projectile along the aim, skill 2 castle
// support with an effect, skill 3 its clip.
#include <array>
#include "heroes/DataNames.h"

#include "heroes/main/MainHeroIngameController.h"

namespace quorvel::heroes {

class MainHeroArcher : public MainHeroIngameController {
public:
    std::string skill1Prefabs, skill2Prefabs;
    std::array<engine::Vector2, 5> _passiveDirect{{{0, 1}, {1.5f, 1}, {3, 1}, {-3, 1}, {-1.5f, 1}}};
    int countPassive = 0;

    void SpinAttackEndEvent() override;
    void DoPassive() override;
    void UsedSkill1(engine::Vector2 direction) override;
    void UsedSkill2() override;
    int64_t GetDPSHero() override;
};

}  // namespace quorvel::heroes
