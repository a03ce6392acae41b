#pragma once
// The white mage: while the castle is below full it regenerates
// min(damage x 0.5, 50) a second; its skill is a team buff through the main hero.
#include "heroes/DataNames.h"
#include "heroes/allies/SupportHeroInGameController.h"

namespace quorvel::heroes {

class WhiteMageHero : public SupportHeroInGameController {
public:
    bool _isRestoredCastleRegen = true;

protected:
    void Update() override;
    void FireShot(enemies::Enemy* enemy) override;
    void DoSkillEffect(bool byTap) override;
};

}  // namespace quorvel::heroes
