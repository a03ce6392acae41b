// The home hub driven by the committed tour input: the tabs, the line-up's
// lists, the settings popup and the back key, the profile.
#include <gtest/gtest.h>

#include "support/Process.h"

using testsupport::RunProgram;
using testsupport::TempFolder;

TEST(HomeTour, TheInputFileWalksThroughTheHub) {
    TempFolder tmp;
    const std::string input = std::string(QUORVEL_SOURCE_DIR) + "/tests/app/home-tour.input";
    auto r = RunProgram("quorvel", {"--headless", "--input", input, "--frames", "940", "--data-dir",
                                    (tmp / "data").string(), "--remote-settings", "never", "--seed", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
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
