#include "battle/SkillGroupUI.h"

#include "battle/IBattleHud.h"

namespace quorvel::battle {

SkillGroupUI* SkillGroupUI::instance = nullptr;

void SkillGroupUI::Awake() { instance = this; }

void SkillGroupUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SkillGroupUI::ResetSkill(int skillID) {
    if (skillID < 1 || skillID > 3) return;
    if (auto* button = buttons[static_cast<size_t>(skillID - 1)]) button->CoundownSkill();
}

}  // namespace quorvel::battle
