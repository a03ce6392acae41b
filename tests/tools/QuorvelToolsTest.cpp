/*
 * Runs the quorvel-tools program with chosen arguments and standard input, and judges it by its
 * exit code, output and error text. The fixture's Run is the one way in, and it keeps no state, so
 * the tests can run in any order. Several tests also call StringToolbox directly, so the program
 * and the library are held to the same packed form. Exit code 1 stands for input that cannot be
 * unpacked, 2 for wrong arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Random.h"
#include "shell/StringToolbox.h"
#include "support/Process.h"

namespace {

using RunResult = testsupport::ProcessResult;

// quorvel-tools with `args` and `input` on standard input.
class QuorvelTools : public ::testing::Test {
protected:
    static RunResult Run(const std::vector<std::string>& args, const std::string& input) {
        return testsupport::RunProgram("quorvel-tools", args, input);
    }
};

}  // namespace

TEST_F(QuorvelTools, PackOfNothingIsTheEmptyPackedTextAndALineBreak) {
    const RunResult r = Run({"pack"}, "");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "eNoDAAAAAAE=\n");
}

TEST_F(QuorvelTools, PackThenUnpackGivesBackAnyBytes) {
    engine::Random rng(5);
    std::string binary;
    for (int i = 0; i < 70'000; ++i) binary += static_cast<char>(rng.Range(0, 256));
    // The length 6 in the second input keeps its leading zero byte; without it the string would
    // end there and be empty.
    const std::string inputs[] = {
        "hello",
        std::string("\0\r\n\xff\xfe\x00", 6),
        "\xE4\xB8\xAD\xE6\x96\x87 text\n",
        binary,
    };
    for (const std::string& input : inputs) {
        const RunResult packed = Run({"pack"}, input);
        ASSERT_EQ(packed.exitCode, 0) << packed.err;
        ASSERT_FALSE(packed.out.empty());
        EXPECT_EQ(packed.out.back(), '\n');
        EXPECT_EQ(packed.out.find('\n'), packed.out.size() - 1);  // one line
        const RunResult unpacked = Run({"unpack"}, packed.out);
        EXPECT_EQ(unpacked.exitCode, 0) << unpacked.err;
        EXPECT_EQ(unpacked.out, input);
    }
}

TEST_F(QuorvelTools, PackedFormMatchesTheToolbox) {
    const std::string text = "{\"level\":1,\"waves\":[1,2,3]}";
    const RunResult r = Run({"pack"}, text);
    EXPECT_EQ(r.out, quorvel::shell::StringToolbox::Base64ZipEncodeString(text) + "\n");
    const RunResult back = Run({"unpack"}, quorvel::shell::StringToolbox::Base64ZipEncodeString(text));
    EXPECT_EQ(back.out, text);  // no line break needed on input
}

TEST_F(QuorvelTools, UnpackOfBadInputFailsWithAMessage) {
    const std::string packed = quorvel::shell::StringToolbox::Base64ZipEncodeString(std::string(5000, 'q') + "end");
    // Dropping 8 characters or adding 4 in front keeps whole base64 groups of four, so a check of
    // the text's length alone would not notice the damage.
    const std::string inputs[] = {"not packed at all", packed.substr(0, packed.size() / 2),
                                  packed.substr(0, packed.size() - 8) + "\n", "AAAA" + packed};
    for (const std::string& input : inputs) {
        const RunResult r = Run({"unpack"}, input);
        EXPECT_EQ(r.exitCode, 1) << input.substr(0, 20);
        // Nothing may reach standard output before the whole input has proved good, or a caller
        // could take a partial text for the result.
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("quorvel-tools unpack:"), std::string::npos) << r.err;
    }
}

TEST_F(QuorvelTools, UsageErrorsAndHelp) {
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"pack", "extra"}, 2},
        {{"--help"}, 0},
    };
    for (const auto& c : cases) {
        const RunResult r = Run(c.args, "");
        EXPECT_EQ(r.exitCode, c.code) << (c.args.empty() ? "(none)" : c.args[0]);
        // Help that was asked for goes to standard output with code 0; the same usage after a
        // mistake goes to standard error with code 2.
        const std::string& text = c.code == 0 ? r.out : r.err;
        EXPECT_NE(text.find("usage: quorvel-tools"), std::string::npos) << text;
        EXPECT_NE(text.find("unpack"), std::string::npos);
    }
}
