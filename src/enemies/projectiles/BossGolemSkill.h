#pragma once
// The look of a boss's laser eyes: beams from the eyes to the castle with a
// glow where they land. Only the look: the boss deals the damage itself.
#include <vector>

#include "engine/Component.h"

namespace engine {
class LineRenderer;
}  // namespace engine

namespace quorvel::battle {
class CastleIngameController;
}  // namespace quorvel::battle

namespace quorvel::enemies {

class BossGolemSkill : public engine::Component {
public:
    // Beam origins at the eyes; beam i starts at startBeam[i].
    std::vector<engine::GameObject*> startBeam;
    std::vector<engine::LineRenderer*> fireBeam;
    engine::GameObject* fireBeamImpact = nullptr;

    // Called by the boss after it has switched the skill object on.
    void GolemUsedSkillLazerEyes();
    void StopUsedSkillLazeEyes();
    bool IsFiring() const { return _usedSkill.IsRunning(); }

private:
    engine::Routine UsedSkill();
    void HideAll();

    battle::CastleIngameController* _castle = nullptr;
    engine::RoutineHandle _usedSkill;
};

}  // namespace quorvel::enemies
