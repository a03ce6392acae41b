#pragma once
// One bonus skill of a hunter boss: its icon, name and description (the
// lobby's skill list and the fight's boss panel).
#include "data/SkillModel.h"
#include "engine/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace quorvel::bossmodes {

class BossSkillCellUI : public engine::Component {
public:
    engine::ui::Text* lblName = nullptr;
    engine::ui::Text* lblDes = nullptr;
    engine::ui::Image* imgSkill = nullptr;

    // The texts "boss_skill_<id>" and "boss_skill_des_<id>", and the icon of its sprite path.
    void SetSkillData(const data::SkillModel& skill);
};

}  // namespace quorvel::bossmodes
