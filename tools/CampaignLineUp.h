#pragma once
// The allies a player of the campaign owns at a level, in the order they
// come: ally 1 with the first castle upgrade, the others with the first clear
// of their unlock level (so they are owned from the level after it).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace quorvel::tools {

// `allyUnlocks` maps an unlock level, written as text, to an ally id. The
// levels are taken by their numbers ("5" before "10"), not by their spelling.
inline std::vector<int> AlliesOwned(const nlohmann::json& allyUnlocks, int level, int castleLevel) {
    std::vector<std::pair<int, int>> unlocks;
    for (const auto& [levelText, ally] : allyUnlocks.items())
        unlocks.emplace_back(std::stoi(levelText), ally.get<int>());
    std::stable_sort(unlocks.begin(), unlocks.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<int> owned;
    if (castleLevel >= 2) owned.push_back(1);
    for (const auto& [unlockLevel, ally] : unlocks)
        if (unlockLevel < level) owned.push_back(ally);
    return owned;
}

}  // namespace quorvel::tools
