#pragma once
// The battle HUD's group of three skill buttons.
#include <array>

#include "engine/Component.h"

namespace quorvel::battle {

class ISkillButton;

class SkillGroupUI : public engine::Component {
public:
    static SkillGroupUI* instance;

    std::array<ISkillButton*, 3> buttons{};

    // Starts the cooldown of skill button 1, 2 or 3.
    void ResetSkill(int skillID);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace quorvel::battle
