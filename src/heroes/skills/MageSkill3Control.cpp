/*
 * Runs a storm that hits a fixed area in timed pulses. SetMainHero stores the hero and the skill
 * and starts the storm itself when the skill is null; otherwise StartUsedSkill has to be called
 * afterwards. StormSnow builds its data block once, before the first pulse.
 */
#include "heroes/skills/MageSkill3Control.h"

#include "engine/GameObject.h"
#include "heroes/HeroBattle.h"

namespace quorvel::heroes {

void MageSkill3Control::SetMainHero(std::shared_ptr<CharacterModel> hero, std::shared_ptr<SkillModel> skill) {
    mainHero = std::move(hero);
    skillModel = std::move(skill);
    if (!skillModel) StartUsedSkill();
}

void MageSkill3Control::StartUsedSkill() {
    if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
    if (iceParticle) {
        // The storm covers the middle of the field, wherever the caster stands.
        iceParticle->transform().SetPosition({0, 0, iceParticle->transform().position().z});
        iceParticle->SetActive(true);
    }
    StartCoroutine(StormSnow());
}

engine::Routine MageSkill3Control::StormSnow() {
    StartSkillSound(stormAudio);
    auto block = std::make_shared<HeroDataModel>();
    std::shared_ptr<SkillModel> skill = skillModel;
    // Falls back to the hero's second skill; if that is missing too, the block keeps its defaults
    // and the pulses still run.
    if (!skill && mainHero && mainHero->skillList.size() > 1) skill = mainHero->skillList[1];
    if (skill && mainHero) block->GetDataFromSkill(*skill, mainHero);
    for (int pulse = 0; pulse < 5; ++pulse) {
        AreaHit({0, 0}, 8, *block);
        co_await engine::WaitSeconds(1);
    }
    if (iceParticle) iceParticle->SetActive(false);
    StopSkillSound(stormAudio);
}

}  // namespace quorvel::heroes
