#pragma once
// The content sub-commands of quorvel-tools that live in their own files.
#include <string_view>
#include <vector>

namespace quorvel::tools {

// generate-levels CONTENT_DIR: writes CONTENT_DIR/Level/Level_*.json and
// CONTENT_DIR/data/ListAllLevel.json from CONTENT_DIR/balance/difficulty.json.
int RunGenerateLevels(const std::vector<std::string_view>& args);

// check-content [ASSET_DIR...]: loads every shipped definition through the
// game's own loaders and prints the counts, or the first error.
int RunCheckContent(const std::vector<std::string_view>& args);

// simulate-campaign CONTENT_DIR GAME_PROGRAM [--out FILE] [--levels FROM-TO]
// [--mode MODE] [--jobs N] [--timeout SECONDS]: plays every level headless
// with the difficulty table's expected line-up and writes the results table
// (default CONTENT_DIR/balance/simulation.md).
int RunSimulateCampaign(const std::vector<std::string_view>& args);

}  // namespace quorvel::tools
