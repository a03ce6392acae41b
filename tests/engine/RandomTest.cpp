/*
 * Checks that the random ranges keep their bounds and repeat for an equal seed, and that a log
 * capture records whole lines with their levels.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Random.h"

using engine::Random;

TEST(Random, IntRangeWithUpperNotAboveLowerGivesLower) {
    Random r(7);
    struct Case {
        int lo, hi;
    } cases[] = {{5, 5}, {5, 4}, {0, -1}, {-3, -10}};
    for (auto c : cases) {
        EXPECT_EQ(r.Range(c.lo, c.hi), c.lo);
        EXPECT_EQ(r.RangeInclusive(c.lo, c.hi), c.lo);
    }
}

TEST(Random, IntRangeExcludesUpperAndCoversAll) {
    Random r(11);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[v];
    }
    // 3000 draws over three values average 1000 each with a spread of about 26, so 800 fails only
    // for a skewed generator.
    for (int n : seen) EXPECT_GT(n, 800);
    for (int i = 0; i < 1000; ++i) {
        int v = r.RangeInclusive(1, 2);
        ASSERT_TRUE(v == 1 || v == 2);
    }
}

TEST(Random, FloatRangeIsClosedAndSeedRepeats) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        float v = a.Range(0.5f, 3.0f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 3.0f);
        // Both generators must draw in step; an extra draw from one would break the match.
        ASSERT_EQ(v, b.Range(0.5f, 3.0f));
    }
    EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

TEST(Log, CaptureSeesExactLinesAndLevels) {
    engine::LogCapture cap;
    engine::Log::Info("hello");
    engine::Log::Error("[DB] broke");
    ASSERT_EQ(cap.Lines().size(), 2u);
    EXPECT_EQ(cap.Lines()[1].level, engine::LogLevel::Error);
    EXPECT_TRUE(cap.Has("hello"));
    EXPECT_TRUE(cap.Contains("broke"));
    // Has compares the whole line; Contains accepts a part.
    EXPECT_FALSE(cap.Has("hell"));
}
