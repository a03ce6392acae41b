// A game killed while it saves a win: a child run plays level 1-2 from the
// command line (stand-in enemies) and is killed at many moments between the
// win's first write and its commit. After each kill the save opens and holds
// the whole state before the win or the whole state after it, never a part.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/App.h"
#include "battle/BattleFixture.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"
#include "engine/sqlite/SqliteConnection.h"
#include "support/Files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What a win changes, read straight from the save file.
struct Progress {
    int64_t stage = -1, money = -1, stageRows = -1, clearedTwo = -1;
    bool operator==(const Progress&) const = default;
};

std::string Describe(const Progress& p) {
    return "stage " + std::to_string(p.stage) + ", money " + std::to_string(p.money) + ", stage rows " +
           std::to_string(p.stageRows) + ", 1-2 cleared " + std::to_string(p.clearedTwo);
}

std::optional<Progress> Read(const fs::path& folder, std::string& problem) {
    try {
        // Opened for writing, as the restart opens it: a write cut short is rolled back here.
        engine::SqliteConnection db(folder / quorvel::data::PlayerManager::DB_NAME);
        if (db.ExecuteScalar("SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check != 'ok'").value_or(1) !=
            0) {
            problem = "the save is damaged";
            return std::nullopt;
        }
        Progress p;
        p.stage = db.ExecuteScalar("SELECT stageID + zoneID * 10 - 10 FROM PlayerDataModel").value_or(-1);
        p.money = db.ExecuteScalar("SELECT money FROM PlayerDataModel").value_or(-1);
        p.stageRows = db.ExecuteScalar("SELECT COUNT(*) FROM GameStageDBModel").value_or(-1);
        p.clearedTwo =
            db.ExecuteScalar("SELECT COUNT(*) FROM GameStageDBModel WHERE zoneID = 1 AND stageID = 2 AND numbStar > 0")
                .value_or(-1);
        return p;
    } catch (const std::exception& e) {
        problem = e.what();
        return std::nullopt;
    }
}

class WinSaveKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        battletest::RegisterFakeEnemies();
        battletest::FakeEnemy::lifeTime = 1.5f;
        battletest::FakeEnemy::strikes = false;
    }
    void TearDown() override { battletest::FakeEnemy::lifeTime = 0; }

    // A run of the game in a child process, on `folder`. The child writes 'b'
    // to the pipe when the win's unit of writes begins and 'c' once it
    // committed. With `killAfter`, the child is killed that long after 'b'.
    // Returns the time from 'b' to 'c' (or to the kill).
    struct Run {
        bool began = false, committed = false, killed = false;
        int exitCode = -1;
        Clock::duration unit{};
    };
    static Run Play(const fs::path& folder, const std::string& level,
                    std::optional<std::chrono::microseconds> killAfter = std::nullopt) {
        int fds[2];
        if (pipe(fds) != 0) return {};
        const pid_t child = fork();
        if (child < 0) return {};
        if (child == 0) {
            close(fds[0]);
            engine::Log::AddSink([fd = fds[1]](engine::LogLevel, const std::string& line) {
                if (line == "[DB] a unit of writes begins") (void)!write(fd, "b", 1);
                if (line == "[DB] a unit of writes committed") (void)!write(fd, "c", 1);
            });
            engine::Log::SetConsoleEnabled(false);
            _exit(quorvel::app::RunApp(
                {"--headless", "--data-dir", folder.string(), "--seed", "1", "--play-level", level, "--auto"}));
        }
        close(fds[1]);
        Run run;
        Clock::time_point began{};
        char mark = 0;
        while (read(fds[0], &mark, 1) == 1) {
            if (mark == 'b' && !run.began) {
                run.began = true;
                began = Clock::now();
                if (killAfter) {
                    std::this_thread::sleep_for(*killAfter);
                    run.killed = kill(child, SIGKILL) == 0;
                    run.unit = Clock::now() - began;
                    break;
                }
            } else if (mark == 'c' && run.began && !run.committed) {
                run.committed = true;
                run.unit = Clock::now() - began;
            }
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    testsupport::TempFolder tmp;
};

TEST_F(WinSaveKillTest, AKillDuringTheWinsSaveLeavesTheWholeBeforeOrTheWholeAfter) {
    // The save before the win: level 1-1 won.
    const fs::path start = tmp / "start";
    const Run first = Play(start, "1-1");
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_TRUE(first.committed) << "the win of 1-1 is saved as one unit";
    std::string problem;
    const auto before = Read(start, problem);
    ASSERT_TRUE(before) << problem;
    ASSERT_EQ(before->stage, 1);

    // The same win of 1-2, not killed: the state after.
    const fs::path whole = tmp / "whole";
    fs::copy(start, whole, fs::copy_options::recursive);
    const Run reference = Play(whole, "1-2");
    ASSERT_EQ(reference.exitCode, 0);
    ASSERT_TRUE(reference.committed);
    const auto after = Read(whole, problem);
    ASSERT_TRUE(after) << problem;
    ASSERT_EQ(after->stage, 2);
    ASSERT_EQ(after->clearedTwo, 1);
    ASSERT_NE(after->money, before->money);

    // Kills spread over the unit's whole length (as the reference took it) and a little past it.
    const auto span = std::max<Clock::duration>(reference.unit, std::chrono::milliseconds(5));
    constexpr int kKills = 10;
    int killedBefore = 0, killedAfter = 0;
    for (int k = 0; k < kKills; ++k) {
        const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(span * k / (kKills - 4));
        SCOPED_TRACE("killed " + std::to_string(delay.count()) + " us into the win's save");
        const fs::path dir = tmp / ("kill" + std::to_string(k));
        fs::copy(start, dir, fs::copy_options::recursive);
        const Run run = Play(dir, "1-2", delay);
        ASSERT_TRUE(run.began);
        const auto now = Read(dir, problem);
        ASSERT_TRUE(now) << problem;
        if (*now == *before) {
            ++killedBefore;
        } else {
            EXPECT_EQ(*now, *after) << "a part of the win: " << Describe(*now) << "; before: " << Describe(*before)
                                    << "; after: " << Describe(*after);
            ++killedAfter;
        }
        // The restart opens that save as it is: nothing is put aside as damaged.
        EXPECT_FALSE(fs::exists(dir / (std::string(quorvel::data::PlayerManager::DB_NAME) + ".bad")));
    }
    EXPECT_GT(killedBefore, 0) << "no kill landed inside the win's save";
}

}  // namespace
