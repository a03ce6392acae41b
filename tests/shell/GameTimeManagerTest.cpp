// The game clock: when "now" moves, and how stored dates read.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ServiceSlot.h"
#include "shell/GameTimeManager.h"
#include "shell/ShellServices.h"

using engine::DateTime;
using engine::WallClock;
using quorvel::shell::GameTimeManager;

namespace {

class GameTimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The provider reads the member at each call, so a test moves the device's time by
        // assigning deviceNow. It has to be in place before GetInstance creates the clock, which
        // takes its first time from it.
        WallClock::SetNowProvider([this] { return deviceNow; });
    }
    void TearDown() override {
        // The provider holds a pointer to this fixture and must be gone before the fixture is.
        // Clearing the slots also drops the savePlayerData hook, which points into a test's local
        // variable.
        WallClock::ResetNowProvider();
        engine::ServiceSlots::ClearAll();
    }
    DateTime deviceNow{2025, 12, 31, 23, 50, 0};
    engine::Engine engine;
};

TEST_F(GameTimeManagerTest, StoredDatesReadInTheirThreeFormsElseNow) {
    quorvel::shell::GameTimeManager* clock = quorvel::shell::GameTimeManager::GetInstance();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(quorvel::shell::GameTimeManager::GetInstance(), clock);
    // An unreadable text yields the clock's own time, so it is noted here as the expected answer
    // of the last two cases.
    const int64_t now = clock->_timeNow.Ticks();
    struct Case {
        std::string text;
        int64_t ticks;
        std::string line;
    } cases[] = {
        {"638452296000000000", 638452296000000000, "CheckPoint==>ParseDateTime:638452296000000000 (long) ==>Success"},
        {"12/31/2025 23:59:59", DateTime(2025, 12, 31, 23, 59, 59).Ticks(),
         "CheckPoint==>ParseDateTime:12/31/2025 23:59:59 [MM/dd/yyyy HH:mm:ss]==>Success"},
        {"12/31/2025 11:59:59 AM", DateTime(2025, 12, 31, 11, 59, 59).Ticks(),
         "CheckPoint==>ParseDateTime:12/31/2025 11:59:59 AM [MM/dd/yyyy HH:mm:ss tt]==>Success"},
        {"12/31/2025", now, "CheckPoint==>ParseDateTime:12/31/2025 (long)==>Error"},
        {"", now, "CheckPoint==>ParseDateTime: (long)==>Error"},
    };
    for (auto& c : cases) {
        engine::LogCapture cap;
        DateTime out;
        // The result is given twice, as the returned ticks and in out. Both must hold even on
        // failure, where out receives the current time and not an empty date.
        EXPECT_EQ(clock->ParseDateTime(c.text, out), c.ticks) << c.text;
        EXPECT_EQ(out.Ticks(), c.ticks) << c.text;
        EXPECT_TRUE(cap.Has(c.line)) << c.text;
        // Step traces: a format that does not match is no error of the game.
        for (const auto& line : cap.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Debug) << line.text;
    }
}

TEST_F(GameTimeManagerTest, NowStandsStillUntilFocusReturns) {
    quorvel::shell::GameTimeManager* clock = quorvel::shell::GameTimeManager::GetInstance();
    const DateTime at2350 = deviceNow;
    EXPECT_EQ(clock->_timeNow, at2350);
    deviceNow = DateTime(2026, 1, 1, 0, 10, 0);
    // Frames alone do not move the clock while its second tick has not been started; the test
    // below starts it.
    engine.RunFrames(120);
    EXPECT_EQ(clock->_timeNow, at2350);  // the app stayed in front past midnight
    engine::LogCapture cap;
    engine.SendApplicationFocus(false);
    EXPECT_EQ(clock->_timeNow, at2350);
    // Gaining focus takes the device's time over; losing it, just above, changes nothing.
    engine.SendApplicationFocus(true);
    EXPECT_EQ(clock->_timeNow, deviceNow);
    EXPECT_EQ(cap.Lines().size(), 2u);  // one line per focus change
    // The clock's object lives in a persistent scene, so it is meant to outlast a change of scene.
    EXPECT_TRUE(clock->gameObject()->scene()->persistent());
}

TEST_F(GameTimeManagerTest, SecondTickStartsOnceAndSavesEverySecond) {
    quorvel::shell::GameTimeManager* clock = quorvel::shell::GameTimeManager::GetInstance();
    int saves = 0;
    quorvel::shell::ShellServices::Get().savePlayerData = [&] { ++saves; };
    const DateTime start = clock->_timeNow;
    // The first call saves at once and starts the tick. The second must start no other, or each
    // second would save twice.
    clock->GetCurrentServerTime();
    clock->GetCurrentServerTime();
    EXPECT_EQ(saves, 1);
    engine.RunFrames(60 * 3);  // three seconds of real time on the fixed step
    // 180 frames of 1/60 s are three seconds: three saves on top of the first make 4.
    EXPECT_EQ(saves, 4);
    // Each tick adds one second to the clock by itself, as deviceNow has not moved. The save made
    // at the start adds none.
    EXPECT_EQ(clock->_timeNow, start.AddSeconds(3));
}

}  // namespace
