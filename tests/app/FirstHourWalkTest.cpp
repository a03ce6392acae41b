// A new player's first minutes, driven by the committed input files: every
// tap answers (a stand-in, or what opens a locked thing), the back key closes
// what lies on top and only the hub asks to quit, and an alert stops the
// battle until it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Process.h"
#include "support/SaveQuery.h"

using testsupport::QueryInt;
using testsupport::RunProgram;
using testsupport::TempFolder;

namespace {

std::string Input(const char* name) { return std::string(QUORVEL_SOURCE_DIR) + "/tests/app/" + name; }

// Each line in `steps` appears in the log after the one before it.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& steps) {
    size_t at = log.find("Scene loaded: Home_scene_2");
    if (at == std::string::npos) at = 0;
    for (const std::string& step : steps) {
        const size_t next = log.find(step, at);
        ASSERT_NE(next, std::string::npos) << "missing, or out of order: " << step << "\n" << log.substr(at, 4000);
        at = next + step.size();
    }
}

TEST(FirstHourWalk, EveryTapAnswersAndTheBackKeyClosesTheTopmostFirst) {
    TempFolder tmp;
    auto r =
        RunProgram("quorvel", {"--headless", "--seed", "1", "--input", Input("first-hour-answers.input"), "--frames",
                               "2300", "--data-dir", (tmp / "data").string(), "--remote-settings", "never"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectInOrder(r.err, {
                             // the hub's stars and quests answer; back closes them
                             "Popup shown: PopupStarBonus",
                             "Back key",
                             "Popup closed: PopupStarBonus",
                             "Popup shown: QuestPanel",
                             "Back key",
                             "Popup closed: QuestPanel",
                             // locked things say what opens them
                             "Screen opened: WorldMap",
                             "Alert: Clear stage 1-10 to open this zone.",
                             "Popup closed: popupAlert",
                             "Popup shown: ZonePopup",
                             "Alert: Clear stage 1-1 to unlock this stage.",
                             "Popup closed: popupAlert",
                             // back: the zone map, then the world map, not the quit popup
                             "Back key",
                             "Popup closed: ZonePopup",
                             "Back key",
                             "Screen closed: WorldMap",
                             "Screen opened: OldLevelList",
                             "Alert: Collect 15 stars in this zone to open this chest. You have 0.",
                             "Popup closed: popupAlert",
                             "Back key",
                             "Screen closed: OldLevelList",
                             // a new save's castle tab says when it opens; back closes
                             // the alert
                             "Alert: Unlocks at stage 1-1",
                             "Back key",
                             "Popup closed: popupAlert",
                             // only the hub itself asks to quit
                             "Back key",
                             "Popup shown: popupQuitGame",
                             "Back key",
                             "Popup closed: popupQuitGame",
                         });
    const std::string before = r.err.substr(0, r.err.find("Alert: Unlocks at stage 1-1"));
    EXPECT_EQ(before.find("Popup shown: popupQuitGame"), std::string::npos)
        << "no back press before the hub's own asked to quit";
}

TEST(FirstHourWalk, AnAlertInBattleStopsItUntilItCloses) {
    TempFolder tmp;
    auto r = RunProgram("quorvel", {"--headless", "--seed", "1", "--play-level", "1-1", "--auto", "--input",
                                    Input("battle-alert.input"), "--frames", "1100", "--data-dir",
                                    (tmp / "data").string(), "--remote-settings", "never"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectInOrder(r.err, {"Scene loaded: GamePlayScene", "Alert: Unlocks at stage", "Battle paused under a popup",
                          "Popup closed: popupAlert", "Battle goes on"});
}

TEST(FirstHourWalk, AfterTheFirstStageTheCastleIsUpgradedFromTheHub) {
    TempFolder tmp;
    const std::string data = (tmp / "data").string();
    auto battle = RunProgram("quorvel", {"--headless", "--seed", "1", "--play-level", "1-1", "--auto", "--data-dir",
                                         data, "--remote-settings", "never"});
    ASSERT_EQ(battle.exitCode, 0) << battle.err;
    ASSERT_NE(battle.err.find("Battle over: Win level 1-1"), std::string::npos) << battle.err;
    const std::string db = data + "/gamedata2.sqlite";
    ASSERT_EQ(QueryInt(db, "SELECT level FROM CastleDBModel"), 1);

    auto r = RunProgram("quorvel", {"--headless", "--seed", "1", "--input", Input("castle-upgrade.input"), "--frames",
                                    "980", "--data-dir", data, "--remote-settings", "never"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectInOrder(r.err, {"Screen opened: CastleScreen", "Castle upgraded to level 2", "Back key",
                          "Screen closed: CastleScreen", "Back key", "Popup shown: popupQuitGame"});
    EXPECT_EQ(r.err.find("Unlocks at stage"), std::string::npos) << "the tab opens once 1-1 is cleared";
    EXPECT_EQ(QueryInt(db, "SELECT level FROM CastleDBModel"), 2);
}

}  // namespace
