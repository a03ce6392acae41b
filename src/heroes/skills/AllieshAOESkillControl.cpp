/*
 * Places an area marker and strikes there after a delay. SetSkillData builds the data block and
 * arms aiming; a release seen by Update, or a direct call to UsedAOESkill, disarms it and goes
 * through Strike to StrikeRoutine.
 */
#include "heroes/skills/AllieshAOESkillControl.h"

#include "engine/GameObject.h"
#include "heroes/HeroBattle.h"
#include "shell/SoundManager.h"

namespace quorvel::heroes {

void AllieshAOESkillControl::SetSkillData(std::shared_ptr<CharacterModel> heroModel, const SkillModel& skill) {
    _skillDataModel = std::make_shared<HeroDataModel>();
    _skillDataModel->GetDataFromSkill(skill, std::move(heroModel));
    float r = skill.atkRange;
    if (redCycle) {
        redCycle->SetActive(true);
        redCycle->transform().localScale = {r, r, r};
    }
    if (aoeSkill) aoeSkill->SetActive(false);
    isUsedSkill = true;
}

void AllieshAOESkillControl::Update() {
    if (!isUsedSkill) return;
    if (FingerHeld()) {
        auto p = FingerWorldPoint();
        auto z = transform().position().z;
        transform().SetPosition({p.x, p.y, z});
    } else if (FingerReleased()) {
        isUsedSkill = false;
        Strike();
    }
}

void AllieshAOESkillControl::UsedAOESkill(engine::Vector3 enemyPos) {
    isUsedSkill = false;
    transform().SetPosition({enemyPos.x, enemyPos.y, transform().position().z});
    Strike();
}

void AllieshAOESkillControl::Strike() {
    if (redCycle) redCycle->SetActive(false);
    if (aoeSkill) aoeSkill->SetActive(true);
    // On an inactive object no routine starts, so neither the hit nor the later hiding follows.
    if (gameObject()->activeInHierarchy()) StartCoroutine(StrikeRoutine());
}

engine::Routine AllieshAOESkillControl::StrikeRoutine() {
    // The strike point is read before the waits, so moving the marker afterwards doesn't shift the
    // hit.
    auto p = transform().position();
    shell::SoundManager::GetInstance()->PlaySound("FireExplosion5", 1);
    co_await engine::WaitSeconds(0.5f);
    AreaHit({p.x, p.y}, _skillDataModel->atkRange, *_skillDataModel);
    co_await engine::WaitSeconds(0.5f);
    // Counted from the strike, the hit lands at 0.5 s, the circle replaces the effect at 1 s and
    // the object hides at 5 s.
    if (redCycle) redCycle->SetActive(true);
    if (aoeSkill) aoeSkill->SetActive(false);
    co_await engine::WaitSeconds(4);
    gameObject()->SetActive(false);
}

}  // namespace quorvel::heroes
