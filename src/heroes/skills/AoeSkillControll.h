#pragma once
// The area of the main hero's third skill: a red circle the player drags over
// the battlefield; on release the effect plays, the enemies inside are hurt
// 0.5 s later and the skill button's cooldown starts.
#include <memory>
#include "heroes/DataNames.h"

#include "data/HeroDataModel.h"
#include "engine/Component.h"

namespace quorvel::heroes {

class SkillHeroInGameUI;

class AoeSkillControll : public engine::Component {
public:
    engine::GameObject* redCycle = nullptr;
    engine::GameObject* aoeSkill = nullptr;
    // The largest radius the area may have (none when 0 or less).
    float radiusCap = 8;
    std::shared_ptr<HeroDataModel> _skillDataModel;

    void SetAoeSkillData(std::shared_ptr<HeroDataModel> skillDataModel, SkillHeroInGameUI* skillInGame);
    void ShowAoeSkillData();

private:
    engine::Routine HideAoeSkill();
    engine::Ref<SkillHeroInGameUI> skillButton_;
};

}  // namespace quorvel::heroes
