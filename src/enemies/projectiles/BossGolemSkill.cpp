/*
 * Plays the beams as one timed sequence: the eyes light after a frame, the beams and their impact
 * 0.1 s later, and 3 s after that the object switches itself off. Starting again hides everything
 * and restarts the sequence from the beginning.
 */
#include "enemies/projectiles/BossGolemSkill.h"

#include "battle/CastleIngameController.h"
#include "engine/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace quorvel::enemies {

void BossGolemSkill::HideAll() {
    for (auto* b : startBeam)
        if (b) b->SetActive(false);
    for (auto* l : fireBeam)
        if (l) l->gameObject()->SetActive(false);
    if (fireBeamImpact) fireBeamImpact->SetActive(false);
}

void BossGolemSkill::GolemUsedSkillLazerEyes() {
    _castle = battle::CastleIngameController::GetInstance();
    HideAll();
    _usedSkill.Stop();
    _usedSkill = StartCoroutine(UsedSkill());
}

void BossGolemSkill::StopUsedSkillLazeEyes() {
    _usedSkill.Stop();
    HideAll();
}

engine::Routine BossGolemSkill::UsedSkill() {
    co_await engine::NextFrame();
    for (auto* b : startBeam)
        if (b) b->SetActive(true);
    co_await engine::WaitSeconds(0.1f);
    const engine::Vector3 c = _castle ? _castle->transform().position() : engine::Vector3{0, -6, 0};
    // Read once per use, so the beams do not follow a moving castle. They land 1 unit above it: at
    // y -5 for the fallback point.
    const engine::Vector3 target{c.x, c.y + 1, c.z};
    for (size_t i = 0; i < fireBeam.size(); ++i) {
        if (!fireBeam[i]) continue;
        fireBeam[i]->gameObject()->SetActive(true);
        // A beam with no start object of its own, such as the third beam when there are two
        // starts, begins at this component's position.
        const engine::Vector3 from =
            i < startBeam.size() && startBeam[i] ? startBeam[i]->transform().position() : transform().position();
        fireBeam[i]->SetPositions(from, target);
    }
    if (fireBeamImpact) {
        fireBeamImpact->SetActive(true);
        fireBeamImpact->transform().SetPosition(target);
    }
    co_await engine::WaitSeconds(3);
    // This is why the object must be switched on again before each use.
    gameObject()->SetActive(false);
}

}  // namespace quorvel::enemies
