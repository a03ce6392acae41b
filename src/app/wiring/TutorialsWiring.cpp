/*
 * Links TutorialHelper's guide progress and the guide screens to slots of the launch, battle, home
 * and store services. The battle reports first clears, which enable single guides. The home side
 * then asks for a guide's status, opens it and marks it finished, naming it by the same
 * TutorialHook in all three calls.
 */
#include "app/Wiring.h"
#include "battle/BattleServices.h"
#include "engine/Log.h"
#include "home/HomeServices.h"
#include "screens/LaunchServices.h"
#include "store/StoreServices.h"
#include "tutorials/MapTutorial.h"
#include "tutorials/TutorialCraft.h"
#include "tutorials/TutorialEquipHero.h"
#include "tutorials/TutorialEquipItems.h"
#include "tutorials/TutorialHelper.h"
#include "tutorials/TutorialTreasure.h"
#include "tutorials/TutorialUnlockQuest.h"
#include "tutorials/TutorialUpgradeCastle.h"

namespace quorvel::app {

void WireTutorials() {
    using tutorials::TutorialHelper;
    screens::LaunchServices::Get().tutorialsOn = [] { return TutorialHelper::Enabled(); };
    battle::BattleServices::Get().tutorialAfterFirstBattle = [] {
        // The first home guide (the castle line-up) comes next when the guides are on.
        return TutorialHelper::Enabled() ? 1 : TutorialHelper::kFinished;
    };
    battle::BattleServices::Get().tutorialFirstClear = [](int stage) {
        // Stages 1 to 3 each enable one guide, and every stage goes on to ArmHomeGuide. Clearing
        // stage 2 runs Craft_Enable and then ArmHomeGuide; clearing stage 7 runs ArmHomeGuide
        // alone.
        switch (stage) {
            case 1: TutorialHelper::UpdateHero_Enable(); break;
            case 2: TutorialHelper::Craft_Enable(); break;
            case 3: TutorialHelper::EquipAlly_Enable(); break;
            default: break;
        }
        TutorialHelper::ArmHomeGuide();
    };
    auto& home = home::HomeServices::Get();
    home.tutorialFinishStatus = [] { return TutorialHelper::Finish_Status(); };
    using home::TutorialHook;
    home.tutorialStatus = [](TutorialHook hook) {
        switch (hook) {
            case TutorialHook::UpdateHero: return TutorialHelper::UpdateHero_Status();
            case TutorialHook::EquipItem: return TutorialHelper::EquipItem_Status();
            case TutorialHook::Craft: return TutorialHelper::Craft_Status();
            case TutorialHook::EquipAlly: return TutorialHelper::EquipAlly_Status();
            case TutorialHook::EquipHero: return TutorialHelper::EquipHero_Status();
            case TutorialHook::UnlockQuest: return TutorialHelper::UnlockQuest_Status();
        }
        // Reached only by a value outside the six hooks above, since each of those returns from
        // its case.
        return 0;
    };
    home.tutorialFinish = [](TutorialHook hook) {
        switch (hook) {
            case TutorialHook::UpdateHero: TutorialHelper::UpdateHero_Finish(); break;
            case TutorialHook::EquipItem: TutorialHelper::EquipItem_Finish(); break;
            case TutorialHook::Craft: TutorialHelper::Craft_Finish(); break;
            case TutorialHook::EquipAlly: TutorialHelper::EquipAlly_Finish(); break;
            case TutorialHook::EquipHero: TutorialHelper::EquipHero_Finish(); break;
            // Finishing this hook changes nothing from here, though its status is still read from
            // UnlockQuest_Status above.
            case TutorialHook::UnlockQuest: break;
        }
    };
    home.showTutorialGuide = [](TutorialHook hook) {
        switch (hook) {
            case TutorialHook::EquipHero: tutorials::TutorialEquipHero::Open(); return;
            // Shares its class with the EquipHero hook: that one starts the guide with Open, this
            // one with OpenOnHeroes.
            case TutorialHook::UpdateHero: tutorials::TutorialEquipHero::OpenOnHeroes(); return;
            case TutorialHook::Craft: tutorials::TutorialCraft::Open(); return;
            case TutorialHook::UnlockQuest: tutorials::TutorialUnlockQuest::Open(); return;
            case TutorialHook::EquipItem: tutorials::TutorialEquipItems::Open(); return;
            // The ally hook's guide lives in TutorialUpgradeCastle, so a change to that class
            // affects this hook.
            case TutorialHook::EquipAlly: tutorials::TutorialUpgradeCastle::Open(); return;
        }
    };
    store::StoreServices::Get().tutorialTreasureStatus = [] { return TutorialHelper::Treasure_Status(); };
    store::StoreServices::Get().showTutorialTreasure = [] { tutorials::TutorialTreasure::Open(); };
    home.reloadMapTutorial = [](engine::GameObject* screen) { tutorials::MapTutorial::Reload(screen); };
    home.tutorialHeroPlaced = [] {
        // Shown gives null when the guide is not up, so placing a hero outside the guide has no
        // effect on it.
        if (auto* guide = tutorials::TutorialEquipHero::Shown()) guide->EquipHero();
    };
}

}  // namespace quorvel::app
