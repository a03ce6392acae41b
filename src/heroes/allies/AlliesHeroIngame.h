#pragma once
// One castle ally slot: builds the ally from its template and forwards the
// battle's attack, stun and buff requests to it. The main hero's team-wide
// passives reach the ally as it is placed.
#include <memory>
#include "heroes/DataNames.h"

#include "battle/IHeroSlots.h"
#include "engine/Component.h"

namespace quorvel::enemies {
class Enemy;
}  // namespace quorvel::enemies

namespace quorvel::heroes {

class SupportHeroInGameController;

class AlliesHeroIngame : public engine::Component, public battle::IAllySlot {
public:
    std::shared_ptr<CharacterModel> curHero;
    SupportHeroInGameController* heroController = nullptr;
    engine::GameObject* alliesHero = nullptr;

    // battle::IAllySlot
    void SetAlliesHero(const CharacterModel& hero, int showSkill) override;
    bool HasHero() const override { return heroController != nullptr; }
    HeroDataModel* GetHeroDataModel() override;
    void StunHero(float time) override;
    void BulfFromMainHeroSkill(const SkillModel& skill) override;

    void SetAlliesHero(const std::shared_ptr<CharacterModel>& hero, bool showSkill);
    void Attack(enemies::Enemy* enemy);
    void UsedSkillBulf(std::shared_ptr<HeroDataModel> skillBulf);
    void TakePassiveBuff(const SkillModel&) {}
};

}  // namespace quorvel::heroes
