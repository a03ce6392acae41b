#include "app/Wiring.h"
#include "battle/BattleServices.h"
#include "home/HomeServices.h"
#include "screens/LaunchServices.h"
#include "tutorials/TutorialHelper.h"

namespace quorvel::app {

void WireTutorials() {
    using tutorials::TutorialHelper;
    screens::LaunchServices::Get().tutorialsOn = [] { return TutorialHelper::Enabled(); };
    battle::BattleServices::Get().tutorialAfterFirstBattle = [] {
        // The first home guide (the castle line-up) comes next when the guides are on.
        return TutorialHelper::Enabled() ? 1 : TutorialHelper::kFinished;
    };
    battle::BattleServices::Get().tutorialFirstClear = [](int stage) {
        switch (stage) {
            case 1: TutorialHelper::UpdateHero_Enable(); break;
            case 2: TutorialHelper::Craft_Enable(); break;
            case 3: TutorialHelper::EquipAlly_Enable(); break;
            default: break;
        }
    };
    home::HomeServices::Get().tutorialFinishStatus = [] { return TutorialHelper::Finish_Status(); };
}

}  // namespace quorvel::app
