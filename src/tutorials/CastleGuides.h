#pragma once
// The castle tab's guide that puts the hero on the castle: the hand points at
// the first hero of the list, then glides to the Use button; once the hero
// stands on the castle the guide hands over to the way to the battle map.
#include "engine/Object.h"
#include "tutorials/TutorialGuide.h"

namespace quorvel::tutorials {

class TutorialEquipHero : public TutorialGuide {
public:
    static constexpr const char* kTemplate = "TutorialEquipHeroCastle";
    // Press areas over the hero's cell and over the Use button.
    engine::GameObject* pressHero = nullptr;
    engine::GameObject* pressUse = nullptr;

    TutorialEquipHero();
    // The guide on show in the hub, or null.
    static TutorialEquipHero* Shown();
    // Opens the guide over the castle tab (made under the hub's popups once).
    static void Open();

    void SelectHero();
    void UseHero();
    // The line-up placed the hero: only while the guide shows.
    void EquipHero();

protected:
    void OnEnter() override;
    void OnPlace() override;
    void OnTextShown() override;

private:
    engine::Ref<engine::GameObject> heroCell_, useButton_;
};

// Registers the guide's template; once per program.
void RegisterCastleGuideTemplate();

}  // namespace quorvel::tutorials
