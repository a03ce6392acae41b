/*
 * Drives a scroll rect with simulated frames and pointer input and checks where its content comes
 * to rest. The snapping fixture builds a row of cards, records the scroll rect's signals as
 * strings in one log, and empties that log at the end of setup so a test sees just its own events.
 * The tests then jump, drag or flick, let idle frames run until the movement ends, and compare
 * card offsets and often the order of the log. The last test uses a plain vertical list with
 * inertia and elastic ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;

namespace {

// The world map's zone selector: five 200-wide cards, 50 apart, in a 500-wide
// view centred on the screen (full size: canvas pixels are reference pixels).
class SnapTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* view = Box("view", {0, 0}, {500, 300});
        scroll = view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        scroll->snapToChildren = true;
        GameObject* content = Element("content", {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 300}, view);
        content->GetComponent<RectTransform>()->pivot = {0, 0.5f};
        auto* row = content->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 50;
        row->childAlignment = engine::TextAnchor::Left;
        // The content starts 0 wide and takes its width from the row: 5 x 200 + 4 x 50 = 1200.
        content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 5; ++i) Box("card", {0, 0}, {200, 200}, content);
        scroll->content = engine::Ref<RectTransform>(content->GetComponent<RectTransform>());
        scroll->onStartMoving.Connect([this] { log.push_back("start"); });
        scroll->onItemChanged.Connect([this](int i) { log.push_back("item " + std::to_string(i)); });
        scroll->onItemFoundToSnap.Connect([this](int i) { log.push_back("found " + std::to_string(i)); });
        scroll->onSnapped.Connect([this](int i) { log.push_back("snapped " + std::to_string(i)); });
        // A duration of 0 puts card 0 in the centre at once. The handlers are already connected,
        // so the log is cleared afterwards to drop whatever this jump recorded.
        scroll->JumpToIndex(0, 0);
        log.clear();
    }
    // The card's centre's distance from the view's centre, in reference pixels.
    float Off(int i) {
        RectTransform* card = scroll->content->gameObject()->GetChild(i)->GetComponent<RectTransform>();
        // 540 is half the fixture's default 1080-wide screen, so this holds only for that size. A
        // positive result means the card is right of the centre.
        return card->ScreenRect().center().x - 540;
    }
    ScrollRect* scroll = nullptr;
    std::vector<std::string> log;
};

TEST_F(SnapTest, StartsOnTheFirstCard) {
    EXPECT_NEAR(Off(0), 0, 0.01);
    EXPECT_EQ(scroll->NearestIndex(), 0);
    EXPECT_FLOAT_EQ(scroll->ChildScale(0), 1.0f);
    EXPECT_FLOAT_EQ(scroll->ChildScale(1), 0.7f);
}

TEST_F(SnapTest, JumpToIndexArrivesInATenthOfASecond) {
    scroll->JumpToIndex(3, 0.1f);
    Idle(3);
    // Three frames are 0.05 s, half of the 0.1 s jump, so it must still be under way.
    EXPECT_TRUE(scroll->isSnapping());
    Idle(4);  // 7 frames of 1/60 s: past 0.1 s
    EXPECT_FALSE(scroll->isSnapping());
    EXPECT_NEAR(Off(3), 0, 0.01);
    EXPECT_EQ(scroll->NearestIndex(), 3);
    // The jump reports each card that becomes the nearest on the way. There is no "found" entry,
    // because the target was given and not searched for.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "item 1", "item 2", "item 3", "snapped 3"}));
}

TEST_F(SnapTest, ScaleFallsWithDistanceBetweenMinAndMax) {
    struct Case {
        float shift;  // content moved left by this much
        int index;
        float want;
    };
    // Cards are 250 apart.
    const Case cases[] = {{0, 0, 1}, {125, 0, 0.85f}, {125, 1, 0.85f}, {250, 1, 1}, {250, 3, 0.7f}, {50, 0, 0.94f}};
    for (const Case& c : cases) {
        // Puts the content back first, so the shifts do not add up from case to case.
        scroll->JumpToIndex(0, 0);
        scroll->content->anchoredPosition.x -= c.shift;
        EXPECT_NEAR(scroll->ChildScale(c.index, 0.7f, 1), c.want, 1e-4) << c.shift << " " << c.index;
    }
}

TEST_F(SnapTest, SlowDragSettlesOnTheNearestCard) {
    const Vector2 at{700, 960};
    Press(at);
    // The pointer travels 300 to the left, which is 50 beyond card 1 and 200 short of card 2.
    for (int i = 1; i <= 30; ++i) Hold(at - Vector2{static_cast<float>(i) * 10, 0});
    // Idle frames inject no button change, so the pointer stays pressed while its speed dies away.
    // Without them the release could count as a flick.
    Idle(10);  // stop moving before letting go
    Release(at - Vector2{300, 0});
    Idle(30);
    EXPECT_EQ(scroll->NearestIndex(), 1);
    EXPECT_NEAR(Off(1), 0, 0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "item 1", "found 1", "snapped 1"}));
}

// The pointer moves only 80, less than the 125 halfway mark, so card 0 is still the nearest on
// release. It is the speed of the drag that picks card 1, which is why "found 1" comes before
// "item 1".
TEST_F(SnapTest, FlickMovesOnToTheNextCard) {
    const Vector2 at{700, 960};
    Press(at);
    Hold(at - Vector2{40, 0});
    Hold(at - Vector2{80, 0});
    Release(at - Vector2{80, 0});
    Idle(30);
    EXPECT_EQ(scroll->NearestIndex(), 1);
    EXPECT_NEAR(Off(1), 0, 0.01);
    // The nearest card changes while it glides to the one it found.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "found 1", "item 1", "snapped 1"}));
}

TEST_F(SnapTest, DragPastTheFirstCardComesBack) {
    const Vector2 at{400, 960};
    Press(at);
    for (int i = 1; i <= 20; ++i) Hold(at + Vector2{static_cast<float>(i) * 15, 0});
    // Elastic: the content lags behind the pointer past the edge.
    EXPECT_GT(Off(0), 0);
    // The pointer has moved 300 to the right, so a card that followed it fully would be off by
    // that much.
    EXPECT_LT(Off(0), 300);
    Idle(10);
    Release(at + Vector2{300, 0});
    Idle(30);
    EXPECT_NEAR(Off(0), 0, 0.01);
    EXPECT_EQ(log.back(), "snapped 0");
}

// Without snapping: a list that glides after release and springs back at its ends.
class GlideTest : public uitest::UiFixture {};

TEST_F(GlideTest, InertiaCarriesOnAndTheEndSpringsBack) {
    GameObject* view = Box("view", {0, 0}, {600, 600});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = Element("content", {0, 1}, {1, 1}, {0, 0}, {0, 3000}, view);
    // With the pivot and anchors at the top, anchoredPosition.y is 0 at the start of the list and
    // grows as the content moves up.
    content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    scroll->content = engine::Ref<RectTransform>(content->GetComponent<RectTransform>());
    auto* rt = content->GetComponent<RectTransform>();
    Press({540, 1100});
    Hold({540, 1060});
    Hold({540, 1000});
    Release({540, 1000});
    const float atRelease = rt->anchoredPosition.y;
    Idle(20);
    EXPECT_GT(rt->anchoredPosition.y, atRelease + 20) << "keeps gliding";
    // 300 frames are 5 s, ample time for the glide to die out; the ten frames after it must then
    // leave the position exactly unchanged.
    Idle(300);
    const float settled = rt->anchoredPosition.y;
    Idle(10);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, settled) << "and stops";
    // Pulled down past the top: springs back to 0.
    Press({540, 800});
    // Screen y grows downwards, so this pulls the content down by up to 800. The pull must be
    // longer than the scroll left over from the first part, or the top edge is never passed.
    for (int i = 1; i <= 20; ++i) Hold({540, 800.0f + static_cast<float>(i) * 40});
    Release({540, 1600});
    Idle(120);
    EXPECT_NEAR(rt->anchoredPosition.y, 0, 0.5);
}

}  // namespace
