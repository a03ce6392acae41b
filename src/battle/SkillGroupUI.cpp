/*
 * Forwards cooldown restarts to the three skill buttons and docks the group at one side of the
 * screen.
 */
#include "battle/SkillGroupUI.h"

#include "battle/IBattleHud.h"
#include "engine/Preferences.h"
#include "engine/ui/RectTransform.h"

namespace quorvel::battle {

void SkillGroupUI::Awake() { engine::SceneInstance<SkillGroupUI>::Publish(this, *this); }

void SkillGroupUI::OnDestroy() { engine::SceneInstance<SkillGroupUI>::Withdraw(this); }

void SkillGroupUI::ResetSkill(int skillID) {
    if (skillID < 1 || skillID > 3) return;
    // Ids count from 1 and the array from 0, so id 3 reaches buttons[2].
    if (auto* button = buttons[static_cast<size_t>(skillID - 1)]) button->CoundownSkill();
}

void SkillGroupUI::UpdateSideArea() {
    if (!rect_) rect_ = GetComponent<engine::ui::RectTransform>();
    if (!rect_) return;
    if (engine::Preferences::Shared().GetInt("SKILL_AREA", 0) != 0) {
        // Both anchors share one edge, making x an inset from it: 72 here, -72 on the right.
        rect_->anchorMin = rect_->anchorMax = {0, 0.5f};
        rect_->anchoredPosition = {72, -625};
    } else {
        rect_->anchorMin = rect_->anchorMax = {1, 0.5f};
        rect_->anchoredPosition = {-72, -625};
    }
}

}  // namespace quorvel::battle
