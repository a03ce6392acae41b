/*
 * Aims a beam skill and then burns with it. SetSkillData builds the data block and arms aiming,
 * Update turns the beam while the finger is held, and a release or a call to UsedAOESkill leads to
 * Fire, which starts the damage coroutine. isUsedSkill marks the aiming phase; while it is off,
 * Update lays out the beam and scrolls its texture instead.
 */
#include "heroes/skills/AlliesSkillLineControl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "heroes/HeroBattle.h"

namespace quorvel::heroes {

engine::Vector3 AlliesSkillLineControl::Origin() const {
    return lineSkill ? lineSkill->transform().position() : transform().position();
}

void AlliesSkillLineControl::SetSkillData(std::shared_ptr<CharacterModel> heroModel, const SkillModel& skill) {
    if (skillLazer) skillLazer->SetActive(false);
    _skillDataModel = std::make_shared<HeroDataModel>();
    _skillDataModel->GetDataFromSkill(skill, std::move(heroModel));
    isUsedSkill = true;
    if (lineSkill) lineSkill->SetActive(true);
}

void AlliesSkillLineControl::TurnTo(engine::Vector3 p) {
    // A point 3 right and 3 up of the origin gives atan2(3, 3) = 45 degrees, negated to -45, which
    // tips the up axis to the right.
    auto o = Origin();
    // atan2(dx, dy) about (0, 0, -1): the up axis points at the finger.
    float deg = -std::atan2(p.x - o.x, p.y - o.y) * 180.0f / std::numbers::pi_v<float>;
    if (lineSkill) lineSkill->transform().SetRotation(deg);
    if (skillLazer) skillLazer->transform().SetRotation(deg);
}

void AlliesSkillLineControl::LayOutBeam() {
    if (!lazerBeam || !startPos || !endPos) return;
    const engine::Vector3 a = startPos->transform().position(), b = endPos->transform().position();
    lazerBeam->SetPositions(a, b);
    if (beamStart) beamStart->transform().SetPosition(a);
    if (beamEnd) beamEnd->transform().SetPosition(b);
    // One repeat of the texture every textureLengthScale units across.
    lazerBeam->tileLength = textureLengthScale > 0 ? textureLengthScale : 0;
    lazerBeam->scrollSpeed = 0;  // scrolled here, against the beam's direction
}

void AlliesSkillLineControl::Update() {
    if (!isUsedSkill) {
        if (lazerBeam) {
            LayOutBeam();
            lazerBeam->textureOffset -= engine::Time::deltaTime() * textureScrollSpeed;
            // Keeps the offset in [0, 1): -0.13 becomes 0.87. Whole repeats look the same, and the
            // number can't grow until it loses precision.
            lazerBeam->textureOffset -= std::floor(lazerBeam->textureOffset);
        }
        return;
    }
    auto p = FingerWorldPoint();
    if (FingerHeld()) {
        TurnTo(p);
    } else if (FingerReleased()) {
        isUsedSkill = false;
        // A release below the origin ends the aiming without firing.
        if (p.y - Origin().y < 0) return;
        Fire();
    }
}

void AlliesSkillLineControl::UsedAOESkill(engine::Vector3 enemyPos) {
    isUsedSkill = false;
    TurnTo(enemyPos);
    // An automatic cast tolerates targets up to 4 units below the origin: with the origin at y 0,
    // an enemy at -3 gives 1 and fires, one at -5 gives -1 and does not.
    if (enemyPos.y - Origin().y + 4 < 0) return;
    Fire();
}

void AlliesSkillLineControl::Fire() {
    if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
    if (skillLazer) skillLazer->SetActive(true);
    LayOutBeam();
    StartCoroutine(UsedSkill());
}

// The offset is transformed with the beam, so the capsule turns with it. With the default size and
// offset it reaches from 8 - 8 = 0 to 8 + 8 = 16 along the beam. An enemy with several colliders
// is listed once, so one query can't hit it twice.
std::vector<enemies::Enemy*> AlliesSkillLineControl::QueryBeam() const {
    engine::GameObject* beam = skillLazer ? skillLazer : gameObject();
    auto center = beam->transform().TransformPoint({capsuleOffset.x, capsuleOffset.y, 0});
    std::vector<enemies::Enemy*> out;
    for (auto* c : engine::Physics2D::OverlapCapsuleAll(center.xy(), capsuleSize, engine::CapsuleDirection::Vertical,
                                                        beam->transform().rotation(), EnemyMask()))
        if (auto* e = EnemyOf(c); e && std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    return out;
}

engine::Routine AlliesSkillLineControl::UsedSkill() {
    if (skillLazer) skillLazer->SetActive(true);
    StartSkillSound(_soundEffect);
    // Held as Ref because an enemy can go during the half-second wait; get() is checked before the
    // last hit.
    std::vector<engine::Ref<enemies::Enemy>> last;
    for (int query = 0; query < 3; ++query) {
        auto found = QueryBeam();
        for (auto* e : found) e->AttachByHero(*_skillDataModel, true);
        last.assign(found.begin(), found.end());
        co_await engine::WaitSeconds(0.5f);
    }
    // The fourth hit reuses the third query's list: enemies that have left the beam since are
    // still hit, and newcomers are not.
    for (auto& e : last)
        if (auto* enemy = e.get()) enemy->AttachByHero(*_skillDataModel, true);
    co_await engine::WaitSeconds(1);
    if (skillLazer) skillLazer->SetActive(false);
    if (lineSkill) lineSkill->SetActive(false);
    StopSkillSound(_soundEffect);
}

}  // namespace quorvel::heroes
