/*
 * Answers which guide is due by combining the player's saved progress with flags in the
 * preferences. Flag and SetFlag put the on/off switch in front of the screens' own flags, and the
 * status hooks add the progress a guide belongs to. FinishStep moves the progress on by one, and
 * SkipAll jumps to the end. Progress is saved with the player row and flags with the preferences,
 * so changing both takes two saves.
 */
#include "tutorials/TutorialHelper.h"

#include "data/PlayerDataModel.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "shell/GameSession.h"

namespace quorvel::tutorials {

namespace {

#ifdef QUORVEL_TUTORIALS
constexpr int kBuildDefault = 1;
#else
constexpr int kBuildDefault = 0;
#endif

engine::Preferences& Prefs() { return engine::Preferences::Shared(); }

constexpr const char* kUpdateHero = "TutorialUpdateHero";
constexpr const char* kEquipItem = "TutorialEquipItem";
constexpr const char* kCraft = "TutorialCraft";
constexpr const char* kEquipAlly = "TutorialEquipAlly";
constexpr const char* kEquipHero = "TutorialEquipHero";

}  // namespace

// A stored value other than 1 turns the guides off; the build default counts only while the
// preference is absent.
bool TutorialHelper::DISABLE_TUTORIAL() { return Prefs().GetInt(kSwitchKey, kBuildDefault) != 1; }

data::PlayerDataModel* TutorialHelper::Player() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store ? store->_playerdata.get() : nullptr;
}

int TutorialHelper::Flag(const char* key) {
    // A raised flag reads as 0 while the guides are off or finished, though its stored value
    // stays.
    if (DISABLE_TUTORIAL() || Progress() >= kFinished) return 0;
    return Prefs().GetInt(key) == 1 ? 1 : 0;
}

void TutorialHelper::SetFlag(const char* key, int value) {
    if (DISABLE_TUTORIAL()) return;
    Prefs().SetInt(key, value);
    Prefs().Save();
}

// Each screen's guide waits for its place in the chain: the flag its enable
// hook raised, at the progress the guide belongs to.
int TutorialHelper::UpdateHero_Status() {
    if (Flag(kUpdateHero) == 1) return 1;
    // At progress 2 the ready flag is enough by itself, so UpdateHero_Finish alone does not bring
    // the answer to 0 there.
    return Enabled() && Progress() == 2 && Prefs().GetInt(kReadyKey) == 1 ? 1 : 0;
}
void TutorialHelper::UpdateHero_Enable() { SetFlag(kUpdateHero, 1); }
void TutorialHelper::UpdateHero_Finish() { SetFlag(kUpdateHero, 0); }
// The items guide follows the craft, and stays on the heroes tab while the
// progress stands at its second and third parts.
int TutorialHelper::EquipItem_Status() {
    const int t = Progress();
    if (!Enabled() || t >= kFinished) return 0;
    // The flag counts at any progress below 9, while 5 and 6 count without it, so EquipItem_Finish
    // does not change the answer at those two.
    return Flag(kEquipItem) == 1 || t == 5 || t == 6 ? 1 : 0;
}
void TutorialHelper::EquipItem_Enable() { SetFlag(kEquipItem, 1); }
void TutorialHelper::EquipItem_Finish() { SetFlag(kEquipItem, 0); }
int TutorialHelper::Craft_Status() { return Progress() == 4 ? Flag(kCraft) : 0; }
void TutorialHelper::Craft_Enable() { SetFlag(kCraft, 1); }
void TutorialHelper::Craft_Finish() { SetFlag(kCraft, 0); }
// The castle's allies come after the loot box that gives the first one.
int TutorialHelper::EquipAlly_Status() { return Progress() == 8 ? Flag(kEquipAlly) : 0; }
void TutorialHelper::EquipAlly_Enable() { SetFlag(kEquipAlly, 1); }
void TutorialHelper::EquipAlly_Finish() { SetFlag(kEquipAlly, 0); }
// The castle guide that places the hero is the step after the first battle.
int TutorialHelper::EquipHero_Status() {
    if (Enabled() && Progress() == 1) return 1;
    return Flag(kEquipHero);
}
void TutorialHelper::EquipHero_Enable() { SetFlag(kEquipHero, 1); }
void TutorialHelper::EquipHero_Finish() { SetFlag(kEquipHero, 0); }
int TutorialHelper::UnlockQuest_Status() {
    return Enabled() && Progress() == 3 && Prefs().GetInt(kReadyKey) == 1 ? 1 : 0;
}
int TutorialHelper::Treasure_Status() { return Enabled() && Progress() == 7 && Prefs().GetInt(kReadyKey) == 1 ? 1 : 0; }

void TutorialHelper::ArmHomeGuide() {
    const int t = Progress();
    // Progress 1 to 8 arms the flag; 0 and 9 leave it as it was.
    if (!Enabled() || t < 1 || t >= kFinished) return;
    Prefs().SetInt(kReadyKey, 1);
    Prefs().Save();
}

int TutorialHelper::Finish_Status() {
    if (DISABLE_TUTORIAL()) return 1;
    return Progress() >= kFinished ? 1 : 0;
}

int TutorialHelper::Progress() {
    const data::PlayerDataModel* player = Player();
    // Without a player row the guides count as finished, so the status hooks answer 0.
    return player ? player->Tutorial : kFinished;
}

void TutorialHelper::SetProgress(int value) {
    data::PlayerDataModel* player = Player();
    if (!player) return;
    player->Tutorial = value;
    if (auto* store = shell::GameSession::Current().Find<data::PlayerManager>()) store->SavePlayerData();
}

void TutorialHelper::SkipAll() {
    // The screens' own flags are left as stored; Flag reads them as 0 once the progress is 9.
    SetProgress(kFinished);
    Prefs().SetInt(kMapKey, 0);
    Prefs().SetInt(kReadyKey, 0);
    Prefs().Save();
    engine::Log::Info("Tutorials skipped");
}

void TutorialHelper::FinishStep(int ready) {
    // From 8 this reaches 9 and ends the guides. A further call would give 10, which still counts
    // as finished because the checks use >=.
    SetProgress(Progress() + 1);
    Prefs().SetInt(kReadyKey, ready);
    Prefs().Save();
    engine::Log::Debug("Tutorial step " + std::to_string(Progress()));
}

}  // namespace quorvel::tutorials
