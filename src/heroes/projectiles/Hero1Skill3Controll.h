#pragma once
// The knight's third skill: strike areas that switch on half a second after
// the call, hurt what enters them for 2 s, and switch off again.
#include <vector>
#include "heroes/DataNames.h"

#include "heroes/projectiles/HeroSkillControll.h"

namespace quorvel::heroes {

class Hero1Skill3Controll : public HeroSkillControll {
public:
    std::vector<engine::GameObject*> listCollider2dSkill;
    engine::GameObject* sound = nullptr;

    void ShowListCollider2dSkill();

private:
    engine::Routine ShowCollider(float delayTime);
};

}  // namespace quorvel::heroes
