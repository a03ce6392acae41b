#pragma once
// The hero guide, in two forms.
// On the castle tab it puts the hero on the castle: the hand points at the
// first hero of the list, then glides to the Use button; once the hero stands
// on the castle the guide hands over to the way to the battle map.
// On the heroes tab (`tabHero`) it upgrades the hero: the hand points at the
// Upgrade button, then glides to the hero's first skill, whose detail opens,
// and last points at the skill's own upgrade; then the way to the battle map.
#include "engine/Object.h"
#include "tutorials/ScreenGuide.h"

namespace quorvel::tutorials {

class TutorialEquipHero : public TutorialScreenGuide {
public:
    static constexpr const char* kTemplate = "TutorialEquipHeroCastle";
    static constexpr const char* kTemplateHeroes = "TutorialEquipHeroHeroes";
    // The text typed once the hero is upgraded.
    static constexpr const char* kSkillText = "tutorial_15";

    // The heroes-tab form.
    bool tabHero = false;
    // Castle form: press areas over the hero's cell and over the Use button.
    engine::GameObject* pressHero = nullptr;
    engine::GameObject* pressUse = nullptr;
    // Heroes form: press areas over the hero's Upgrade button, its first
    // skill and the skill detail's upgrade, and the hand of the last.
    engine::GameObject* btnUpgrade = nullptr;
    engine::GameObject* skillObj = nullptr;
    engine::GameObject* pressUpgradeSkill = nullptr;
    engine::GameObject* handUpgradeSkill = nullptr;

    TutorialEquipHero();
    // The castle form on show in the hub, or null.
    static TutorialEquipHero* Shown();
    // Opens the castle form over the castle tab, or the heroes form over the heroes tab.
    static void Open();
    static void OpenOnHeroes();

    // Castle form.
    void SelectHero();
    void UseHero();
    // The line-up placed the hero: only while the guide shows.
    void EquipHero();

    // Heroes form.
    void UpgradeHero();
    void SelectSkillInfo();
    void FinishUpgradeSkill();

protected:
    void OnEnter() override;
    void OnPlace() override;
    void OnTextShown() override;

private:
    engine::Routine PointAtSkillUpgrade();
    engine::Ref<engine::GameObject> heroCell_, useButton_, upgradeButton_, skillIcon_, skillUpgrade_;
};

// Registers the guide's two templates; once per program.
void RegisterEquipHeroTemplates();

}  // namespace quorvel::tutorials
