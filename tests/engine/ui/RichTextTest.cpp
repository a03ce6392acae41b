/*
 * Checks how rich-text markup becomes styled spans, how it is stripped to bare text and how colour
 * values are read. A table pairs each input with the spans it should give, and one parameterised
 * test parses every row from the same white, size 32, non-bold base style and compares the result
 * span by span. Separate tests cover a bold base style, stripping and colour values.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/ui/RichText.h"

using engine::Color;
using engine::ui::ParseRichText;
using engine::ui::RichSpan;
using engine::ui::RichStyle;

namespace {

// The size and bold defaults match the base style that ParsesIntoSpans passes in, so a row spells
// out only what its tags change. Alter the two together.
struct Want {
    std::string text;
    std::string color;  // #RRGGBBAA
    float size = 32;
    bool bold = false;
    bool sup = false;
    int sprite = -1;
};

struct Case {
    const char* name;
    const char* input;
    std::vector<Want> want;
    bool rich = true;
};

const char* W = "#FFFFFFFF";

// Want is filled by position, so a row that sets sprite must also write size, bold and sup. In the
// nested colours row the inner closing tag brings back the enclosing red for "c", not the white
// base.
const Case kCases[] = {
    {"plain", "Victory", {{"Victory", W}}},
    {"named colour then plain", "<color=red>Hot</color> dog", {{"Hot", "#FF0000FF"}, {" dog", W}}},
    {"quoted name", "<color=\"orange\">x</color>", {{"x", "#FFA500FF"}}},
    {"name in any case", "<color=YELLOW>x</color>", {{"x", "#FFFF00FF"}}},
    {"green", "<color=green>+5</color>", {{"+5", "#008000FF"}}},
    {"hex rgb", "<color=#87BD2E>a</color>", {{"a", "#87BD2EFF"}}},
    {"hex rgba, quoted", "<color=\"#00FFD480\">a</color>", {{"a", "#00FFD480"}}},
    {"size and back", "<size=40>Big</size>small", {{"Big", W, 40}, {"small", W}}},
    {"bold", "a<b>B</b>c", {{"a", W}, {"B", W, 32, true}, {"c", W}}},
    {"sprite inline", "Gold <sprite=1> x3", {{"Gold ", W}, {"", W, 32, false, false, 1}, {" x3", W}}},
    {"sprite index form", "<sprite index=4>", {{"", W, 32, false, false, 4}}},
    {"nested colours",
     "<color=red>a<color=green>b</color>c</color>",
     {{"a", "#FF0000FF"}, {"b", "#008000FF"}, {"c", "#FF0000FF"}}},
    {"styles combine", "<b><color=#FFA800><size=90>9</size></color></b>", {{"9", "#FFA800FF", 90, true}}},
    {"superscript", "x<sup>2</sup>", {{"x", W}, {"2", W, 32, false, true}}},
    {"unknown tag stays", "<foo>x</foo>", {{"<foo>x</foo>", W}}},
    {"bad colour stays", "<color=nope>x", {{"<color=nope>x", W}}},
    {"short hex stays", "<color=#FFF>x", {{"<color=#FFF>x", W}}},
    {"lone angle brackets", "a < b > c", {{"a < b > c", W}}},
    {"unclosed tag text", "<color=red", {{"<color=red", W}}},
    {"closing with nothing open is dropped", "a</color>b</b>", {{"ab", W}}},
    {"unclosed colour runs to the end", "<color=red>a b", {{"a b", "#FF0000FF"}}},
    {"italic accepted", "<i>x</i>", {{"x", W}}},
    {"newline kept", "a\n<color=red>b</color>", {{"a\n", W}, {"b", "#FF0000FF"}}},
    {"not rich", "<b>x</b>", {{"<b>x</b>", W}}, false},
    {"empty", "", {}},
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, ParsesIntoSpans) {
    const Case& c = GetParam();
    std::vector<RichSpan> got = ParseRichText(c.input, RichStyle{Color::White(), 32, false}, c.rich);
    // A count mismatch ends the test here, so the loop below cannot index past the end of c.want.
    ASSERT_EQ(got.size(), c.want.size()) << c.input;
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].text, c.want[i].text);
        EXPECT_EQ(got[i].color.ToHex(), c.want[i].color);
        EXPECT_FLOAT_EQ(got[i].size, c.want[i].size);
        EXPECT_EQ(got[i].bold, c.want[i].bold);
        EXPECT_EQ(got[i].sup, c.want[i].sup);
        EXPECT_EQ(got[i].sprite, c.want[i].sprite);
    }
}

// GoogleTest needs unique names made of letters, digits and underscores, so "hex rgba, quoted"
// becomes "hex_rgba__quoted". Two cases whose names differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Tags, RichTextCases, ::testing::ValuesIn(kCases), [](const auto& p) {
    std::string n = p.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// With a bold base the tags change nothing, so the three pieces share one style and must merge
// into a single span.
TEST(RichText, BoldBaseStyleStaysBoldAfterClosingTag) {
    auto spans = ParseRichText("a<b>b</b>c", RichStyle{Color::White(), 20, true});
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_TRUE(spans[0].bold);
    EXPECT_EQ(spans[0].text, "abc");
}

TEST(RichText, StripKeepsOnlyText) {
    EXPECT_EQ(engine::ui::StripRichText("<color=red>1</color>/<size=40>2</size><sprite=0>"), "1/2");
}

TEST(RichText, ColourValuesAsTheGameWritesThem) {
    EXPECT_EQ(engine::ui::ParseColorValue("#C558FFFF")->ToHex(), "#C558FFFF");
    EXPECT_EQ(engine::ui::ParseColorValue("\"red\"")->ToHex(), "#FF0000FF");
    // Five hex digits fit neither the six-digit nor the eight-digit form.
    EXPECT_FALSE(engine::ui::ParseColorValue("#12345").has_value());
    EXPECT_FALSE(engine::ui::ParseColorValue("").has_value());
}

}  // namespace
