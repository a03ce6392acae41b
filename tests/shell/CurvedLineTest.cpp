// The curve components: smoothing, redraws only on movement, and Bézier points.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "shell/CurvedLineRenderer.h"
#include "shell/DemoCurve.h"

using engine::Vector3;
using quorvel::shell::CurvedLinePoint;
using quorvel::shell::CurvedLineRenderer;

TEST(CurvedLine, SmoothingAddsPointsBySegmentSize) {
    // 0.29 / 0.15 = 1.93 holds one whole segment, so only the two ends remain. 0.31 / 0.15 = 2.07
    // holds two, which adds a point at 0.31 / 2 = 0.155.
    auto close = CurvedLineRenderer::SmoothLine({{0, 0, 0}, {0.29f, 0, 0}}, 0.15f);
    EXPECT_EQ(close.size(), 2u) << "closer than two segments: joined directly";
    auto apart = CurvedLineRenderer::SmoothLine({{0, 0, 0}, {0.31f, 0, 0}}, 0.15f);
    ASSERT_EQ(apart.size(), 3u);
    EXPECT_NEAR(apart[1].x, 0.155f, 1e-4) << "the parameter halfway between";
    auto three = CurvedLineRenderer::SmoothLine({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 0.25f);
    EXPECT_EQ(three.front().x, 0);
    EXPECT_EQ(three.back().x, 2) << "the last point once, at the end";
    // A smoothed curve may swing a little past its points; the bound lets it rise to 1.2 over a
    // peak of 1.
    for (const Vector3& p : three) EXPECT_LE(p.y, 1.2f);
}

TEST(CurvedLine, RedrawsOnlyWhenAPointMoves) {
    engine::Engine engine;
    engine::GameObject* g = engine::GameObject::Create("line");
    auto* line = g->AddComponent<engine::LineRenderer>();
    auto* curved = g->AddComponent<CurvedLineRenderer>();
    curved->myLine = engine::Ref<engine::LineRenderer>(line);
    engine::GameObject* a = engine::GameObject::Create("a", g);
    a->AddComponent<CurvedLinePoint>();
    engine::GameObject* b = engine::GameObject::Create("b", g);
    b->transform().localPosition = {3, 0, 0};
    b->AddComponent<CurvedLinePoint>();
    // Repeated updates with unmoved points must cost one smoothing, not five.
    for (int i = 0; i < 5; ++i) curved->UpdateLine();
    EXPECT_EQ(curved->redraws(), 1) << "still points: smoothed once";
    // Twenty pieces need 21 points, as both ends count.
    EXPECT_EQ(line->positions.size(), 21u) << "3 / 0.15 = 20 pieces";
    b->transform().localPosition = {3, 1, 0};
    curved->UpdateLine();
    // The second call sees the new position as already drawn, so the count rises by one only.
    curved->UpdateLine();
    EXPECT_EQ(curved->redraws(), 2);
}

TEST(DemoCurve, BezierEndsOnItsAnchors) {
    // The third argument is the far end and the fourth its control point. 25 steps give 26 points;
    // at step 12, t = 0.48 and y = 6 * 0.48 * 0.52, about 1.5.
    auto pts = quorvel::shell::DemoCurve::MakeCurve({0, 0, 0}, {1, 2, 0}, {4, 0, 0}, {3, 2, 0}, 25);
    ASSERT_EQ(pts.size(), 26u);
    EXPECT_EQ(pts.front().x, 0);
    EXPECT_FLOAT_EQ(pts.back().x, 4);
    EXPECT_NEAR(pts[12].y, 1.5f, 0.05f);
}
