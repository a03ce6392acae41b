#pragma once
// The ice priest: each shot leaves 20 to 70 ms after the shooting event with
// a muzzle effect; skill 1 an area at the aimed point, skill 2 hands the hero
// to the orb volley, skill 3 the snow storm. It has no passive shot.
#include "heroes/DataNames.h"
#include "heroes/main/MainHeroIngameController.h"

namespace quorvel::heroes {

class MageSkill2Control;
class MageSkill3Control;

class MainHeroIcePriest : public MainHeroIngameController {
public:
    std::string skill1Prefabs;
    std::string bulletStartParticle;
    MageSkill2Control* skill2Controll = nullptr;
    MageSkill3Control* skill3Controll = nullptr;

    void SpinAttackEndEvent() override;
    void UsedSkill1(engine::Vector2 direction) override;
    void UsedSkill2() override;
    void UsedSkill3(engine::Vector2 direction) override;
    int64_t GetDPSHero() override;

private:
    engine::Routine DelayedShot();
};

}  // namespace quorvel::heroes
