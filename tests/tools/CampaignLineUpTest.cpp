// The allies the campaign simulation gives a player: owned in the order of
// their unlock levels as numbers, whatever order the table spells them in.
#include "tools/CampaignLineUp.h"

#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

namespace {

using quorvel::tools::AlliesOwned;

TEST(CampaignLineUp, AlliesComeInTheNumericOrderOfTheirUnlockLevels) {
    // Levels of one and two digits: as text "10" sorts before "5".
    const auto unlocks = nlohmann::json::parse(R"({"5": 2, "10": 3, "20": 4, "30": 5, "50": 6})");
    const struct {
        int level, castle;
        std::vector<int> owned;
    } cases[] = {
        {1, 1, {}},                 // nothing yet
        {5, 2, {1}},                // ally 2 only once level 5 is cleared
        {6, 2, {1, 2}},             //
        {11, 3, {1, 2, 3}},         // the first two slots hold allies 1 and 2
        {45, 5, {1, 2, 3, 4, 5}},   // 5-5
        {100, 1, {2, 3, 4, 5, 6}},  // no castle upgrade: no ally 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(AlliesOwned(unlocks, c.level, c.castle), c.owned);
    }
}

}  // namespace
