#pragma once
// Headless (or windowed) play of one campaign level from the command line:
// the launch's loads as a start would run them, then a battle of the level
// with the saved line-up, and one "Battle over: ..." line at its end.
#include <cstdint>
#include <optional>
#include <string>

#include "data/GameEnums.h"
#include "engine/Routine.h"

namespace quorvel::app {

inline constexpr const char* kPlayLevelSceneName = "PlayLevelLaunch";

struct PlayLevelRequest {
    int zone = 0;
    int stage = 0;
    data::LevelMode mode = data::LevelMode::Easy;
    bool autoPlay = false;
    // Quit once the end popup's routines have run.
    bool quitAtEnd = true;
    // With a seed the shared generator starts the battle from it, so a run
    // repeats however many frames the login took.
    std::optional<uint64_t> seed;
};

// A battle played from the command line that has not ended after this much
// battle time (seconds) ends the run with an error: a level that cannot end
// would otherwise run for ever.
inline float gPlayLevelMaxBattleSeconds = 30 * 60;

// "Z-S" with Z in 1..10 and S in 1..10; false for anything else.
bool ParseLevelName(const std::string& text, int& zone, int& stage);
bool ParseLevelMode(const std::string& text, data::LevelMode& mode);

// The launch's loads as a start runs them (static data, the player store,
// the stage and castle stores, a fresh install's first-play grant). On a
// failure GameDataManager::startError tells why. Run it on a component.
engine::Routine LoadGameAsLaunch();

// Registers the launch scene that starts the battle.
void RegisterPlayLevel(const PlayLevelRequest& request);

// The end popup's sequence has run: a level played from the command line
// logs its "Battle over" line (and quits when asked); otherwise nothing.
void BattleEnded(bool win, int stars);

// The line logged at the end of a battle.
std::string BattleOverLine(bool win, int zone, int stage, int stars, int castlePercent, int coins, int kills,
                           float timePlay);

}  // namespace quorvel::app
