#pragma once
// Headless (or windowed) play of one campaign level from the command line:
// the launch's loads as a start would run them, then a battle of the level
// with the saved line-up, and one "Battle over: ..." line at its end.
#include <string>

#include "data/GameEnums.h"

namespace quorvel::app {

inline constexpr const char* kPlayLevelSceneName = "PlayLevelLaunch";

struct PlayLevelRequest {
    int zone = 0;
    int stage = 0;
    data::LevelMode mode = data::LevelMode::Easy;
    bool autoPlay = false;
    // Quit once the end popup's routines have run.
    bool quitAtEnd = true;
};

// "Z-S" with Z in 1..10 and S in 1..10; false for anything else.
bool ParseLevelName(const std::string& text, int& zone, int& stage);
bool ParseLevelMode(const std::string& text, data::LevelMode& mode);

// Registers the launch scene that starts the battle.
void RegisterPlayLevel(const PlayLevelRequest& request);

// The line logged at the end of a battle.
std::string BattleOverLine(bool win, int zone, int stage, int stars, int castlePercent, int coins, int kills,
                           float timePlay);

}  // namespace quorvel::app
