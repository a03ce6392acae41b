/*
 * Starts a one-second timer once the base has placed the ally, then hands a passive team aura to
 * the castle. The skill itself is delegated to a control object, which must be active and know its
 * hero before it is started.
 */
#include "heroes/allies/SeraphHero.h"

#include "battle/CastleIngameController.h"
#include "engine/GameObject.h"
#include "heroes/skills/MageSkill3Control.h"

namespace quorvel::heroes {

void SeraphHero::SetAlliesHero(const std::shared_ptr<CharacterModel>& hero, bool showSkill) {
    SupportHeroInGameController::SetAlliesHero(hero, showSkill);
    StartCoroutine(BulfForAll());
}

void SeraphHero::DoSkillEffect(bool) {
    if (!skill3Controll) return;
    skill3Controll->gameObject()->SetActive(true);
    skill3Controll->SetMainHero(curHero, Skill());
    skill3Controll->StartUsedSkill();
}

engine::Routine SeraphHero::BulfForAll() {
    co_await engine::WaitSeconds(1);
    // Held in a member so the model outlives this coroutine: allies remember passives by address,
    // and that address must stay valid.
    aura_ = std::make_shared<SkillModel>();
    aura_->damagePercentIncrease = 20;
    aura_->atkRatePercent = 20;
    aura_->Kind = SkillKind::Passive;
    aura_->skillTypes = SkillType::BulfAll;
    aura_->targetType = SkillTarget::Hero;
    aura_->spritePath = "Assets/Resources/Sprites/skill_icon.png+Skill_H01_2";
    if (auto* castle = battle::CastleIngameController::GetInstance()) castle->BulfFromAlly(*aura_);
}

}  // namespace quorvel::heroes
