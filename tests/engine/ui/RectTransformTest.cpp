/*
 * Checks where UI elements end up on screen: anchors and pivots, canvas scaling, coordinate
 * conversion, layout groups, size fitters and repeated layout. The tests build elements under the
 * fixture's canvas in reference units with y up, run UpdateLayout where a pass is needed, and
 * mostly compare ScreenRect, which is in canvas pixels with y down. One fixture halves the screen,
 * so a missing scale shows up in the numbers; the layout tests run at full size, where units and
 * pixels agree. The last set compares two trees with each other instead of with fixed numbers.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using engine::GameObject;
using engine::RectF;
using engine::TextAnchor;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// The tolerance of 0.01 pixel takes up float rounding from scaling and centring.
void ExpectRect(RectF got, RectF want) {
    EXPECT_NEAR(got.x, want.x, 0.01);
    EXPECT_NEAR(got.y, want.y, 0.01);
    EXPECT_NEAR(got.w, want.w, 0.01);
    EXPECT_NEAR(got.h, want.h, 0.01);
}

// The phone's half-size window: 540 x 960, so one reference pixel is half a canvas pixel.
class HalfScreen : public uitest::UiFixture {
protected:
    HalfScreen() : UiFixture({540, 960}) {}
};

// pos and size are in reference units with y up, and size is added to the span between the
// anchors, so it may be zero or negative for a stretched element. screen is in canvas pixels with
// y down.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    RectF screen;
};

// Worked for the second case: the screen centre is (270, 480), and (100, 200) units are 50 pixels
// right and 100 up, giving (320, 380). Half of the 100 by 50 pixel box lies to each side, so its
// corner is (270, 355). The strip across the top is 1080 - 40 = 1040 units wide, or 520 pixels.
const AnchorCase kAnchors[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
    {"centred and moved up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 200}, {200, 100}, {270, 355, 100, 50}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {5, 10, 50, 25}},
    {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-72, 100}, {100, 100}, {454, 860, 50, 50}},
    {"right edge, centre pivot", {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-72, -625}, {144, 144}, {468, 756.5f, 72, 72}},
    {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 200}, {10, 0, 520, 100}},
    {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
    {"lower half", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 480, 540, 480}},
};

// WithParamInterface adds the parameter without a second ::testing::Test base, as the fixture
// already brings one.
class AnchorCases : public HalfScreen, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorCases, ScreenRectFollowsAnchorsPivotAndSize) {
    const AnchorCase& c = GetParam();
    GameObject* g = Element(c.name, c.anchorMin, c.anchorMax, c.pos, c.size);
    auto* rt = g->GetComponent<RectTransform>();
    // The pivot is set after the element is built, so a layout pass follows before the rect is
    // read.
    rt->pivot = c.pivot;
    canvas->UpdateLayout();
    ExpectRect(rt->ScreenRect(), c.screen);
}

INSTANTIATE_TEST_SUITE_P(Anchors, AnchorCases, ::testing::ValuesIn(kAnchors), [](const auto& p) {
    std::string n = p.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// The reference size is 1080 by 1920. At 540 by 960 both sides give 0.5, so a square screen is
// needed to tell them apart: matching width gives 1080 / 1080 = 1, matching height 1080 / 1920 =
// 0.5625, and the canvas is then 1080 / 0.5625 = 1920 units wide.
TEST_F(HalfScreen, CanvasMatchesWidthOrHeight) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->size().x, 1080);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->size().y, 1920);
    engine::ui::Canvas::SetScreenSize({1080, 1080});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    canvas->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5625f);
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->rectTransform()->size().x, 1920);
}

TEST_F(HalfScreen, NestedElementsAndStretchInsets) {
    GameObject* panel = Element("panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
    GameObject* inner = Element("inner", {0, 0}, {1, 1}, {0, 0}, {0, 0}, panel);
    // Screen y runs down, so the top inset of 80 moves the rect's y by 40 pixels, while the bottom
    // inset of 40 just takes 20 more off the height.
    inner->GetComponent<RectTransform>()->Stretch(20, 40, 60, 80);  // left, bottom, right, top
    canvas->UpdateLayout();
    // The panel: 400 x 300 canvas pixels centred; the inner one inset by half the reference insets.
    ExpectRect(inner->GetComponent<RectTransform>()->ScreenRect(), {70 + 10, 330 + 40, 400 - 40, 300 - 60});
}

TEST_F(HalfScreen, OffsetsAndSizeSetters) {
    GameObject* g = Element("g", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* rt = g->GetComponent<RectTransform>();
    // offsetMin is measured from the lower-left anchor and offsetMax from the upper-right one, so
    // a negative offsetMax pulls inward: the width is 1080 - 10 - 30 = 1040.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_FLOAT_EQ(rt->size().x, 1080 - 40);
    EXPECT_FLOAT_EQ(rt->size().y, 1920 - 60);
    EXPECT_FLOAT_EQ(rt->offsetMin().x, 10);
    EXPECT_FLOAT_EQ(rt->offsetMax().y, -40);
    // The size asked for is the final one, whatever the anchors span. They span 1080 here, so the
    // element ends up 580 smaller than its span.
    rt->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(rt->size().x, 500);
}

TEST_F(HalfScreen, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* g = Element("g", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* rt = g->GetComponent<RectTransform>();
    // The first pass places the transform, so the additions below start from the laid-out
    // position.
    canvas->UpdateLayout();
    g->transform().localPosition.x += 30;  // a tween moving it right
    g->transform().localPosition.y += 50;  // and down
    // The pass has to take the moved transform over, not put it back. localPosition has y down and
    // anchoredPosition has y up, so +50 comes back as -50.
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 30);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -50);
    // A world move too: the centre of the canvas again.
    g->transform().SetPosition({270, 480, 0});
    canvas->UpdateLayout();
    EXPECT_NEAR(rt->anchoredPosition.x, 0, 0.01);
    EXPECT_NEAR(rt->anchoredPosition.y, 0, 0.01);
}

TEST_F(HalfScreen, ScreenPointsToLocalAndBack) {
    GameObject* g = Element("g", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* rt = g->GetComponent<RectTransform>();
    // The point is 10 pixels right of and 10 above the centre (270, 480), which at half scale is
    // 20 units right and 20 up.
    const Vector2 local = rt->ScreenToLocal({280, 470});
    EXPECT_NEAR(local.x, 20, 0.01);
    EXPECT_NEAR(local.y, 20, 0.01);
    // The box covers x 220 to 320 and y 430 to 530. The first point is its top-right corner, so
    // the edge counts as inside; the second is 10 pixels past the right edge.
    EXPECT_TRUE(rt->ContainsScreenPoint({320, 430}));
    EXPECT_FALSE(rt->ContainsScreenPoint({330, 480}));
}

// Layout groups at full size: reference pixels are canvas pixels.
class LayoutTest : public uitest::UiFixture {
protected:
    // A 600 x 400 group with its top-left corner at the canvas's top-left.
    template <class G>
    G* Group() {
        GameObject* g = Element("group", {0, 1}, {0, 1}, {0, 0}, {600, 400});
        g->GetComponent<RectTransform>()->pivot = {0, 1};
        return g->AddComponent<G>();
    }
    // The children start piled on one another at the parent's centre, so the spread positions the
    // tests expect have to come from the group.
    std::vector<RectTransform*> Kids(GameObject* parent, int n, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(
                Element("kid", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, parent)->GetComponent<RectTransform>());
        return out;
    }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
    struct Case {
        TextAnchor align;
        std::vector<float> xs;
        float y;
    };
    // padding reads left, right, top, bottom. The row is 3 * 100 + 2 * 20 = 340 wide, so centred
    // it starts at 10 + (580 - 340) / 2 = 130 and at y 5 + (390 - 50) / 2 = 175. Aligned right it
    // starts at 600 - 10 - 340 = 250.
    const Case cases[] = {
        {TextAnchor::TopLeft, {10, 130, 250}, 5},
        {TextAnchor::Center, {130, 250, 370}, 175},  // 340 wide in 580, 50 high in 390
        {TextAnchor::BottomRight, {250, 370, 490}, 345},
    };
    for (const Case& c : cases) {
        auto* group = Group<engine::ui::HorizontalLayoutGroup>();
        group->padding = {10, 10, 5, 5};
        group->spacing = 20;
        group->childAlignment = c.align;
        auto kids = Kids(group->gameObject(), 3, {100, 50});
        canvas->UpdateLayout();
        for (size_t i = 0; i < kids.size(); ++i) {
            RectF r = kids[i]->ScreenRect();
            EXPECT_NEAR(r.x, c.xs[i], 0.01) << i;
            EXPECT_NEAR(r.y, c.y, 0.01) << i;
        }
        engine::Destroy(group->gameObject());
        Idle(1);
    }
}

TEST_F(LayoutTest, HorizontalGroupSkipsInactiveAndIgnoredChildrenAndControlsHeight) {
    auto* group = Group<engine::ui::HorizontalLayoutGroup>();
    group->controlChildHeight = true;
    auto kids = Kids(group->gameObject(), 4, {100, 50});
    kids[1]->gameObject()->SetActive(false);
    kids[2]->gameObject()->AddComponent<engine::ui::LayoutElement>()->ignoreLayout = true;
    kids[3]->gameObject()->AddComponent<engine::ui::LayoutElement>()->preferredWidth = 70;
    canvas->UpdateLayout();
    // The hidden child and the ignored one take no room, so the last child follows the first
    // directly at x 100. Its preferred width of 70 replaces its own 100, and controlChildHeight
    // stretches both to the group's 400.
    ExpectRect(kids[0]->ScreenRect(), {0, 0, 100, 400});
    ExpectRect(kids[3]->ScreenRect(), {100, 0, 70, 400});
    EXPECT_FLOAT_EQ(group->PreferredSize().x, 170);
}

TEST_F(LayoutTest, VerticalGroupStacksFromTheTop) {
    auto* group = Group<engine::ui::VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding.top = 20;
    group->childAlignment = TextAnchor::Top;
    auto kids = Kids(group->gameObject(), 3, {200, 80});
    canvas->UpdateLayout();
    // Top centres across the width: (600 - 200) / 2 = 200. Downward the step is 80 + 10 = 90, so
    // the children start at 20, 110 and 200.
    for (int i = 0; i < 3; ++i)
        ExpectRect(kids[static_cast<size_t>(i)]->ScreenRect(), {200, 20.0f + 90.0f * static_cast<float>(i), 200, 80});
    EXPECT_FLOAT_EQ(group->PreferredSize().y, 20 + 3 * 80 + 2 * 10);
}

TEST_F(LayoutTest, GridFillsRowsByConstraint) {
    struct Case {
        engine::ui::GridLayoutGroup::Constraint constraint;
        int count;
        int cols;
    };
    using C = engine::ui::GridLayoutGroup::Constraint;
    // Five children in two fixed rows need 3 columns, 5 / 2 rounded up. Flexible takes as many as
    // fit: five cells and four gaps are 540 wide, while a sixth would need 650 and the group has
    // 600.
    for (Case c : {Case{C::FixedColumnCount, 2, 2}, Case{C::FixedRowCount, 2, 3}, Case{C::Flexible, 0, 5}}) {
        auto* grid = Group<engine::ui::GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->spacing = {10, 10};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        auto kids = Kids(grid->gameObject(), 5, {1, 1});
        canvas->UpdateLayout();
        for (int i = 0; i < 5; ++i) {
            // Rows fill from the left; with 3 columns child 4 is in column 1 of row 1, at (110,
            // 110).
            const float x = static_cast<float>(i % c.cols) * 110, y = static_cast<float>(i / c.cols) * 110;
            ExpectRect(kids[static_cast<size_t>(i)]->ScreenRect(), {x, y, 100, 100});
        }
        engine::Destroy(grid->gameObject());
        Idle(1);
    }
}

TEST_F(LayoutTest, SizeFitterGrowsContentToItsChildren) {
    auto* group = Group<engine::ui::HorizontalLayoutGroup>();
    group->spacing = 10;
    group->padding = {5, 5, 0, 0};
    auto* fit = group->gameObject()->AddComponent<engine::ui::ContentSizeFitter>();
    fit->horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    Kids(group->gameObject(), 4, {100, 50});
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(group->rectTransform()->size().x, 5 + 4 * 100 + 3 * 10 + 5);
    // The test sets no vertical fit, so the height stays as built.
    EXPECT_FLOAT_EQ(group->rectTransform()->size().y, 400);
}

// A tree laid out, changed and laid out again ends where the same tree,
// changed before its first layout, does: nothing kept from the first layout
// hides a change. Each case changes something the layout reads. An element a
// group no longer places keeps what the group last gave it, so it is left out.
struct Relayout {
    const char* name;
    void (*change)(GameObject* root);
    // Name of the element Rects passes over, for changes after which its rect may rightly differ
    // between the two trees.
    const char* leftOut = "";
};

// Searches depth first with root itself included, so asking for the panel returns the tree's root.
// Gives null when no name matches; RectOf and TextOf use the result directly, so the names they
// are given have to exist in the tree.
GameObject* Find(GameObject* root, const char* name) {
    if (root->name == name) return root;
    for (auto& ch : root->children())
        if (GameObject* g = Find(ch.get(), name)) return g;
    return nullptr;
}
RectTransform* RectOf(GameObject* root, const char* name) { return Find(root, name)->GetComponent<RectTransform>(); }
engine::ui::Text* TextOf(GameObject* root) { return Find(root, "label")->GetComponent<engine::ui::Text>(); }

// The lambdas capture nothing, which lets them convert to the plain function pointer in Relayout.
// They find their target by name because the same change is run on two separate trees.
const Relayout kRelayouts[] = {
    {"the label's text grows", [](GameObject* r) { TextOf(r)->text = "a much longer label than before"; }},
    {"the label's font size", [](GameObject* r) { TextOf(r)->fontSize = 60; }},
    {"a fitter added to the label",
     [](GameObject* r) {
         // Build has already given the label a fitter for its width; this one asks for the height.
         auto* fit = Find(r, "label")->AddComponent<engine::ui::ContentSizeFitter>();
         fit->verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
     }},
    {"the label's fitter switched on",
     [](GameObject* r) { Find(r, "label")->GetComponent<engine::ui::ContentSizeFitter>()->SetEnabled(true); }},
    {"the row's group loses its spacing",
     [](GameObject* r) { Find(r, "row")->GetComponent<engine::ui::HorizontalLayoutGroup>()->spacing = 0; }},
    {"a row child leaves the layout",
     [](GameObject* r) { Find(r, "b")->AddComponent<engine::ui::LayoutElement>()->ignoreLayout = true; }, "b"},
    {"a row child's preferred width",
     [](GameObject* r) { Find(r, "a")->AddComponent<engine::ui::LayoutElement>()->preferredWidth = 33; }},
    {"a row child hidden", [](GameObject* r) { Find(r, "b")->SetActive(false); }, "b"},
    {"a row child moves to the panel", [](GameObject* r) { Find(r, "b")->SetParent(Find(r, "panel"), false); }, "b"},
    {"a box joins the row", [](GameObject* r) { Find(r, "corner")->SetParent(Find(r, "row"), false); }, "corner"},
    {"the panel resized",
     [](GameObject* r) {
         // The panel is stretched, so this leaves 1080 - 300 = 780 by 1920 - 900 = 1020 units,
         // down from 980 by 1720.
         RectOf(r, "panel")->sizeDelta = {-300, -900};
     }},
    {"the panel's anchors",
     [](GameObject* r) {
         RectOf(r, "panel")->SetAnchors({0.25f, 0}, {1, 0.5f});
     }},
    {"the corner's pivot",
     [](GameObject* r) {
         // Taking the pivot from the centre to the lower-left corner moves the 60 unit box 30
         // right and 30 up.
         RectOf(r, "corner")->pivot = {0, 0};
     }},
    {"a group added to the panel",
     [](GameObject* r) { Find(r, "panel")->AddComponent<engine::ui::VerticalLayoutGroup>()->spacing = 4; }},
};

class RelayoutCases : public LayoutTest, public ::testing::WithParamInterface<Relayout> {
protected:
    // A stretched panel holding a fitted row of three boxes, a corner box and a text label.
    GameObject* Build() {
        GameObject* panel = Element("panel", {0, 0}, {1, 1}, {0, 0}, {-100, -200});
        GameObject* row = Element("row", {0, 1}, {0, 1}, {0, 0}, {10, 10}, panel);
        row->GetComponent<RectTransform>()->pivot = {0, 1};
        auto* group = row->AddComponent<engine::ui::HorizontalLayoutGroup>();
        group->spacing = 12;
        group->padding = {4, 4, 2, 2};
        // The row is built at 10 by 10 and the fitter has to size it: 4 + 3 * 80 + 2 * 12 + 4 =
        // 272 wide and 2 + 40 + 2 = 44 high.
        auto* fit = row->AddComponent<engine::ui::ContentSizeFitter>();
        fit->horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
        fit->verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
        for (const char* name : {"a", "b", "c"}) Element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 40}, row);
        Element("corner", {1, 0}, {1, 0}, {-30, 40}, {60, 60}, panel);
        GameObject* label = Element("label", {0, 0.5f}, {1, 0.5f}, {0, 0}, {-20, 50}, panel);
        auto* text = label->AddComponent<engine::ui::Text>();
        text->text = "short";
        text->fontSize = 30;
        auto* lfit = label->AddComponent<engine::ui::ContentSizeFitter>();
        lfit->horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
        // The fitter starts switched off for just the case that turns it on. The match is by the
        // case's name, so a rename in kRelayouts has to be made here too.
        lfit->SetEnabled(std::string(GetParam().name) != "the label's fitter switched on");
        return panel;
    }
    // The fixed order of names keeps the two lists in step, so index i is the same element in
    // both.
    std::vector<RectF> Rects(GameObject* root) {
        std::vector<RectF> out;
        for (const char* name : {"panel", "row", "a", "b", "c", "corner", "label"})
            if (std::string(name) != GetParam().leftOut) out.push_back(RectOf(root, name)->ScreenRect());
        return out;
    }
};

// The first tree is changed before its first layout and supplies the expected rects; the second is
// laid out twice, changed and laid out again. If a pass reused an earlier result without noticing
// the change, the second tree would keep an old rect and differ.
TEST_P(RelayoutCases, ALaterChangeIsLaidOutAsIfItCameFirst) {
    GameObject* fresh = Build();
    GetParam().change(fresh);
    canvas->UpdateLayout();
    const std::vector<RectF> want = Rects(fresh);
    // Both trees are built in the same place on the same canvas, so the first is removed before
    // the second is made.
    engine::Destroy(fresh);
    Idle(1);

    GameObject* kept = Build();
    canvas->UpdateLayout();
    canvas->UpdateLayout();  // a pass over an unchanged tree
    GetParam().change(kept);
    canvas->UpdateLayout();
    const std::vector<RectF> got = Rects(kept);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectRect(got[i], want[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, RelayoutCases, ::testing::ValuesIn(kRelayouts),
                         [](const ::testing::TestParamInfo<Relayout>& param) {
                             // Characters other than letters and digits are dropped, so "the
                             // panel's anchors" becomes "thepanelsanchors". gtest needs unique
                             // results, so two case names must not differ in spaces or punctuation
                             // alone.
                             std::string name;
                             for (const char* c = param.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
