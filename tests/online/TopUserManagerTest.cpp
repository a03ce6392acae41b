// Personal bests and the rank lines of the lose and boss-hunter win popups.
#include <gtest/gtest.h>

#include <cmath>

#include "data/PlayerManager.h"
#include "engine/DataFolder.h"
#include "engine/Preferences.h"
#include "online/TopUserManager.h"
#include "shell/Lang.h"
#include "support/Files.h"

using quorvel::online::TopUserManager;
using namespace quorvel::data;

// The percent is 100 minus three parts: r, ten times played over spawn; p, from level and zone, at
// most 95; and m, five per mode. The first row gives 100 - 4 - 4 - 5 = 87. The third gives 100 - 1
// - 95 - 10 = -6, which shows as 1.
TEST(TopUserManager, LoseRankTable) {
    struct Case {
        int level, zone, mode;
        float spawn, played;
        int alive;
        float percent;
        const char* key;
    } cases[] = {
        {3, 1, 1, 100, 40, 0, 87, "lose_rank_1"},     // r 4, p 4, m 5
        {3, 1, 1, 100, 150, 10, 76, "lose_rank_5"},   // r 15, band 15 + 15 - 10 = 20
        {5, 10, 2, 100, 10, 0, 1, "lose_rank_1"},     // p 102 caps to 95, m 10: below 0 shows 1
        {1, 2, 0, 100, 60, 0, 74, "lose_rank_2"},     // r 6, p 20
        {1, 1, 0, 100, 85, 0, 89.5f, "lose_rank_3"},  // r 8.5, p 2
        {1, 1, 0, 100, 100, 0, 88, "lose_rank_4"},    // r 10, not past the spawn time
        {1, 1, 0, 100, 110, 8, 87, "lose_rank_5"},    // r 11, band 11 + 15 - 8 = 18
    };
    for (const auto& c : cases) {
        // The key follows r up to the spawn time: 4 gives lose_rank_1, 6 gives 2, 8.5 gives 3 and
        // exactly 10 gives 4. Past the spawn time the band r + 15 - alive decides instead, and
        // both 18 and 20 land on lose_rank_5.
        auto r = TopUserManager::LoseRankFor(c.level, c.zone, c.mode, c.spawn, c.played, c.alive);
        EXPECT_NEAR(r.percent, c.percent, 1e-3) << c.level << "/" << c.zone;
        EXPECT_EQ(r.key, c.key) << c.level << "/" << c.zone;
    }
    // A level without spawn time does not divide by zero.
    auto r = TopUserManager::LoseRankFor(1, 1, 0, 0, 5, 0);
    EXPECT_TRUE(std::isfinite(r.percent));
}

TEST(TopUserManager, WinBossRankTable) {
    // The draw is passed in as a callable, so a fixed 2 keeps the table repeatable.
    auto never = [] { return 2; };
    struct Case {
        int boss, level;
        float score;
        const char* key;
    } cases[] = {
        {24, 8, 99.99f, "win_rank_6"}, {21, 3, 20, "win_rank_1"}, {22, 9, 82, "win_rank_5"},
        {29, 5, 55, "win_rank_2"},     {23, 9, 92, "win_rank_6"}, {99, 13, 99.99f, "win_rank_6"},
    };
    for (const auto& c : cases) {
        auto r = TopUserManager::WinBossRankFor(c.boss, c.level, never);
        EXPECT_FLOAT_EQ(r.score, c.score) << c.boss;
        EXPECT_EQ(r.key, c.key) << c.boss;
    }
    // Boss 22 at level 9 gave win_rank_5 in the table, so only the changed draw can move it to
    // win_rank_6.
    EXPECT_EQ(TopUserManager::WinBossRankFor(22, 9, [] { return 7; }).key, "win_rank_6") << "an odd draw";
}

TEST(TopUserManager, RankLinesFormatTheirTextsSafely) {
    testsupport::TempFolder tmp;
    engine::Preferences::Shared().Open(tmp.Path());
    quorvel::shell::GameSession::Current().ResetAll();
    quorvel::shell::Lang::GetInstance()->setLanguage("English");
    const std::string line = TopUserManager::GetInstance()->CheckTopOnWinBoss(24, 8);
    EXPECT_NE(line.find("99.99%"), std::string::npos) << line;
    // A brace left in the line would mean that a placeholder of the language text was not filled.
    EXPECT_EQ(line.find('{'), std::string::npos) << line;
    // A whole score prints without decimals, 20% and not 20.00%, while 99.99 keeps both of its
    // digits.
    EXPECT_EQ(TopUserManager::GetInstance()->CheckTopOnWinBoss(21, 3).find("<color=\"#00FFD4\">20%</color>") !=
                  std::string::npos,
              true);
}

TEST(TopUserManager, BestsMoveOnlyWhileLoggedIn) {
    testsupport::TempFolder tmp;
    engine::Preferences::Shared().Open(tmp.Path());
    engine::Preferences::Shared().DeleteAll();
    // The best is stored as text, and has to be in place before the manager is asked for it: the
    // first check reads it back as the number 1200.
    engine::Preferences::Shared().SetString("topCombatPower", "1200");
    quorvel::shell::GameSession::Current().ResetAll();
    TopUserManager* top = TopUserManager::GetInstance();
    EXPECT_EQ(top->topCombatPower, 1200);
    top->CheckTopCP(5000);  // no store, so not logged in
    // The refused call leaves neither 5000 nor the loaded 1200 in memory, but the stored text
    // stays as it was.
    EXPECT_EQ(top->topCombatPower, 0);
    EXPECT_EQ(engine::Preferences::Shared().GetString("topCombatPower"), "1200");
    quorvel::shell::GameSession::Current().ResetAll();
}
