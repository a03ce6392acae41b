// quorvel-tools synth: the committed sound files are exactly the tool's list.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/Process.h"

TEST(SynthTool, CommittedSoundsAreTheToolsSounds) {
    const auto listed = testsupport::RunProgram("quorvel-tools", {"synth", "--list"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    // Sets make the order of the listing and of the directory walk irrelevant, and a name listed
    // twice counts once.
    std::set<std::string> names;
    std::istringstream lines(listed.out);
    for (std::string line; std::getline(lines, line);) names.insert(line);
    // This floor keeps an empty list from passing by matching an empty folder.
    EXPECT_GE(names.size(), 61u);

    const std::filesystem::path audio = std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets/audio";
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(audio)) {
        if (!entry.is_regular_file()) continue;
        // The generic form has forward slashes on every platform, so a file hits/a.wav becomes
        // hits/a below, whatever system runs the test.
        std::string rel = std::filesystem::relative(entry.path(), audio).generic_string();
        ASSERT_TRUE(rel.ends_with(".wav")) << rel;
        files.insert(rel.substr(0, rel.size() - 4));
    }
    EXPECT_EQ(files, names) << "run quorvel-tools synth to bring assets/audio up to date";

    // An unknown option has to be refused as a usage error, not ignored.
    const auto bad = testsupport::RunProgram("quorvel-tools", {"synth", "--loud"});
    EXPECT_EQ(bad.exitCode, 2);
}
