#pragma once
// Two small pieces around upgrades: the upgrade (castle) page's tutorial
// hook, and the upgrade popup the battle opens from its end popups, with a
// heroes section (the main hero's panel and level-up) and a castle section
// (the castle upgrade screen).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class UpgradeTabController : public engine::Component {
public:
    engine::Ref<engine::GameObject> tutorialEquipHero, tutorialUpgradeCastle;

    void ShowTutorialEquipHero() {
        if (auto* g = tutorialEquipHero.get()) g->SetActive(true);
    }

protected:
    // Half a second after the tab shows: the castle-upgrade guide when it
    // waits, else the guide that places the hero.
    void OnEnable() override;
    void OnDisable() override;
};

class UpgradePopupControl : public engine::Component {
public:
    static constexpr float kCameraDelay = 0.25f;
    engine::Ref<engine::ui::Text> langBack, langHeroes, langCastle;

protected:
    void OnEnable() override;

private:
    engine::Routine UseMainCamera();
};

}  // namespace quorvel::home
