#pragma once
// The battle HUD's group of the main hero's three skill buttons, placed at
// the right edge, or at the left when the "SKILL_AREA" preference is not 0.
#include <array>

#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

namespace quorvel::battle {

class ISkillButton;

class SkillGroupUI : public engine::Component {
public:
    static SkillGroupUI* GetInstance() { return engine::SceneInstance<SkillGroupUI>::Get(); }

    std::array<ISkillButton*, 3> buttons{};

    // Restarts the cooldown display of skill button 1, 2 or 3; others do nothing.
    void ResetSkill(int skillID);
    void UpdateSideArea();

protected:
    void Awake() override;
    void Start() override { UpdateSideArea(); }
    void OnDestroy() override;

private:
    engine::ui::RectTransform* rect_ = nullptr;
};

}  // namespace quorvel::battle
