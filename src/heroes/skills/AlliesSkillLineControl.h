#pragma once
// An ally's line laser: the player turns the beam with the finger from its
// origin (or it turns to the target by itself) and it hurts every enemy in
// its capsule four times, at 0, 0.5, 1.0 and 1.5 s. The beam is a two-point
// line from `startPos` to `endPos` whose texture repeats every
// `textureLengthScale` units and scrolls along it, with decorations on its
// ends and a humming sound while it burns.
#include <memory>
#include <vector>
#include "heroes/DataNames.h"

#include "data/CharacterModel.h"
#include "data/HeroDataModel.h"
#include "data/SkillModel.h"
#include "engine/Component.h"

namespace engine {
class AudioSource;
class LineRenderer;
}  // namespace engine

namespace quorvel::enemies {
class Enemy;
}  // namespace quorvel::enemies

namespace quorvel::heroes {

class AlliesSkillLineControl : public engine::Component {
public:
    engine::GameObject* lineSkill = nullptr;
    engine::GameObject* skillLazer = nullptr;
    engine::LineRenderer* lazerBeam = nullptr;
    engine::GameObject* startPos = nullptr;
    engine::GameObject* endPos = nullptr;
    engine::GameObject* beamStart = nullptr;
    engine::GameObject* beamEnd = nullptr;
    float textureScrollSpeed = 8;
    float textureLengthScale = 3;
    engine::AudioSource* _soundEffect = nullptr;
    // The hurt area in the beam's own space: a vertical capsule.
    engine::Vector2 capsuleSize{1.2f, 16};
    engine::Vector2 capsuleOffset{0, 8};
    bool isUsedSkill = false;
    std::shared_ptr<HeroDataModel> _skillDataModel = std::make_shared<HeroDataModel>();

    void SetSkillData(std::shared_ptr<CharacterModel> heroModel, const SkillModel& skill);
    void UsedAOESkill(engine::Vector3 enemyPos);
    // The enemies inside the beam now.
    std::vector<enemies::Enemy*> QueryBeam() const;

protected:
    void Update() override;

    // Puts the beam's two points, its end decorations and its tiling in place.
    void LayOutBeam();

private:
    void TurnTo(engine::Vector3 point);
    void Fire();
    engine::Routine UsedSkill();
    engine::Vector3 Origin() const;
};

}  // namespace quorvel::heroes
