// The end popups through the real program (quorvel --play-level, stand-in
// enemies): "x2 Coins" pays only when its ad pays, the interstitials follow
// the first qualifying win and every fifth after it and every loss, and a
// first clear shows the ally it unlocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "battle/BattleFixture.h"
#include "data/AllyHeroesDBModel.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"
#include "support/Process.h"

namespace {

struct RunLog {
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    int frames = -1;  // "Quorvel stopped after N frames"

    size_t Count(const std::string& text) const {
        size_t n = 0;
        for (const auto& l : lines) n += l == text;
        return n;
    }
    std::string Starting(const std::string& prefix) const {
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) return l;
        return "";
    }
};

// Reads through the run's own save connection (still open after RunApp).
int Money() {
    auto rows = quorvel::data::PlayerManager::GetInstance()->ds->GetAll<quorvel::data::PlayerDataModel>();
    return rows.empty() ? -1 : rows.front().money;
}

bool HasAlly(int charID) {
    for (const auto& r : quorvel::data::PlayerManager::GetInstance()->ds->GetAll<quorvel::data::AllyHeroesDBModel>())
        if (r.charID == charID) return true;
    return false;
}

class EndPopupAdsTest : public ::testing::Test {
protected:
    testsupport::TempFolder tmp;

    void SetUp() override {
        battletest::RegisterFakeEnemies();
        battletest::FakeEnemy::lifeTime = 1.5f;
        battletest::FakeEnemy::strikes = false;
    }
    void TearDown() override {
        battletest::FakeEnemy::lifeTime = 0;
        battletest::FakeEnemy::strikes = false;
    }

    std::string Dir(const std::string& name) const { return (std::filesystem::path(tmp.path()) / name).string(); }

    RunLog Play(const std::string& dir, const std::vector<std::string>& extra) {
        engine::LogCapture log;
        std::vector<std::string> args = {"--headless", "--data-dir", dir, "--seed", "1", "--auto"};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(quorvel::app::RunApp(args), 0);
        RunLog run;
        run.lines = log.Texts();
        for (const auto& l : log.Lines())
            if (l.level == engine::LogLevel::Error) run.errors.push_back(l.text);
        const std::string stopped = run.Starting("Quorvel stopped after ");
        if (!stopped.empty()) run.frames = std::stoi(stopped.substr(std::string("Quorvel stopped after ").size()));
        return run;
    }
};

// The footer's "x2 Coins" button on the win popup (canvas of 1080 x 1920).
constexpr int kX2X = 541, kX2Y = 1534;

TEST_F(EndPopupAdsTest, XTwoCoinsPaysOnlyWhenItsAdPays) {
    // One battle to learn what it pays; the same seed then gives the same
    // battle, with a tap on the button once the win popup is up (the popup
    // opens within half a second of the battle's end) and time for the ad.
    const RunLog plain = Play(Dir("plain"), {"--play-level", "1-1", "--ads", "fill"});
    ASSERT_GT(plain.frames, 0);
    const int paid = Money();
    struct Case {
        const char* ads;
        bool doubles;
    } cases[] = {{"fill", true}, {"early", false}, {"fail", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ads);
        const std::string dir = Dir(std::string("x2-") + c.ads);
        const std::string input = dir + ".input";
        std::ofstream(input) << "0 wait 36000 log Battle over: Win level 1-1\n100 tap " << kX2X << " " << kX2Y
                             << "\n490 quit\n";
        const RunLog run = Play(dir, {"--play-level", "1-1", "--ads", c.ads, "--input", input, "--frames", "100000"});
        const std::string line = run.Starting("x2 Coins: +");
        if (!c.doubles) {
            EXPECT_EQ(line, "");
            EXPECT_EQ(Money(), paid) << "an ad that does not pay adds nothing";
            continue;
        }
        ASSERT_NE(line, "");
        const int extra = std::stoi(line.substr(std::string("x2 Coins: +").size()));
        EXPECT_GT(extra, 0);
        EXPECT_EQ(Money(), paid + extra);
        EXPECT_EQ(run.Count("Popup shown: popupAddMoney"), 1u) << "the host says what came in";
    }
}

TEST_F(EndPopupAdsTest, InterstitialsFollowTheFirstQualifyingWinEveryFifthAndEveryLoss) {
    const std::string dir = Dir("inter");
    const std::string shown = "Interstitial Ad full screen content closed.";
    // A first win in zone 2 takes the player to stage 11; before it no win qualifies.
    EXPECT_EQ(Play(dir, {"--play-level", "2-1", "--ads", "fill"}).Count(shown), 0u);
    std::vector<size_t> ads;
    for (int i = 0; i < 6; ++i) ads.push_back(Play(dir, {"--play-level", "2-1", "--ads", "fill"}).Count(shown));
    EXPECT_EQ(ads, (std::vector<size_t>{1, 0, 0, 0, 0, 1}));
    battletest::FakeEnemy::lifeTime = 1000;
    battletest::FakeEnemy::strikes = true;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Play(dir, {"--play-level", "2-2", "--ads", "fill"}).Count(shown), 1u);
}

TEST_F(EndPopupAdsTest, AFirstClearShowsTheAllyItUnlocksAndALaterOneDoesNot) {
    const std::string dir = Dir("ally");
    const RunLog first = Play(dir, {"--play-level", "1-5"});
    EXPECT_EQ(first.Count("Ally unlocked: Monk (2)"), 1u);
    EXPECT_TRUE(HasAlly(2));
    const RunLog again = Play(dir, {"--play-level", "1-5"});
    EXPECT_EQ(again.Starting("Ally unlocked: "), "");
    EXPECT_EQ(first.errors, std::vector<std::string>{});
}

}  // namespace
