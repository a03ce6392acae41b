#pragma once
// One icon of the buff bar: the skill's picture.
#include "heroes/DataNames.h"
#include "data/SkillModel.h"
#include "engine/Component.h"

namespace engine::ui {
class Image;
}

namespace quorvel::heroes {

class BuffInfoUI : public engine::Component {
public:
    engine::ui::Image* _skillIcon = nullptr;

    void Init(const SkillModel& skill);
    void SetOpacity(float alpha);
};

}  // namespace quorvel::heroes
