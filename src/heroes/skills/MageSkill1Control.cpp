/*
 * Aims an area with the finger and strikes once per object. SetAoeSkillData stores the block and
 * the strike callback and arms aiming; a release in Update or a direct call then runs
 * ShowAoeSkillData, which applies the hit within the same call and schedules the object's
 * destruction.
 */
#include "heroes/skills/MageSkill1Control.h"

#include <algorithm>

#include "battle/SkillGroupUI.h"
#include "engine/GameObject.h"
#include "heroes/HeroBattle.h"
#include "shell/SoundManager.h"

namespace quorvel::heroes {

void MageSkill1Control::SetAoeSkillData(std::shared_ptr<HeroDataModel> skillDataModel, std::function<void()> onStrike) {
    _skillDataModel = std::move(skillDataModel);
    if (_skillDataModel) _skillDataModel->atkRange = std::min(_skillDataModel->atkRange, 8.0f);
    onStrike_ = std::move(onStrike);
    isUsedSkill = true;
    if (redCycle) {
        redCycle->SetActive(true);
        float r = _skillDataModel ? _skillDataModel->atkRange : 1;
        redCycle->transform().localScale = {r, r, r};
    }
    if (aoeSkill) aoeSkill->SetActive(false);
}

void MageSkill1Control::Update() {
    if (!isUsedSkill) return;
    if (FingerHeld()) {
        transform().SetPosition(FingerWorldPoint());
    } else if (FingerReleased()) {
        isUsedSkill = false;
        ShowAoeSkillData();
    }
}

void MageSkill1Control::ShowAoeSkillData() {
    // Start arms aiming again if it runs after a direct strike; this flag keeps a later release
    // from striking a second time.
    if (struck_) return;
    struck_ = true;
    isUsedSkill = false;
    if (redCycle) redCycle->SetActive(false);
    if (aoeSkill) aoeSkill->SetActive(true);
    shell::SoundManager::GetInstance()->PlaySound("IceExplosion", 1);
    if (onStrike_) onStrike_();
    if (_skillDataModel) {
        // The hit is centred on the effect when there is one, so damage matches what is seen.
        auto p = (aoeSkill ? aoeSkill->transform().position() : transform().position());
        AreaHit({p.x, p.y}, _skillDataModel->atkRange, *_skillDataModel);
    }
    if (auto* group = battle::SkillGroupUI::GetInstance()) group->ResetSkill(1);
    engine::Destroy(gameObject(), 4);
}

}  // namespace quorvel::heroes
