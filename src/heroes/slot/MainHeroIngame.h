#pragma once
// The castle's main-hero slot: builds the hero from its template, wires the
// skill buttons and the skill system to it, forwards the battle's requests,
// and in auto mode chooses between a normal attack and an automatic skill.
#include <cstdint>
#include <memory>
#include "heroes/DataNames.h"

#include "battle/IHeroSlots.h"
#include "engine/Component.h"
#include "engine/Signal.h"

namespace quorvel::heroes {

class MainHeroIngameController;
class SkillHeroInGameUI;
class SkillIngameController;

class MainHeroIngame : public engine::Component, public battle::IMainHeroSlot {
public:
    bool _autoSkill = false;
    SkillIngameController* _skillIngamecontroller = nullptr;
    engine::GameObject* mainHero = nullptr;
    MainHeroIngameController* _mainHeroController = nullptr;
    SkillHeroInGameUI* _skill1UI = nullptr;
    SkillHeroInGameUI* _skill2UI = nullptr;
    SkillHeroInGameUI* _skill3UI = nullptr;
    // Seconds of game time until the next automatic skill may be tried (no
    // lower bound); counted in whole ticks, so 10 s is exactly 600 frames.
    float counterTimeNextSkill = 10;

    // battle::IMainHeroSlot
    void SetMainHero(const CharacterModel& hero) override;
    HeroDataModel* GetHeroDataModel() override;
    void StunHero(float time) override;
    void TiedUpHero(float time) override;
    void BulfFromAlly(const SkillModel& skill) override;
    void SkillBulfActiveFromAllies(const SkillModel& skill) override;

    void SetMainHero(const std::shared_ptr<CharacterModel>& hero);
    void Attack(engine::Vector2 direction, engine::GameObject* enemy);
    void UsedSkillBulf(std::shared_ptr<HeroDataModel> skillBulf);
    void OneUsedSkill1(engine::Vector2 direction);
    void OneUsedSkill2();
    void OneUsedSkill3(engine::Vector2 direction);
    void OnChangeAuto();
    MainHeroIngameController* Hero();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindSkillButtons();
    void SetNextSkillIn(float seconds);
    engine::SignalToken t1_ = 0, t2_ = 0, t3_ = 0;
    int64_t nextSkillTicks_ = 0;
    bool nextSkillSet_ = false;
    engine::Ref<engine::Component> subscribed_;
};

}  // namespace quorvel::heroes
