// Layout through the null renderer: every character is 0.6 x size wide, a
// line 1.2 x size high, so the expected numbers can be worked out by hand.
#include <gtest/gtest.h>

#include <cctype>

#include "UiTestSupport.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using engine::NullRenderer;
using engine::TextAnchor;
using engine::ui::TextLayout;
using engine::ui::TextSettings;

namespace {

TextSettings Box(float w, float h, float size = 10) {
    TextSettings s;
    s.fontSize = size;
    s.box = {w, h};
    return s;
}

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    bool wrap;
    // Holds one entry per expected line, so its length also checks how many lines come out.
    std::vector<float> lineWidths;
};

// In the second row "aaa bbb" is 7 x 6 = 42 and fits in 45, while all 11 characters need 66. The
// space at the break counts in neither line, leaving 42 and 18. A line may fill the box exactly:
// five characters of 6 fit in 30. In the last row the sizes mix within a line, 6 + 12 = 18.
const WrapCase kWrap[] = {
    {"fits on one line", "aaa bbb", 100, true, {42}},
    {"wraps at the space", "aaa bbb ccc", 45, true, {42, 18}},
    {"no wrap runs past the box", "aaa bbb ccc", 45, false, {66}},
    {"newline breaks", "a\nbb", 100, true, {6, 12}},
    {"word longer than the line breaks between letters", "abcdefghij", 30, true, {30, 30}},
    {"CJK breaks between characters", "日本語日本語", 30, true, {30, 6}},
    {"spaces starting a wrapped line are dropped", "aaaa   bb", 30, true, {24, 12}},
    {"rich tags take no room", "<color=red>aaa</color> <b>bbb</b>", 100, true, {42}},
    {"bigger size tag widens its word", "a<size=20>b</size>", 100, true, {18}},
};

class WrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapCases, LinesComeOutAsExpected) {
    NullRenderer r;
    const WrapCase& c = GetParam();
    // The height is far more than any row needs, so only the width decides the result.
    TextSettings s = Box(c.width, 500);
    s.wrap = c.wrap;
    auto lay = TextLayout::Build(r, c.text, s);
    ASSERT_EQ(lay.lineWidths.size(), c.lineWidths.size());
    for (size_t i = 0; i < c.lineWidths.size(); ++i) EXPECT_FLOAT_EQ(lay.lineWidths[i], c.lineWidths[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Wrap, WrapCases, ::testing::ValuesIn(kWrap), [](const auto& p) {
    std::string n = p.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

struct AlignCase {
    TextAnchor anchor;
    float x, y;  // of the first run, box 100 x 100, "aaa" at size 10 (18 x 12)
};

class AlignCases : public ::testing::TestWithParam<AlignCase> {};

// The box leaves 100 - 18 = 82 free across and 100 - 12 = 88 free down. Centred anchors take half
// of that, 41 and 44, and right or bottom anchors take all of it.
TEST_P(AlignCases, NineAlignmentsPlaceTheBlock) {
    NullRenderer r;
    TextSettings s = Box(100, 100);
    s.alignment = GetParam().anchor;
    auto lay = TextLayout::Build(r, "aaa", s);
    ASSERT_EQ(lay.runs.size(), 1u);
    EXPECT_FLOAT_EQ(lay.runs[0].x, GetParam().x);
    // The run's top is its line's top (the null font's ascent fills the line top).
    EXPECT_NEAR(lay.runs[0].y, GetParam().y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Align, AlignCases,
                         ::testing::Values(AlignCase{TextAnchor::TopLeft, 0, 0}, AlignCase{TextAnchor::Top, 41, 0},
                                           AlignCase{TextAnchor::TopRight, 82, 0}, AlignCase{TextAnchor::Left, 0, 44},
                                           AlignCase{TextAnchor::Center, 41, 44}, AlignCase{TextAnchor::Right, 82, 44},
                                           AlignCase{TextAnchor::BottomLeft, 0, 88},
                                           AlignCase{TextAnchor::Bottom, 41, 88},
                                           AlignCase{TextAnchor::BottomRight, 82, 88}));

TEST(TextLayout, SameStyleWordsJoinIntoOneRunAndColoursSplitRuns) {
    NullRenderer r;
    auto lay = TextLayout::Build(r, "one two <color=red>three</color>", Box(500, 100));
    ASSERT_EQ(lay.runs.size(), 2u);
    EXPECT_EQ(lay.runs[0].text, "one two");
    EXPECT_EQ(lay.runs[1].text, "three");
    EXPECT_EQ(lay.runs[1].color.ToHex(), "#FF0000FF");
    // The space between "two" and "three" appears in neither run's text but still takes room: 8
    // characters x 6 = 48.
    EXPECT_FLOAT_EQ(lay.runs[1].x, 48);
}

TEST(TextLayout, InlineSpriteTakesRoomInTheLine) {
    NullRenderer r;
    auto lay = TextLayout::Build(r, "a<sprite=2>b", Box(500, 100));
    ASSERT_EQ(lay.runs.size(), 3u);
    EXPECT_EQ(lay.runs[1].sprite, 2);
    EXPECT_FLOAT_EQ(lay.runs[1].width, 10);
    // The "a" takes 6 and the sprite moves the line on by 11, one more than its own width of 10,
    // so "b" starts at 17.
    EXPECT_FLOAT_EQ(lay.runs[2].x, 6 + 11);
}

// Each line holds a single run here, so the number of runs is the number of lines kept. Three
// lines need 36 and the box has 30, so the third goes and fits turns false. A box 5 high cannot
// hold even one line of 12, yet the first stays.
TEST(TextLayout, TruncateDropsLinesBelowTheBoxButKeepsTheFirst) {
    NullRenderer r;
    TextSettings s = Box(20, 30);  // two lines of 12 fit
    s.truncate = true;
    auto lay = TextLayout::Build(r, "aa\nbb\ncc", s);
    EXPECT_EQ(lay.runs.size(), 2u);
    EXPECT_FALSE(lay.fits);
    s.box = {20, 5};
    EXPECT_EQ(TextLayout::Build(r, "aa\nbb", s).runs.size(), 1u);
}

TEST(TextLayout, ScaleWorksInCanvasPixels) {
    NullRenderer r;
    TextSettings s = Box(1000, 100, 20);
    s.scale = 0.5f;  // 20 reference pixels -> 10 canvas pixels
    auto lay = TextLayout::Build(r, "abc", s);
    // The width comes out in canvas pixels too: 3 characters x 0.6 x 10 = 18.
    EXPECT_FLOAT_EQ(lay.width, 18);
    EXPECT_EQ(lay.runs[0].font.size, 10);
}

// A Text component has to sit on a game object, so these tests need the UI fixture, while those
// above call TextLayout directly.
class TextComponentTest : public uitest::UiFixture {};

TEST_F(TextComponentTest, PreferredWidthIsTheWidestUnwrappedLine) {
    auto* go = Element("label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* t = go->AddComponent<engine::ui::Text>();
    t->fontSize = 20;
    t->text = "hello <color=red>you</color>\nhi";
    // At size 20 a character is 12 wide. "hello you" has 9 characters without its tags and beats
    // "hi"; the element's own width of 10 plays no part.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 9 * 12);
}

TEST_F(TextComponentTest, BestFitPicksTheLargestSizeThatFits) {
    struct Case {
        float w, h;
        const char* text;
        float want;
    };
    // In the first case size 18 would need a line of 21.6, more than the 20 available. In the
    // second, "hello" at 10 is exactly 30 wide. Larger sizes could fit the height by splitting the
    // word between letters, but the expected 10 shows that such a split does not count as fitting.
    const Case cases[] = {
        {100, 20, "hello", 17},   // height bound: a line of 1.2 x 17 rounds to 20
        {30, 100, "hello", 10},   // width bound at the minimum
        {600, 600, "hello", 40},  // everything fits: the maximum
        {60, 100, "aa aa", 40},   // wraps onto two lines at 40: 2 x 48 = 96
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* go = Element("fit", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {c.w, c.h});
        auto* t = go->AddComponent<engine::ui::Text>();
        t->text = c.text;
        // With best fit on, this size does not limit the result: the expected values lie on both
        // sides of 30, bounded by minSize and maxSize.
        t->fontSize = 30;
        t->bestFit = true;
        t->minSize = 10;
        t->maxSize = 40;
        // Lays the text out directly at scale 1, so no frame has to run before the chosen size is
        // read.
        t->Layout(measure, 1, {c.w, c.h});
        EXPECT_FLOAT_EQ(t->resolvedFontSize(), c.want);
    }
}

}  // namespace
