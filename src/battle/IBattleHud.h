#pragma once
// The HUD pieces the heroes build and the battle places: the skill buttons and
// the buff bar.
#include "data/SkillModel.h"

namespace quorvel::battle {

class ISkillButton {
public:
    virtual ~ISkillButton() = default;
    // Marks the skill used and restarts its cooldown display.
    virtual void CoundownSkill() = 0;
    // Ends the cooldown at once so the skill can be cast again.
    virtual void ResetCooldown() = 0;
    // Fires the button's skill as if it were pressed.
    virtual void UsedSkill(bool fromAuto) = 0;
};

class IBuffBar {
public:
    virtual ~IBuffBar() = default;
    // One icon per skill (by identity); a timed skill's icon goes when it expires.
    virtual void AddBuff(const data::SkillModel& skill) = 0;
};

}  // namespace quorvel::battle
