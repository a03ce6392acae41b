/*
 * Checks the small text helpers and the command-line walker with fixed inputs. The helpers are
 * plain calls with a result, while ArgumentReader keeps a position and the first error, so its
 * results depend on calling Next before a value is read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/ArgumentReader.h"
#include "engine/Text.h"

namespace {

using namespace engine::text;

TEST(Text, CaseFoldingIsAsciiOnly) {
    EXPECT_TRUE(EndsWithNoCase("Title.SVG", ".svg"));
    EXPECT_TRUE(EndsWithNoCase(".svg", ".SVG"));
    // The suffix is longer than the text, so the answer is no.
    EXPECT_FALSE(EndsWithNoCase("svg", ".svg"));
    EXPECT_FALSE(EndsWithNoCase("title.svgz", ".svg"));
    EXPECT_TRUE(EqualsNoCase("Content-Type", "content-type"));
    EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
    EXPECT_EQ(ToLower("MiXeD 123 \xC3\x89"), "mixed 123 \xC3\x89");  // bytes above ASCII stay
}

TEST(Text, ParseWholeTakesOnlyAWholeNumberInRange) {
    // The whole text must be the number: spaces, a plus sign or a fraction are refused. 2147483648
    // is one above the largest 32-bit int.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"x", std::nullopt},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(ParseWhole<int>(text), want) << text;
    EXPECT_EQ(ParseWhole<uint64_t>("18446744073709551615"), UINT64_MAX);
    // A negative number is refused for an unsigned type, not wrapped round to the maximum.
    EXPECT_EQ(ParseWhole<uint64_t>("-1"), std::nullopt);
}

TEST(ArgumentReader, TheFirstProblemStopsTheWalk) {
    engine::ArgumentReader in({"--n", "5", "--n", "x", "--later"});
    std::vector<int> seen;
    while (in.Next()) {
        if (in.Is("--n")) {
            if (auto n = in.Number<int>(0, 9, "a digit")) seen.push_back(*n);
        } else {
            in.Unknown();
        }
    }
    // The first --n gives 5. The second fails on "x" and Next then ends the loop, so --later is
    // not reached and cannot replace the error.
    EXPECT_EQ(seen, std::vector<int>{5});
    EXPECT_EQ(in.error(), "--n needs a digit, not 'x'");

    engine::ArgumentReader last({"--name"});
    ASSERT_TRUE(last.Next());
    EXPECT_FALSE(last.Text("a name"));
    EXPECT_EQ(last.error(), "--name needs a value");
    // An empty value is present but unusable, so its message differs from the one for a missing
    // value.
    engine::ArgumentReader empty({"--name", ""});
    ASSERT_TRUE(empty.Next());
    EXPECT_FALSE(empty.Text("a name"));
    EXPECT_EQ(empty.error(), "--name needs a name");
}

}  // namespace
