// The curve editor's handles and panel, driven through the pointer.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"
#include "shell/devtools/MapLineDrawer.h"
#include "shell/devtools/MapLineDrawerPanel.h"

namespace {
using quorvel::shell::MapLineDrawer;
using quorvel::shell::MapLineDrawerPanel;
using quorvel::shell::MapLineHandle;

// Builds a drawer with its handle layer and panel on the test canvas. The idle frame comes last in
// SetUp because the tests read handles and labels straight away.
class CurveEditor : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        layer = Element("Handles", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        drawer = engine::GameObject::Create("drawer")->AddComponent<quorvel::shell::MapLineDrawer>();
        drawer->handleLayer = engine::Ref<engine::GameObject>(layer);
        panel = quorvel::shell::MapLineDrawerPanel::Build(canvasObject, drawer);
        Idle(1);
    }
    // Returns the handle's place in the points' own coordinates. Points count y downward and
    // anchoredPosition counts it upward, hence the sign change. The handle must exist, so index 4,
    // the copy of a joint, is not a valid argument after a second curve is added.
    engine::Vector2 HandleAt(int n) {
        quorvel::shell::MapLineHandle* h = drawer->handles[static_cast<size_t>(n)].get();
        const engine::Vector2 p = h->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition;
        return {p.x, -p.y};
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        Press(from);
        // Moves in quarters of the way, so the editor sees a drag and not a jump. The fourth step
        // already reaches the target, and the release there adds no movement.
        for (int i = 1; i <= 4; ++i) Hold(from + (to - from) * (static_cast<float>(i) / 4));
        Release(to);
    }
    engine::GameObject* layer = nullptr;
    quorvel::shell::MapLineDrawer* drawer = nullptr;
    quorvel::shell::MapLineDrawerPanel* panel = nullptr;
};

void ExpectNear(engine::Vector2 a, engine::Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

TEST_F(CurveEditor, HandlesStandOnTheirPointsAndDragThem) {
    // One curve has four points in the order anchor, control, anchor, control. Points 0 and 2 are
    // therefore the anchors, and each is linked to the control after it.
    ASSERT_EQ(drawer->handles.size(), 4u);
    for (int n = 0; n < 4; ++n) {
        ASSERT_NE(drawer->handles[static_cast<size_t>(n)].get(), nullptr);
        EXPECT_EQ(drawer->handles[static_cast<size_t>(n)]->objectNumber, n);
        ExpectNear(HandleAt(n), drawer->listPoints[static_cast<size_t>(n)], "handle on its point");
    }
    EXPECT_EQ(drawer->handles[0]->control.get(), drawer->handles[1].get());
    EXPECT_EQ(drawer->handles[2]->control.get(), drawer->handles[3].get());
    EXPECT_EQ(drawer->handles[1]->gameObject()->GetSiblingIndex() + 1,
              drawer->handles[0]->gameObject()->GetSiblingIndex())
        << "a control is drawn under its anchor";

    // Dragging the end anchor carries its control by the same offset.
    Drag({810, 1440}, {700, 1500});
    ExpectNear(drawer->listPoints[2], {700, 1500}, "dragged anchor");
    // The anchor moved by (700 - 810, 1500 - 1440) = (-110, 60), which takes the control from
    // (945, 960) to (835, 1020).
    ExpectNear(drawer->listPoints[3], {945 - 110, 960 + 60}, "its control");
    ExpectNear(HandleAt(3), drawer->listPoints[3], "the control's handle follows");
    ExpectNear(drawer->curve.back(), {700, 1500}, "the curve ends on the anchor");

    // A second curve: handles on its mirrored control and its new end, none on
    // the copy of the joint anchor, which the joint's own handle moves.
    ASSERT_TRUE(drawer->AddPoint());
    ASSERT_EQ(drawer->handles.size(), 8u);
    // The empty slot keeps handle indices equal to point indices, which the loop below relies on.
    EXPECT_EQ(drawer->handles[4].get(), nullptr);
    for (int n = 5; n < 8; ++n) ExpectNear(HandleAt(n), drawer->listPoints[static_cast<size_t>(n)], "new handle");
    Drag({700, 1500}, {600, 1400});
    ExpectNear(drawer->listPoints[4], {600, 1400}, "the next curve's copy of the joint");
    // With 60 segments a curve has 61 points, at indices 0 to 60. Index 61 is thus the second
    // curve's first point, which repeats the joint.
    ExpectNear(drawer->curve[61], {600, 1400}, "the next curve starts on the joint");
    ExpectNear(HandleAt(5), drawer->listPoints[5], "the mirrored control's handle follows");
}

// The handles are placed in reference pixels and the points in screen pixels. At a width of 540
// one screen pixel is two reference pixels, so the point (270, 480) has its handle at (540, 960).
TEST_F(CurveEditor, AnotherScreenWidthMovesTheHandles) {
    engine::ui::Canvas::SetScreenSize({540, 960});
    Idle(1);
    for (int n = 0; n < 4; ++n)
        ExpectNear(HandleAt(n), drawer->listPoints[static_cast<size_t>(n)] * 2.0f, "reference pixels of the point");
}

TEST_F(CurveEditor, PanelDrivesTheEditor) {
    EXPECT_EQ(quorvel::shell::MapLineDrawerPanel::PointListText(*drawer),
              "Anchor 0: (270, 480)\nControl 0: (135, 960)\nAnchor 1: (810, 1440)\nControl 1: (945, 960)\n");
    EXPECT_EQ(panel->resolution->text, "Curve resolution: 60");

    // The slider gives a float, but segments are whole: 10.4 becomes 10, and the curve then has 10
    // + 1 points.
    panel->slider->SetValue(10.4f);
    Idle(1);
    EXPECT_EQ(drawer->segments, 10);
    EXPECT_EQ(drawer->curve.size(), 11u);
    EXPECT_EQ(panel->resolution->text, "Curve resolution: 10");

    panel->dotted->SetIsOn(true);
    EXPECT_TRUE(drawer->useDottedLine);
    panel->addPoint->Press();
    EXPECT_EQ(drawer->numberOfCurves, 2);

    EXPECT_FALSE(panel->pointList->gameObject()->activeSelf());
    panel->listButton->Press();
    // The list text is read only after a frame with the list open. Hiding it, further down, is
    // checked without one.
    Idle(1);
    EXPECT_TRUE(panel->pointList->gameObject()->activeSelf());
    EXPECT_EQ(panel->listButtonLabel->text, "Hide points");
    // Numbering counts anchor and control pairs. Two curves have eight points, so the last pair is
    // number 3, which shows that the added curve is listed.
    EXPECT_NE(panel->pointList->text.find("Control 3: ("), std::string::npos);
    panel->listButton->Press();
    EXPECT_EQ(panel->listButtonLabel->text, "List points");
    EXPECT_FALSE(panel->pointList->gameObject()->activeSelf());
}

}  // namespace
