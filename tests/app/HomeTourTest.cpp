// The home hub driven by the committed tour input: the tabs (shut until their
// stage), the line-up's lists, the settings popup and the back key, the profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Process.h"

using testsupport::RunProgram;
using testsupport::TempFolder;

TEST(HomeTour, TheInputFileWalksThroughTheHub) {
    TempFolder tmp;
    const std::string input = std::string(QUORVEL_SOURCE_DIR) + "/tests/app/home-tour.input";
    const std::vector<std::string> tour = {
        "--headless",        "--input", input,    "--frames", "100000", "--data-dir", (tmp / "data").string(),
        "--remote-settings", "never",   "--seed", "1"};
    // A new player's castle tab opens once the first stage is cleared.
    auto fresh = RunProgram("quorvel", tour);
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_NE(fresh.err.find("Alert: Unlocks at stage 1-1"), std::string::npos) << fresh.err;
    EXPECT_EQ(fresh.err.find(" CP: "), std::string::npos) << "the line-up stays shut";
    auto played = RunProgram("quorvel", {"--headless", "--data-dir", (tmp / "data").string(), "--remote-settings",
                                         "never", "--seed", "1", "--play-level", "1-1", "--auto"});
    ASSERT_EQ(played.exitCode, 0) << played.err;

    auto r = RunProgram("quorvel", tour);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("Alert: Unlocks at stage"), std::string::npos) << r.err;
    const size_t home = r.err.find("Scene loaded: Home_scene_2");
    ASSERT_NE(home, std::string::npos) << r.err;
    // The castle tab lists the main hero with its combat power.
    const size_t lineup = r.err.find(" CP: ", home);
    const size_t settings = r.err.find("Popup shown: PopupSetting", home);
    const size_t closed = r.err.find("Popup closed: PopupSetting", home);
    const size_t profile = r.err.find("Popup shown: popupProfile", home);
    ASSERT_NE(lineup, std::string::npos) << r.err;
    ASSERT_NE(settings, std::string::npos) << r.err;
    ASSERT_NE(closed, std::string::npos) << r.err;
    ASSERT_NE(profile, std::string::npos) << r.err;
    EXPECT_LT(lineup, settings);
    EXPECT_LT(settings, closed);
    EXPECT_LT(closed, profile);
}
