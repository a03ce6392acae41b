#pragma once
// The giant guardian: strikes with chain lightning over up to four enemies;
// its skill is the line laser.
#include "heroes/DataNames.h"
#include "heroes/allies/SupportHeroInGameController.h"

namespace quorvel::heroes {

class AlliesSkillLineControl;

class GiantGuardianController : public SupportHeroInGameController {
public:
    AlliesSkillLineControl* skillLineControl = nullptr;

protected:
    void FireShot(enemies::Enemy* enemy) override;
    void DoSkillEffect(bool byTap) override;
};

}  // namespace quorvel::heroes
