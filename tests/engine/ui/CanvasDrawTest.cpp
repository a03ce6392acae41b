/*
 * Checks two parts of UI drawing: the outline computed for a radially filled image, and the draw
 * calls a small canvas sends to a NullRenderer. The outline cases come from a table and are
 * compared point by point, so order and count both matter. The canvas test builds boxes through
 * the fixture, draws once with DrawAll and reads the renderer's counters.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "UiTestSupport.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

using engine::NullRenderer;
using engine::RectF;
using engine::Vector2;
using engine::ui::Image;

namespace {

struct RadialCase {
    const char* name;
    float amount;
    int origin;
    bool clockwise;
    std::vector<Vector2> want;  // centre first; rectangle (0, 0, 100, 100)
};

// Screen y grows downward, so a clockwise quarter from the top runs from (50, 0) over the corner
// (100, 0) to (100, 50). An eighth ends exactly on a corner and so adds no further edge point.
const RadialCase kRadial[] = {
    {"quarter from the top clockwise", 0.25f, Image::Origin360Top, true, {{50, 50}, {50, 0}, {100, 0}, {100, 50}}},
    {"half from the bottom clockwise",
     0.5f,
     Image::Origin360Bottom,
     true,
     {{50, 50}, {50, 100}, {0, 100}, {0, 0}, {50, 0}}},
    {"eighth from the top counter-clockwise", 0.125f, Image::Origin360Top, false, {{50, 50}, {50, 0}, {0, 0}}},
    {"full circle closes on itself",
     1.0f,
     Image::Origin360Right,
     true,
     {{50, 50}, {100, 50}, {100, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 50}}},
    {"nothing", 0.0f, Image::Origin360Top, true, {}},
};

class RadialCases : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialCases, OutlineFollowsTheEdge) {
    const RadialCase& c = GetParam();
    auto pts = Image::RadialFillOutline(RectF{0, 0, 100, 100}, c.amount, c.origin, c.clockwise);
    // Ends the test on a wrong size, since the loop indexes want with the positions of pts.
    ASSERT_EQ(pts.size(), c.want.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_NEAR(pts[i].x, c.want[i].x, 0.01) << i;
        EXPECT_NEAR(pts[i].y, c.want[i].y, 0.01) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Radial, RadialCases, ::testing::ValuesIn(kRadial), [](const auto& p) {
    // gtest takes letters, digits and underscores in a test name, so spaces and hyphens are
    // replaced.
    std::string n = p.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

class CanvasDraw : public uitest::UiFixture {};

TEST_F(CanvasDraw, GroupsHideMasksClipAndFillsUseTriangles) {
    NullRenderer r;
    Box("plain", {0, 0}, {100, 100});
    auto* hidden = Box("hidden", {0, 0}, {100, 100});
    hidden->AddComponent<engine::ui::CanvasGroup>()->alpha = 0;
    // Would add to fillRects if the group's zero alpha did not reach its children.
    Box("under hidden", {0, 0}, {10, 10}, hidden);
    auto* masked = Box("masked", {0, 0}, {100, 100});
    masked->AddComponent<engine::ui::Mask>();
    auto* radial = Box("radial", {0, 0}, {50, 50}, masked)->GetComponent<Image>();
    radial->type = Image::Type::Filled;
    radial->fillAmount = 0.3f;
    engine::ui::Canvas::DrawAll(engine, r);
    EXPECT_EQ(r.counts().fillRects, 2);  // plain and the mask's own image
    EXPECT_EQ(r.counts().geometryDraws, 1);
    EXPECT_EQ(r.counts().clipChanges, 3);  // set, restored, and cleared after the canvas
}

}  // namespace
