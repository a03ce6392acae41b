// The hero debug panel's readouts.
#include <gtest/gtest.h>

#include "screens/devtools/HeroDebugInfo.h"

using quorvel::screens::HeroDebugInfo;

// Coins add up over evolutions: a hero at level 2 of the second has paid 500 for the first and 20
// in the second, 520 in all. Digits writes 0 as an empty text.
TEST(HeroDebugInfo, DamageAndCoinReadouts) {
    EXPECT_DOUBLE_EQ(HeroDebugInfo::DamagePerSecond(100, 2, 0, 0, true, 1), 250);
    EXPECT_DOUBLE_EQ(HeroDebugInfo::DamagePerSecond(100, 1, 150, 20, true, 3), 100 + 30 + 300);
    EXPECT_DOUBLE_EQ(HeroDebugInfo::DamagePerSecond(10, 1, 0, 0, false, 8), 12.5);
    EXPECT_EQ(HeroDebugInfo::HeroCoins({{100, 20}}, 1, 12), 10700);
    EXPECT_EQ(HeroDebugInfo::HeroCoins({{100, 3}, {10, 40}}, 2, 2), 500 + 20);
    EXPECT_EQ(HeroDebugInfo::SkillCoins(3, 50), 250);
    EXPECT_EQ(HeroDebugInfo::Digits(0), "");
}
