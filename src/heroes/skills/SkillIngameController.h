#pragma once
// Turns a main-hero skill button press into a cast: the line aim dragged out
// from the hero, the area aim dragged over the battlefield, the rain of
// strikes over the whole screen, and the automatic casts. A cast is announced
// through one event per skill slot, which the main-hero slot turns into the
// hero's skill.
#include <memory>
#include <string>
#include "heroes/DataNames.h"

#include "data/CharacterModel.h"
#include "data/HeroDataModel.h"
#include "engine/Component.h"
#include "engine/Signal.h"

namespace quorvel::heroes {

class AoeSkillControll;
class SkillHeroInGameUI;

class SkillIngameController : public engine::Component {
public:
    engine::GameObject* lineSkill = nullptr;
    engine::GameObject* aoeSkill = nullptr;
    AoeSkillControll* aoeSkillControll = nullptr;
    std::string skillAoe1;
    engine::GameObject* skillAoeAllScene = nullptr;
    engine::GameObject* aoeAllPos = nullptr;
    bool isUsedSkill = false;
    bool isUsedSkillLine = false, isUsedSkillAoe = false, isUsedSkillAoeAllScene = false;
    std::shared_ptr<HeroDataModel> _skillDataModel = std::make_shared<HeroDataModel>();

    engine::Signal<engine::Vector2> UsedSkill1;
    engine::Signal<> UsedSkill2;
    engine::Signal<engine::Vector2> UsedSkill3;

    // Aims (the button has set the time scale to 0.2).
    void UsedLineSkill();
    void UsedSkillAoe(const std::shared_ptr<CharacterModel>& hero, SkillHeroInGameUI* skillIngame);
    void UsedSkillAoeAllScene();
    // Casts at once.
    void UseSkill1Action() { UsedSkill1.Emit(engine::Vector2{0, 0}); }
    void UseSkill2Action() { UsedSkill2.Emit(); }
    void UseSkill3Action() { UsedSkill3.Emit(engine::Vector2{0, 0}); }
    // Automatic casts at the hero's target; false when the line cast was
    // dropped because the enemy stood below the line's origin.
    bool AutoUsedSkill1(engine::GameObject* enemy);
    void AutoUsedSkill1Hero3(engine::GameObject* enemy);
    void AutoUsedSkill2(engine::GameObject* enemy);
    void AutoUsedSkill3(engine::GameObject* enemy, const std::shared_ptr<CharacterModel>& hero,
                        SkillHeroInGameUI* skillIngame);

protected:
    void Update() override;

private:
    void BuildAreaBlock(const std::shared_ptr<CharacterModel>& hero);
    void Release(engine::Vector3 point);
    engine::Routine SkillAoeAllSceneAction();
    void RestoreTimeScale();
    engine::Vector3 LineOrigin() const;

    bool sawHold_ = false;
};

}  // namespace quorvel::heroes
