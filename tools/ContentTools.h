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

}  // namespace quorvel::tools
