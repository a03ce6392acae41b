/*
 * Shows a skill's radius, plays its effect and applies a delayed area hit. SetAoeSkillData comes
 * first and stores the data block and the button; ShowAoeSkillData then swaps the circle for the
 * effect and starts HideAoeSkill, which hits, starts the cooldown and hides the marker. Nothing
 * here reads the finger, so placing the object is left to the caller.
 */
#include "heroes/skills/AoeSkillControll.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "heroes/HeroBattle.h"
#include "heroes/skills/SkillHeroInGameUI.h"

namespace quorvel::heroes {

void AoeSkillControll::SetAoeSkillData(std::shared_ptr<HeroDataModel> skillDataModel, SkillHeroInGameUI* skillInGame) {
    _skillDataModel = skillDataModel ? std::move(skillDataModel) : std::make_shared<HeroDataModel>();
    skillButton_ = skillInGame;
    // The cap is written into the shared block, so the circle and the hit agree, and other holders
    // of the block see it too: a range of 10 under a cap of 8 becomes 8.
    if (radiusCap > 0 && _skillDataModel->atkRange > radiusCap) _skillDataModel->atkRange = radiusCap;
    float r = _skillDataModel->atkRange;
    if (redCycle) {
        redCycle->SetActive(true);
        redCycle->transform().localScale = {r, r, r};
    }
    if (aoeSkill) aoeSkill->SetActive(false);
}

void AoeSkillControll::ShowAoeSkillData() {
    if (redCycle) redCycle->SetActive(false);
    if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
    const float r = _skillDataModel ? _skillDataModel->atkRange : 1;
    const bool withCopy =
        copyEffect && aoeSkill && !aoeSkillPrefab.empty() && engine::Templates::Exists(aoeSkillPrefab);
    if (withCopy) {
        // The copy goes beside the effect, and stays where the area struck for
        // its time: when the effect sits in this marker, which hides once the
        // strike is over, beside the marker instead.
        engine::Transform* beside = aoeSkill->transform().parent();
        if (beside == &transform()) beside = transform().parent();
        engine::GameObject* parent = beside ? beside->gameObject() : nullptr;
        auto* copy = engine::Templates::Instantiate(aoeSkillPrefab, aoeSkill->transform().position(), parent);
        if (copy) {
            copy->transform().SetPosition(aoeSkill->transform().position());
            copy->transform().localScale = {r, r, r};
            copy->SetActive(true);
            engine::Destroy(copy, kEffectCopySeconds);
            lastCopy_ = copy;
        }
    } else if (aoeSkill) {
        aoeSkill->SetActive(true);
        aoeSkill->transform().localScale = {r, r, r};
    }
    StartCoroutine(HideAoeSkill());
}

engine::Routine AoeSkillControll::HideAoeSkill() {
    // Read before the wait, so the hit stays where the strike began.
    auto p = transform().position();
    co_await engine::WaitSeconds(0.5f);
    if (_skillDataModel) AreaHit({p.x, p.y}, _skillDataModel->atkRange, *_skillDataModel);
    // The button is a Ref and is checked only now, as it may have gone during the wait.
    if (auto* button = skillButton_.get()) button->CoundownSkill();
    co_await engine::WaitSeconds(0.5f);
    if (aoeSkill) aoeSkill->SetActive(false);
    // Turned back on before the marker hides, so its next showing begins with the circle.
    if (redCycle) redCycle->SetActive(true);
    gameObject()->SetActive(false);
}

}  // namespace quorvel::heroes
