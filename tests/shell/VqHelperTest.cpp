/*
 * Pins down the VqHelper functions for numbers, times, dates, chances and skill sprites, mostly
 * through tables that pair an input with its expected result. The rows sit on both sides of each
 * limit, so a shifted threshold or another way of rounding fails a named case. The clock, the
 * resource root and the sprite sheet cache are shared by the whole process, so the tests that
 * change them also put them back. The chance test seeds the random generator before it counts
 * hits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/SpriteSheet.h"
#include "shell/VqHelper.h"
#include "support/Files.h"

using engine::DateTime;
using quorvel::shell::VqHelper;

// From a million up the columns agree, with at most two decimals: 1,235,000 gives "1.24M". The
// unit is chosen before rounding, so 999,999 becomes "1,000K" and 999,999,999 becomes "1000M",
// without a step up to the next unit. Negative amounts are written in full whatever their size.
TEST(VqHelperFormat, GameMoneyRandomNumberAndNumber) {
    struct Case {
        // A double, because 12,345,678,901 does not fit an int and 1234.5 tests the rounding of a
        // fraction.
        double num;
        // Shortening starts at 50,000: 49,999 is still written in full.
        const char* money;
        // Shortening starts at 10,000 and rounds to whole thousands: 10,499 gives "10K" and 10,500
        // gives "11K".
        const char* random;
        // Nothing is shortened to thousands here; 999,999 keeps all its digits. FormatMoney must
        // match this column too.
        const char* number;
    } cases[] = {
        {0, "0", "0", "0"},
        {999, "999", "999", "999"},
        {9'999, "9,999", "9,999", "9,999"},
        {10'000, "10,000", "10K", "10,000"},
        {10'499, "10,499", "10K", "10,499"},
        {10'500, "10,500", "11K", "10,500"},
        {49'999, "49,999", "50K", "49,999"},
        {50'000, "50K", "50K", "50,000"},
        {123'456, "123K", "123K", "123,456"},
        {999'999, "1,000K", "1,000K", "999,999"},
        {1'000'000, "1M", "1M", "1M"},
        {1'234'567, "1.23M", "1.23M", "1.23M"},
        {1'500'000, "1.5M", "1.5M", "1.5M"},
        {1'235'000, "1.24M", "1.24M", "1.24M"},
        {999'999'999, "1000M", "1000M", "1000M"},
        {2'000'000'000, "2B", "2B", "2B"},
        {12'345'678'901.0, "12.35B", "12.35B", "12.35B"},
        {-75'000, "-75,000", "-75,000", "-75,000"},
        {-2'000'000, "-2,000,000", "-2,000,000", "-2,000,000"},
        {1234.5, "1,235", "1,235", "1,235"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quorvel::shell::VqHelper::FormatGameMoney(c.num), c.money) << c.num;
        EXPECT_EQ(quorvel::shell::VqHelper::FormatRandomNumber(c.num), c.random) << c.num;
        EXPECT_EQ(quorvel::shell::VqHelper::FormatNumber(c.num), c.number) << c.num;
        EXPECT_EQ(quorvel::shell::VqHelper::FormatMoney(c.num), c.number) << c.num;
    }
}

// Below one day both forms agree and leave out leading parts that are zero. From 86,400 seconds
// on, the plain counter drops whole days, while the season form shows them and drops the seconds:
// 90,061 gives "01:01:01" and "01day 01h 01m". Negative input is not split into parts but printed
// as seconds, padded to two digits.
TEST(VqHelperFormat, TimeCounters) {
    struct Case {
        int seconds;
        const char* counter;
        const char* season;
    } cases[] = {
        {-3'600, "-3600", "-3600"},
        {-5, "-05", "-05"},
        {0, "00", "00"},
        {7, "07", "07"},
        {59, "59", "59"},
        {60, "01:00", "01:00"},
        {61, "01:01", "01:01"},
        {3'599, "59:59", "59:59"},
        {3'600, "01:00:00", "01:00:00"},
        {86'399, "23:59:59", "23:59:59"},
        {86'400, "00:00:00", "01day 00h 00m"},
        {90'000, "01:00:00", "01day 01h 00m"},
        {90'061, "01:01:01", "01day 01h 01m"},
        {200'000, "07:33:20", "02day 07h 33m"},
        {8'640'000, "00:00:00", "100day 00h 00m"},
        {INT_MAX, "03:14:07", "24855day 03h 14m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quorvel::shell::VqHelper::ForMatTimeCounter(c.seconds), c.counter) << c.seconds;
        EXPECT_EQ(quorvel::shell::VqHelper::ForMatTimeCounterPVPSeason(c.seconds), c.season) << c.seconds;
    }
}

// Part minutes are cut toward zero on both sides, so -59 gives 0 and -125 gives -2. The word stays
// plural even for 1.
TEST(VqHelperFormat, Minutes) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "0 Minutes"},   {59, "0 Minutes"},    {60, "1 Minutes"},     {125, "2 Minutes"},
        {-59, "0 Minutes"}, {-125, "-2 Minutes"}, {3'600, "60 Minutes"},
    };
    for (const auto& c : cases) EXPECT_EQ(quorvel::shell::VqHelper::FormatMinutes(c.seconds), c.text) << c.seconds;
}

// Freezes the wall clock for a test. The provider is shared by the process, so TearDown resets it
// even after a failed check; otherwise later tests would read the frozen time.
class VqHelperClock : public ::testing::Test {
protected:
    void TearDown() override { engine::WallClock::ResetNowProvider(); }
    static void At(DateTime now) {
        // The lambda holds its own copy of the time, since the parameter is gone once At returns.
        engine::WallClock::SetNowProvider([now] { return now; });
    }
};

// The count works in whole minutes, so it runs from 86,400 down to 60 and does not reach 0 before
// midnight. At 12:34:56 it is 86,400 - 43,200 - 2,040 = 41,160, the same as at 12:34:00.
TEST_F(VqHelperClock, RemainingSecondsToMidnightIgnoreTheCurrentMinutesSeconds) {
    struct Case {
        DateTime now;
        int remain;
    } cases[] = {
        {DateTime(2024, 3, 5, 23, 59, 30), 60},
        {DateTime(2024, 3, 5, 23, 59, 0), 60},
        {DateTime(2024, 3, 5, 0, 0, 0), 86'400},
        {DateTime(2024, 3, 5, 0, 0, 59, 9'999'999), 86'400},
        {DateTime(2024, 3, 5, 12, 34, 56), 86'400 - 12 * 3'600 - 34 * 60},
    };
    for (const auto& c : cases) {
        At(c.now);
        EXPECT_EQ(quorvel::shell::VqHelper::GetRemainSec(), c.remain) << c.now.Format(DateTime::kFormatDateTime);
    }
}

// A number is tried first, and it may have a plus sign and spaces around it. The date forms need
// two-digit months and days and take no AM or PM. An impossible date, a negative number or one
// past the tick range gives the fallback.
TEST(VqHelperParse, ParseDateTimeTakesTicksThenTwoFormsThenTheFallback) {
    // No other row yields this date, so a fallback cannot pass for a parsed value.
    const DateTime fallback(2030, 1, 2, 3, 4, 5);
    struct Case {
        const char* text;
        DateTime want;
    } cases[] = {
        {"03/23/2021 11:11:32", DateTime(2021, 3, 23, 11, 11, 32)},
        {"03/23/2021", DateTime(2021, 3, 23)},
        {"12/31/2025 23:59:59", DateTime(2025, 12, 31, 23, 59, 59)},
        {"638452296000000000", DateTime(2024, 3, 5, 10, 0, 0)},
        {" +638452296000000000 ", DateTime(2024, 3, 5, 10, 0, 0)},
        {"20210323", *DateTime::FromTicks(20'210'323)},  // digits only are always ticks
        {"0", DateTime()},
        {"3/23/2021 11:11:32 AM", fallback},
        {"03/23/2021 11:11:32 AM", fallback},
        {"3/23/2021", fallback},
        {"02/30/2021", fallback},
        {"-1", fallback},
        {"3155378976000000000", fallback},
        {"99999999999999999999", fallback},
        {"", fallback},
        {"soon", fallback},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quorvel::shell::VqHelper::ParseDateTime(c.text, fallback), c.want) << "'" << c.text << "'";
    }
}

// RandomPercent takes a fraction and GetDecision a percentage, so 1 and 100 both mean certain. A
// chance below zero must fail on every draw.
TEST(VqHelperChance, EdgesOfRandomPercentAndGetDecision) {
    engine::Random::Seed(1234);
    int decisionsAtZero = 0, fractionHits = 0, percentHits = 0;
    for (int i = 0; i < 20'000; ++i) {
        EXPECT_TRUE(quorvel::shell::VqHelper::GetDecision(100));
        EXPECT_TRUE(quorvel::shell::VqHelper::RandomPercent(1));
        EXPECT_FALSE(quorvel::shell::VqHelper::GetDecision(-0.001f));
        EXPECT_FALSE(quorvel::shell::VqHelper::RandomPercent(-0.001f));
        decisionsAtZero += quorvel::shell::VqHelper::GetDecision(0);
        fractionHits += quorvel::shell::VqHelper::RandomPercent(0.25f);
        percentHits += quorvel::shell::VqHelper::GetDecision(25);
    }
    EXPECT_LE(decisionsAtZero, 1);  // only a draw of exactly 0 passes
    // A fraction and a percentage of the same chance agree (about 5,000 of 20,000).
    EXPECT_NEAR(fractionHits, 5'000, 400);
    // Such a count has a standard deviation of about 61, the root of 20,000 x 0.25 x 0.75, so a
    // margin of 400 is more than six deviations wide.
    EXPECT_NEAR(percentHits, 5'000, 400);
}

// In C++, casting NaN or a double outside the int range is undefined, so these inputs need fixed
// results: the nearest limit, or 0 for NaN.
TEST(VqHelperChance, GetIntCutsTowardZeroAndClamps) {
    struct Case {
        double v;
        int want;
    } cases[] = {
        {0, 0},
        {1.9, 1},
        {-1.9, -1},
        {2147483646.7, 2147483646},
        {2147483647.0, INT_MAX},
        {2147483648.0, INT_MAX},
        {1e300, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483649.0, INT_MIN},
        {-1e300, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {-std::numeric_limits<double>::infinity(), INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(quorvel::shell::VqHelper::GetInt(c.v), c.want) << c.v;
}

namespace {

TEST(VqHelperSkillImage, PicksTheNamedSpriteOfTheStoredSheetPath) {
    testsupport::TempFolder tmp;
    testsupport::WriteAll(tmp / "UI/Skill/icons.json", R"({"image": "icons.svg", "size": [64, 32], "sprites": [)"
                                                       R"({"name": "fire", "x": 0, "y": 0, "w": 32, "h": 32},)"
                                                       R"({"name": "ice", "x": 32, "y": 0, "w": 32, "h": 32}]})");
    testsupport::WriteAll(tmp / "UI/Skill/icons.svg",
                          R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"></svg>)");
    engine::Resources::SetRoot(tmp.Path());
    // A sheet cached by an earlier test must not answer for the files just written.
    engine::SpriteSheet::ClearCache();
    {
        engine::LogCapture cap;
        EXPECT_FALSE(quorvel::shell::VqHelper::LoadSkillImage("Assets/Resources/UI/Skill/icons.png"));
        EXPECT_TRUE(cap.Lines().empty()) << "a path without '+' touches no resource";
    }
    auto fire = quorvel::shell::VqHelper::LoadSkillImage("Assets/Resources/UI/Skill/icons.png+fire");
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->name, "fire");
    EXPECT_FALSE(quorvel::shell::VqHelper::LoadSkillImage("Assets/Resources/UI/Skill/icons.png+Fire"));  // exact names
    {
        engine::LogCapture cap;
        EXPECT_FALSE(quorvel::shell::VqHelper::LoadSkillImage("Assets/Resources/UI/Skill/none.png+fire"));
    }
    // Root and cache outlive this test; left as they are, they would tie later tests to its
    // temporary folder.
    engine::Resources::SetRoot("");
    engine::SpriteSheet::ClearCache();
}

}  // namespace
