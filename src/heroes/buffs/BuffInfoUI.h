#pragma once
// One icon of the buff bar: the skill's picture.
#include "data/SkillModel.h"
#include "engine/Component.h"
#include "heroes/DataNames.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace quorvel::heroes {

class BuffInfoUI : public engine::Component {
public:
    engine::ui::Image* _skillIcon = nullptr;

    void Init(const SkillModel& skill);
    void SetOpacity(float alpha);
};

}  // namespace quorvel::heroes
