#pragma once
// An ally's area skill: the circle follows the finger and strikes on release,
// or strikes at once where the ally's target stands. The circle shows the
// skill's base range; the hit uses the range at the skill's level.
#include <memory>
#include "heroes/DataNames.h"

#include "data/CharacterModel.h"
#include "data/HeroDataModel.h"
#include "data/SkillModel.h"
#include "engine/Component.h"

namespace quorvel::heroes {

class AllieshAOESkillControl : public engine::Component {
public:
    engine::GameObject* redCycle = nullptr;
    engine::GameObject* aoeSkill = nullptr;
    bool isUsedSkill = false;
    std::shared_ptr<HeroDataModel> _skillDataModel = std::make_shared<HeroDataModel>();

    void SetSkillData(std::shared_ptr<CharacterModel> heroModel, const SkillModel& skill);
    void UsedAOESkill(engine::Vector3 enemyPos);

protected:
    void Update() override;

private:
    void Strike();
    engine::Routine StrikeRoutine();
};

}  // namespace quorvel::heroes
