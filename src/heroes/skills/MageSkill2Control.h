#pragma once
// The orb volley: orbs from the "Bullet" pool fly from the launch glow to
// random target points at 15 units a second, growing to 0.8, and burst there,
// hurting every enemy within the skill's range.
#include <memory>
#include <string>
#include "heroes/DataNames.h"

#include "data/CharacterModel.h"
#include "data/HeroDataModel.h"
#include "data/SkillModel.h"
#include "engine/Component.h"

namespace quorvel::heroes {

class MageSkill2Control : public engine::Component {
public:
    engine::GameObject* listRandomPos = nullptr;
    engine::GameObject* startSkillObj = nullptr;
    std::string bulletPrefab;
    std::string exploxePRefab;
    std::shared_ptr<CharacterModel> mainHero;

    void StartUsedSkill();
    void SetMainHero(std::shared_ptr<CharacterModel> hero) { mainHero = std::move(hero); }
    // An ally's cast: seven orbs with the skill's block.
    void UsedSkill(const SkillModel& skill);
    // The main hero's cast: ten orbs with its second skill.
    void EndUsedSkill();

protected:
    void Start() override;

private:
    void LaunchOrbs(int count, const std::shared_ptr<HeroDataModel>& block);
    engine::Routine OrbFlight(engine::Ref<engine::GameObject> orb, engine::Vector3 from, engine::Vector3 to,
                              std::shared_ptr<HeroDataModel> block);
    engine::Routine Explosion(engine::Ref<engine::GameObject> fx);
};

}  // namespace quorvel::heroes
