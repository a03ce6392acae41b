#pragma once
// The area of the main hero's third skill: a red circle the player drags over
// the battlefield; on release a copy of the effect plays there (and goes 5 s
// later), the enemies inside are hurt 0.5 s later and the skill button's
// cooldown starts. SkillBulfUI is the same area without a radius cap that
// shows its effect object itself.
#include <memory>
#include <string>
#include "heroes/DataNames.h"

#include "data/HeroDataModel.h"
#include "engine/Component.h"

namespace quorvel::heroes {

class SkillHeroInGameUI;

class AoeSkillControll : public engine::Component {
public:
    engine::GameObject* redCycle = nullptr;
    engine::GameObject* aoeSkill = nullptr;
    // The effect's template: a copy of it plays at the effect's place on each
    // strike (without one, the effect object itself is shown).
    std::string aoeSkillPrefab;
    // The largest radius the area may have (none when 0 or less).
    float radiusCap = 8;
    // Strike with a copy of the effect, or with the effect object itself.
    bool copyEffect = true;
    // How long a copy of the effect stays.
    static constexpr float kEffectCopySeconds = 5;
    std::shared_ptr<HeroDataModel> _skillDataModel;

    void SetAoeSkillData(std::shared_ptr<HeroDataModel> skillDataModel, SkillHeroInGameUI* skillInGame);
    void ShowAoeSkillData();

    // The copy of the effect made by the last strike (empty until one).
    engine::GameObject* lastEffectCopy() const { return lastCopy_.get(); }

private:
    engine::Routine HideAoeSkill();
    engine::Ref<SkillHeroInGameUI> skillButton_;
    engine::Ref<engine::GameObject> lastCopy_;
};

class SkillBulfUI : public AoeSkillControll {
public:
    SkillBulfUI() {
        radiusCap = 0;
        copyEffect = false;
    }
};

}  // namespace quorvel::heroes
