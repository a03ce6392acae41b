#pragma once
// One of the main hero's three skill buttons: the icon, level and learned
// state, a radial cooldown fill, the 5 s lock at the start of a battle, the
// press and the automatic cast, and the kill-bonus label of a skill that grows
// with kills.
#include <memory>
#include <string>
#include "heroes/DataNames.h"

#include "battle/IBattleHud.h"
#include "data/CharacterModel.h"
#include "data/SkillModel.h"
#include "engine/Component.h"
#include "engine/Signal.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace quorvel::heroes {

class SkillIngameController;

class SkillHeroInGameUI : public engine::Component, public battle::ISkillButton {
public:
    engine::ui::Image* imgSkill = nullptr;
    engine::ui::Text* lblLevel = nullptr;
    engine::ui::Image* imgBgFill = nullptr;
    engine::GameObject* _imgActiveBorder = nullptr;
    engine::GameObject* _imgPassiveBorder = nullptr;
    engine::GameObject* _autoCaseEffect = nullptr;
    engine::GameObject* bonusDamage = nullptr;
    engine::ui::Text* lblBonusDamage = nullptr;
    SkillIngameController* _skillInGameController = nullptr;
    bool readyToUsed = false;
    bool isUsedSkill = false;
    bool notLearned = false;
    std::shared_ptr<SkillModel> curSkill;
    std::shared_ptr<CharacterModel> curHero;
    int skillID = 1;
    bool _isPassive = false;

    void SetSkillData(const std::shared_ptr<SkillModel>& skill, const std::shared_ptr<CharacterModel>& hero);
    // The press of the button for slot `skillID`.
    void UsedSkill(int skillID);
    bool AutoUsedSkill(engine::GameObject* enemy);
    void OneUsedSkill1(engine::Vector2 direction);
    // The button's info control: the skill info popup for its skill and hero.
    void SkillInfoAction();
    // The cooldown length: coolDown - lvUpCoolDown x (level - 1); a negative one is 0.2 s.
    float CooldownLength() const;
    // The kill bonus shown: (bonus + upgrade x level) x min(max stack, kills).
    float KillBonus(int kills) const;
    // The tenth-of-a-second steps a cooldown of `length` seconds lasts.
    static int CooldownTicks(float length);
    float fillAmount() const { return fill_; }

    // battle::ISkillButton
    void CoundownSkill() override;
    void ResetCooldown() override;
    void UsedSkill(bool fromAuto) override;

protected:
    void OnDestroy() override;

private:
    void StartCooldown();
    void SetFill(float amount);
    engine::Routine CounterMandSkill(float length);
    engine::Routine RegisterEnemyDieEvent();
    void OnEnemyKill();
    void Unsubscribe();

    float fill_ = 0;
    engine::RoutineHandle counterTimeReset_;
    engine::RoutineHandle registerRoutine_;
    engine::Ref<engine::Component> subscribedController_;
    engine::SignalToken skill1Token_ = 0;
    engine::Ref<engine::Component> subscribedSpawner_;
    engine::SignalToken killToken_ = 0;
};

}  // namespace quorvel::heroes
