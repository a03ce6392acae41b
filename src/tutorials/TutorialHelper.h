#pragma once
// The guided introduction's progress and the hooks the battle, home and hero
// screens ask. The progress is the player row's `Tutorial` (0 nothing played,
// 1 to 7 the home guide reached, 9 finished or skipped) with two preference
// flags: "ReadyTutorial" (a home guide waits for the next visit of the home
// hub) and "ShowMapTutorial" (the world map points at the next level).
//
// The guides are off unless switched on: the build option QUORVEL_TUTORIALS
// gives the default, the preference "TutorialsOn" (1 or 0, `--tutorials`)
// overrides it. While they are off every status hook answers 0, the finish
// status answers 1, the enable and finish hooks do nothing and each start of
// the game marks the guides finished.

namespace quorvel::data {
class PlayerDataModel;
}  // namespace quorvel::data

namespace quorvel::tutorials {

class TutorialHelper {
public:
    static constexpr const char* kSwitchKey = "TutorialsOn";
    static constexpr const char* kReadyKey = "ReadyTutorial";
    static constexpr const char* kMapKey = "ShowMapTutorial";
    static constexpr int kFinished = 9;

    // True while the guides are switched off.
    static bool DISABLE_TUTORIAL();
    static bool Enabled() { return !DISABLE_TUTORIAL(); }

    // The pending flags of the screens' own guides: an enable hook raises one,
    // its finish hook lowers it, its status hook reads it (1 pending, 0 not).
    static int UpdateHero_Status();
    static void UpdateHero_Enable();
    static void UpdateHero_Finish();
    static int EquipItem_Status();
    static void EquipItem_Enable();
    static void EquipItem_Finish();
    static int Craft_Status();
    static void Craft_Enable();
    static void Craft_Finish();
    static int EquipAlly_Status();
    static void EquipAlly_Enable();
    static void EquipAlly_Finish();
    static int EquipHero_Status();
    static void EquipHero_Enable();
    static void EquipHero_Finish();
    // The quest guide of the battle tab and the loot-box guide of the shop:
    // 1 while their step waits.
    static int UnlockQuest_Status();
    static int Treasure_Status();
    // A level won for the first time while a home guide is pending arms the
    // home hub's guide for its next visit ("ReadyTutorial" 1).
    static void ArmHomeGuide();
    // 1 once the guides are finished or skipped (always while they are off).
    static int Finish_Status();

    // The player's `Tutorial` value (finished when there is no player row).
    static int Progress();
    // Sets `Tutorial` and saves the player's row.
    static void SetProgress(int value);
    // Skip all: `Tutorial` 9, both flags 0, the row and the preferences saved.
    static void SkipAll();
    // The common end of a guide step: `Tutorial` + 1, the row saved,
    // "ReadyTutorial" = `ready`, the preferences saved.
    static void FinishStep(int ready);

private:
    static data::PlayerDataModel* Player();
    static int Flag(const char* key);
    static void SetFlag(const char* key, int value);
};

}  // namespace quorvel::tutorials
