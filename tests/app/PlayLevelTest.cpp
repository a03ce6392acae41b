// quorvel --play-level end to end, with stand-in enemies: a won level writes
// its stage row, a lost one changes no progress, and one seed gives one line.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/App.h"
#include "app/PlayLevel.h"
#include "battle/BattleFixture.h"
#include "data/GameStageDBModel.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"
#include "support/Process.h"

namespace {

// The -1 defaults mean that no row matched, which keeps an unplayed stage apart from a stored row
// with 0 stars.
struct StageRow {
    int stars = -1, dailyPlay = -1;
};

// Reads through the run's own save connection (still open after RunApp).
StageRow ReadStage(int zone, int stage) {
    // Scans the whole table and copies the two fields of the matching row; with no match the -1
    // defaults are returned.
    StageRow row;
    auto* store = quorvel::data::PlayerManager::GetInstance();
    for (const auto& r : store->ds->GetAll<quorvel::data::GameStageDBModel>())
        if (r.zoneID == zone && r.stageID == stage) row = {r.numbStar, r.dailyPlay};
    return row;
}

// Takes a pointer to member, so one helper reads any int column of the first player row, and gives
// -1 when the table is empty.
int ReadPlayer(int quorvel::data::PlayerDataModel::*field) {
    auto* store = quorvel::data::PlayerManager::GetInstance();
    auto rows = store->ds->GetAll<quorvel::data::PlayerDataModel>();
    return rows.empty() ? -1 : rows.front().*field;
}

// Runs the game inside the test process instead of as a child program, so a test can steer the
// fake enemies through their statics, capture the log and query the save afterwards.
class PlayLevelTest : public ::testing::Test {
protected:
    testsupport::TempFolder tmp;

    void SetUp() override {
        battletest::RegisterFakeEnemies();
        battletest::FakeEnemy::lifeTime = 1.5f;
        battletest::FakeEnemy::strikes = false;
    }
    // The statics outlive each test, so they are put back here; otherwise a later test in the same
    // process would inherit this one's enemies.
    void TearDown() override {
        battletest::FakeEnemy::lifeTime = 0;
        battletest::FakeEnemy::strikes = false;
    }

    // Returns the first "Battle over: " line, or an empty string when no battle finished. The exit
    // code is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value, so the log is still collected after a mismatch.
    std::string Play(const std::string& dir, const std::vector<std::string>& extra, int exitCode = 0,
                     std::vector<std::string>* lines = nullptr) {
        engine::LogCapture log;
        std::vector<std::string> args = {"--headless", "--data-dir", dir, "--seed", "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(quorvel::app::RunApp(args), exitCode);
        if (lines) *lines = log.Texts();
        for (const auto& line : log.Texts())
            if (line.rfind("Battle over: ", 0) == 0) return line;
        return "";
    }
};

TEST_F(PlayLevelTest, AWinWritesTheClearedStageAndOneSeedGivesOneLine) {
    // Separate folders give both runs a fresh save, so the seed is tested without progress carried
    // over from the first win.
    const std::string a = (std::filesystem::path(tmp.path()) / "a").string();
    const std::string b = (std::filesystem::path(tmp.path()) / "b").string();
    const std::string line = Play(a, {"--play-level", "1-1", "--auto"});
    ASSERT_EQ(line.rfind("Battle over: Win level 1-1 stars ", 0), 0u) << line;
    const StageRow row = ReadStage(1, 1);
    EXPECT_GE(row.stars, 1);
    EXPECT_EQ(row.dailyPlay, 1);
    EXPECT_EQ(ReadPlayer(&quorvel::data::PlayerDataModel::stageID), 1);
    // The whole line is compared, so stars, castle, coins, kills and time must all agree.
    EXPECT_EQ(Play(b, {"--play-level", "1-1", "--auto"}), line) << "the same seed gives the same battle";
}

TEST_F(PlayLevelTest, ALossChangesNoProgress) {
    // Enemies that last this long and do strike bring the castle down to 0%.
    battletest::FakeEnemy::lifeTime = 1000;
    battletest::FakeEnemy::strikes = true;
    const std::string dir = (std::filesystem::path(tmp.path()) / "lose").string();
    const std::string line = Play(dir, {"--play-level", "10-10", "--mode", "hard"});
    ASSERT_EQ(line.rfind("Battle over: GameOver level 10-10 stars 0 castle 0% ", 0), 0u) << line;
    EXPECT_EQ(ReadStage(10, 10).stars, -1) << "no stage row";
    EXPECT_EQ(ReadPlayer(&quorvel::data::PlayerDataModel::zoneID), 1);
    EXPECT_EQ(ReadPlayer(&quorvel::data::PlayerDataModel::stageID), 0);
}

TEST_F(PlayLevelTest, AWinThatCannotBeSavedKeepsNoneOfItAndFailsTheRun) {
    const std::string dir = (std::filesystem::path(tmp.path()) / "full").string();
    ASSERT_EQ(Play(dir, {"--play-level", "1-1", "--auto"}).rfind("Battle over: Win", 0), 0u);
    // Read after the first win, so the baseline already holds that win's coins and only the second
    // win could change it.
    const int money = ReadPlayer(&quorvel::data::PlayerDataModel::money);
    // From here the profile cannot take the next stage, as a full disk would refuse it.
    quorvel::data::PlayerManager::GetInstance()->ds->_connection->ExecuteScript(
        "CREATE TRIGGER full_disk BEFORE UPDATE ON PlayerDataModel WHEN NEW.stageID <> OLD.stageID "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    std::vector<std::string> lines;
    // The trigger is stored in the database file, so this run on the same folder meets it when
    // stageID would go from 1 to 2; updates that leave stageID alone still pass.
    Play(dir, {"--play-level", "1-2", "--auto"}, 1, &lines);
    auto has = [&](const std::string& prefix) {
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has("The win could not be saved: Update<PlayerDataModel> failed: database or disk is full"));
    EXPECT_TRUE(has("Alert: Your win could not be saved"));
    // Stage row, coins and stageID must all stay as they were, since a partly kept win would leave
    // the save inconsistent.
    EXPECT_EQ(ReadStage(1, 2).stars, -1) << "no stage row";
    EXPECT_EQ(ReadPlayer(&quorvel::data::PlayerDataModel::money), money) << "no coins";
    EXPECT_EQ(ReadPlayer(&quorvel::data::PlayerDataModel::stageID), 1);
}

TEST_F(PlayLevelTest, ABattleThatCannotEndIsStoppedAndFailsTheRun) {
    battletest::FakeEnemy::lifeTime = 1e9f;  // enemies that never fall and never strike
    // The limit is a global, so it is kept here and put back right after the run, before the
    // checks.
    const float bound = quorvel::app::gPlayLevelMaxBattleSeconds;
    quorvel::app::gPlayLevelMaxBattleSeconds = 20;
    std::vector<std::string> lines;
    const std::string dir = (std::filesystem::path(tmp.path()) / "endless").string();
    EXPECT_EQ(Play(dir, {"--play-level", "1-1", "--auto"}, 1, &lines), "");
    quorvel::app::gPlayLevelMaxBattleSeconds = bound;
    bool stopped = false;
    for (const auto& line : lines)
        stopped |= line.rfind("The battle was stopped: level 1-1 did not end within 20 s of battle time", 0) == 0;
    EXPECT_TRUE(stopped);
    EXPECT_EQ(ReadStage(1, 1).stars, -1);
}

TEST_F(PlayLevelTest, BadLevelNamesAreRefused) {
    int zone = 0, stage = 0;
    quorvel::data::LevelMode mode{};
    // Zone 10 and stage 10 are accepted while 0-1 and 1-11 are refused; the other bad names lack a
    // part, add one, or hold letters or a leading space.
    EXPECT_TRUE(quorvel::app::ParseLevelName("10-10", zone, stage));
    EXPECT_EQ(zone, 10);
    for (const char* bad : {"0-1", "1-11", "1", "a-b", "1-", "-1", "1-1-1", " 1-1"})
        EXPECT_FALSE(quorvel::app::ParseLevelName(bad, zone, stage)) << bad;
    EXPECT_TRUE(quorvel::app::ParseLevelMode("hard", mode));
    EXPECT_FALSE(quorvel::app::ParseLevelMode("Hard", mode));
    // 61.25 is exact in binary, so rounding to one decimal is a tie that goes to the even digit,
    // giving 61.2 and not 61.3.
    EXPECT_EQ(quorvel::app::BattleOverLine(true, 1, 2, 3, 95, 120, 14, 61.25f),
              "Battle over: Win level 1-2 stars 3 castle 95% coins 120 kills 14 time 61.2");
}

}  // namespace
