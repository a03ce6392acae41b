// The profile's account popup through the real program: a logged-in player
// keeps this device's game as the account's (every table sent up), or goes
// to the cloud-save choice to load the server's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/Process.h"

using testsupport::RunProgram;
using testsupport::TempFolder;

TEST(AccountPopup, EachChoiceDoesWhatItSays) {
    struct Case {
        const char* name;
        int y;  // the button's row on the canvas
        const char* expected;
    } cases[] = {
        {"keep", 1005, "Alert: This device's game is now the saved game of the account."},
        {"load", 1135, "Scene loaded: SynDataScene"},
    };
    TempFolder tmp;
    const std::string tour = std::string(QUORVEL_SOURCE_DIR) + "/tests/app/home-tour.input";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tour ends on the profile (its quit line left out); then its
        // account button and the choice, which the run waits to see answered.
        const std::string input = (tmp / (std::string(c.name) + ".input")).string();
        {
            std::ifstream in(tour);
            std::ofstream out(input);
            for (std::string line; std::getline(in, line);)
                if (line.find(" quit") == std::string::npos) out << line << "\n";
            out << "960 wait log Popup shown: popupProfile\n960 tap 540 734\n1000 tap 540 " << c.y << "\n"
                << "1002 wait log " << c.expected << "\n1003 quit\n";
        }
        auto r = RunProgram("quorvel", {"--headless", "--input", input, "--frames", "100000", "--data-dir",
                                        (tmp / c.name).string(), "--remote-settings", "never", "--seed", "1"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
    }
}
