#pragma once
// The snow storm: five pulses a second apart, each hurting every enemy within
// 8 units of the world origin, wherever the caster stands.
#include <memory>
#include "heroes/DataNames.h"

#include "data/CharacterModel.h"
#include "data/HeroDataModel.h"
#include "data/SkillModel.h"
#include "engine/Component.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace quorvel::heroes {

class MageSkill3Control : public engine::Component {
public:
    engine::GameObject* iceParticle = nullptr;
    // The storm's own wind, looping while it blows.
    engine::AudioSource* stormAudio = nullptr;
    std::shared_ptr<CharacterModel> mainHero;
    std::shared_ptr<SkillModel> skillModel;

    // With no skill the storm starts at once (the main hero's case).
    void SetMainHero(std::shared_ptr<CharacterModel> hero, std::shared_ptr<SkillModel> skill);
    void StartUsedSkill();

private:
    engine::Routine StormSnow();
};

}  // namespace quorvel::heroes
