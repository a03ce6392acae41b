#pragma once
// The knight: a large passive projectile; skill 1 a burst around the hero,
// skill 2 castle support and a team buff, skill 3 timed strike areas.
#include "heroes/DataNames.h"
#include "heroes/main/MainHeroIngameController.h"

namespace quorvel::heroes {

class HeroSkillControll;
class Hero1Skill3Controll;

class MainHeroKnight : public MainHeroIngameController {
public:
    std::string _passiveBulletPrefab;
    HeroSkillControll* skill1Control = nullptr;
    HeroSkillControll* skill2Control = nullptr;
    Hero1Skill3Controll* skill3Control = nullptr;

    void DoPassive() override;
    void UsedSkill1(engine::Vector2 direction) override;
    void UsedSkill2() override;
    void UsedSkill3(engine::Vector2 direction) override;
    int64_t GetDPSHero() override;
};

}  // namespace quorvel::heroes
