#pragma once
// The statistics page of the profile: levels passed, stars, kills, the team
// combat power and the heroes collected.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class UserStatisticUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblLevelPass, lblStar, lblEnemyKill, lblBossKill, lblCP, lblHeroCollect;
    engine::Ref<engine::ui::Text> langProfile, langWarning, langStatics, langLevelPass, langStarCollect, langEnemyKill,
        langBossKill, langCombatPower, langHeroesCollect;

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace quorvel::home
