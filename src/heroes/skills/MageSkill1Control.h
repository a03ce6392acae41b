#pragma once
// The ice priest's first skill: an area made per cast. Without a target point
// it follows the finger and strikes on release; with one it strikes at once.
// The strike plays the hero's skill clip, hurts within the radius (at most 8)
// and starts skill button 1's cooldown; the object goes 4 s later. The caster
// hands in the call that plays its clip on the strike.
#include <functional>
#include <memory>
#include "heroes/DataNames.h"

#include "data/HeroDataModel.h"
#include "engine/Component.h"

namespace quorvel::heroes {

class MageSkill1Control : public engine::Component {
public:
    engine::GameObject* redCycle = nullptr;
    engine::GameObject* aoeSkill = nullptr;
    bool isUsedSkill = false;
    std::shared_ptr<HeroDataModel> _skillDataModel;

    void SetAoeSkillData(std::shared_ptr<HeroDataModel> skillDataModel, std::function<void()> onStrike);
    void ShowAoeSkillData();

protected:
    void Start() override { isUsedSkill = true; }
    void Update() override;

private:
    std::function<void()> onStrike_;
    bool struck_ = false;
};

}  // namespace quorvel::heroes
