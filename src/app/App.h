#pragma once
// The game program: reads the command line, prepares the data and asset
// folders, opens a window (or runs headless) and runs frames until quit.
#include <string>
#include <vector>

namespace quorvel::app {

// Runs the game; returns the process exit code. Messages for the person at
// the terminal go to stdout (help, version) and stderr (errors).
int RunApp(const std::vector<std::string>& args);

}  // namespace quorvel::app
