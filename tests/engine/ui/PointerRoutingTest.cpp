/*
 * Drives simulated presses, drags, typed text and keys through the UI and checks which element
 * reacts. The tests build elements on the fixture's canvas, move the pointer with Press, Hold,
 * Release and Tap, and compare a log filled by event handlers or the state of the widget itself.
 * The choice of target is covered first (sibling order, masks, groups, canvas order), then scroll
 * views, toggles, sliders and text fields. Handlers refer to a log local to the test, so it has to
 * stay alive while events can still fire.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;

namespace {

// Full size screen: canvas pixels are reference pixels, the centre is (540, 960).
class PointerTest : public uitest::UiFixture {
protected:
    const Vector2 centre{540, 960};

    // A full-screen catcher like the battlefield's, recording what reaches it.
    PointerListener* Catcher(std::vector<std::string>& log) {
        // Anchors from (0, 0) to (1, 1) with no extra size stretch it over the whole canvas. The
        // image is fully transparent but still takes pointer events, which the battlefield case
        // below relies on.
        GameObject* g = Element("catcher", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* img = g->AddComponent<Image>();
        img->color = engine::Color::Clear();
        auto* l = g->AddComponent<PointerListener>();
        l->onPointerDown.Connect([&log](const PointerEventData&) { log.push_back("catcher down"); });
        l->onPointerUp.Connect([&log](const PointerEventData&) { log.push_back("catcher up"); });
        return l;
    }
    Button* MakeButton(const char* name, Vector2 pos, std::vector<std::string>& log, GameObject* parent = nullptr) {
        GameObject* g = Box(name, pos, {200, 100}, parent);
        auto* b = g->AddComponent<Button>();
        // The handler runs after this call has returned, so it keeps its own copy of the name and
        // just refers to the log.
        std::string n = name;
        b->onClick.Connect([&log, n] { log.push_back(n + " click"); });
        return b;
    }
};

TEST_F(PointerTest, ClickFiresOnReleaseInsideOnly) {
    struct Case {
        const char* name;
        Vector2 press, release;
        bool clicks;
    };
    // The button is 200 by 100 around (540, 960), so it covers x 440 to 640 and y 910 to 1010.
    // (560, 970) is inside; (540, 1200) is 190 below the bottom edge.
    const Case cases[] = {
        {"release on the button", {540, 960}, {560, 970}, true},
        {"release outside", {540, 960}, {540, 1200}, false},
        {"press outside, release on it", {540, 1200}, {540, 960}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Button* b = MakeButton("ok", {0, 0}, log);
        Press(c.press);
        EXPECT_TRUE(log.empty()) << "no click on the press";
        Hold(c.release);
        Release(c.release);
        EXPECT_EQ(log.size(), c.clicks ? 1u : 0u);
        // The next case puts a new button on the same spot, so this one is removed first.
        engine::Destroy(b->gameObject());
        Idle(1);
    }
}

// Sliding off does not end the press: the button drops its pressed state and scale, takes both
// back when the pointer returns, and the release then still counts as one click.
TEST_F(PointerTest, PressedStateWhileHeldAndInside) {
    std::vector<std::string> log;
    Button* b = MakeButton("ok", {0, 0}, log);
    b->pressedScale = 0.9f;
    Press(centre);
    EXPECT_TRUE(b->isPressed());
    EXPECT_FLOAT_EQ(b->transform().localScale.x, 0.9f);
    Hold({540, 1300});  // slid off
    EXPECT_FALSE(b->isPressed());
    EXPECT_FLOAT_EQ(b->transform().localScale.x, 1.0f);
    Hold(centre);
    EXPECT_TRUE(b->isPressed());
    Release(centre);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(log.size(), 1u);
}

// The catcher is created first, so the button is the later sibling and lies on top. A tap on the
// button must leave no catcher entry, neither down nor up; at (540, 400), far above the button's
// top edge at 910, the catcher gets both.
TEST_F(PointerTest, TopMostTargetBlocksWhatLiesBelow) {
    struct Case {
        const char* name;
        Vector2 at;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"on the skill button", {540, 960}, {"skill click"}},
        {"on the battlefield", {540, 400}, {"catcher down", "catcher up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        PointerListener* catcher = Catcher(log);
        Button* b = MakeButton("skill", {0, 0}, log);
        Tap(c.at);
        EXPECT_EQ(log, c.want);
        engine::Destroy(catcher->gameObject());
        engine::Destroy(b->gameObject());
        Idle(1);
    }
}

// Each kind puts one possible obstacle over the button, or under it for LaterSibling, and taps the
// centre. A logged click means the obstacle did not take the pointer.
TEST_F(PointerTest, WhatPassesThroughAndWhatBlocks) {
    enum Kind { PlainImage, NoRaycastImage, GroupNotBlocking, LaterSibling, HigherCanvas, ClippedByMask };
    struct Case {
        const char* name;
        Kind kind;
        bool buttonClicks;
    };
    const Case cases[] = {
        {"an image on top blocks", PlainImage, false},
        {"an image that is no raycast target lets it through", NoRaycastImage, true},
        {"a group that does not block lets it through", GroupNotBlocking, true},
        {"an earlier sibling is covered by the button", LaterSibling, true},
        {"a canvas with a higher order covers it", HigherCanvas, false},
        {"a cover outside its mask does not block", ClippedByMask, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        GameObject* cover = nullptr;
        Button* b = nullptr;
        // Creation order decides which sibling is on top, so this case needs the cover built
        // before the button.
        if (c.kind == LaterSibling) {
            cover = Box("cover", {0, 0}, {400, 400});
            b = MakeButton("ok", {0, 0}, log);
        } else {
            b = MakeButton("ok", {0, 0}, log);
            if (c.kind == HigherCanvas) {
                cover = GameObject::Create("popup canvas");
                // The popup sits on a canvas of its own, so sortingOrder decides here and not the
                // order of siblings.
                cover->AddComponent<Canvas>()->sortingOrder = 5;
                Box("popup", {0, 0}, {400, 400}, cover);
            } else if (c.kind == ClippedByMask) {
                // Anchored y points up: the mask is centred at screen y 960 - 500 = 460 and covers
                // 360 to 560. Its child is moved 500 back down and covers 760 to 1160, so no part
                // of it is inside the mask.
                cover = Element("mask", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 500}, {400, 200});
                cover->AddComponent<Mask>();
                Box("spill", {0, -500}, {400, 400}, cover);  // lies over the button, outside the mask
            } else {
                cover = Box("cover", {0, 0}, {400, 400});
                if (c.kind == NoRaycastImage) cover->GetComponent<Image>()->raycastTarget = false;
                if (c.kind == GroupNotBlocking) cover->AddComponent<CanvasGroup>()->blocksRaycasts = false;
            }
        }
        Tap(centre);
        EXPECT_EQ(log.size(), c.buttonClicks ? 1u : 0u);
        engine::Destroy(cover);
        engine::Destroy(b->gameObject());
        Idle(1);
    }
}

TEST_F(PointerTest, NotInteractableButtonsDoNotClick) {
    std::vector<std::string> log;
    Button* b = MakeButton("ok", {0, 0}, log);
    b->interactable = false;
    Tap(centre);
    EXPECT_TRUE(log.empty());
    b->interactable = true;
    // The button's own flag is on again and now a group on its parent holds it back, which shows
    // that both have to allow the click.
    GameObject* parent = b->gameObject()->parent();
    parent->AddComponent<CanvasGroup>()->interactable = false;
    Tap(centre);
    EXPECT_TRUE(log.empty());
    parent->GetComponent<CanvasGroup>()->interactable = true;
    Tap(centre);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PointerTest, DraggingAScrollViewCancelsTheClickOfTheButtonInIt) {
    std::vector<std::string> log;
    GameObject* view = Box("view", {0, 0}, {800, 800});
    auto* scroll = view->AddComponent<ScrollRect>();
    // Content 2000 high in a view of 800 hangs over by 600 at either end, so the 80 pixels dragged
    // here stay clear of both ends.
    GameObject* content = Element("content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 2000}, view);
    scroll->content = engine::Ref<RectTransform>(content->GetComponent<RectTransform>());
    scroll->horizontal = false;
    MakeButton("cell", {0, 0}, log, content);
    Press(centre);
    Hold({540, 930});
    Hold({540, 880});
    // The button has moved up with the content and is still under the pointer at 880, so the
    // missing click is due to the drag and not to a release outside.
    Release({540, 880});
    EXPECT_TRUE(log.empty());
    // The pointer travels 80 pixels up, which is positive in anchored y. The bounds accept a shift
    // above 40 and up to 80, so they do not pin how much movement passes before the drag starts.
    EXPECT_LT(content->GetComponent<RectTransform>()->anchoredPosition.y, 0.001f + 80);
    EXPECT_GT(content->GetComponent<RectTransform>()->anchoredPosition.y, 40);
    // A small wobble stays a click.
    Idle(60);
    // The cell has moved with the content, so its screen position is asked for again. The move of
    // (5, 5) is about 7 pixels and must not count as a drag.
    const Vector2 cellAt = content->GetComponent<RectTransform>()->LocalToScreen({0, 0});
    Press(cellAt);
    Hold(cellAt + Vector2{5, 5});
    Release(cellAt + Vector2{5, 5});
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PointerTest, ToggleGroupKeepsOneOnAndReportsBothDirections) {
    GameObject* holder = Element("tabs", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* group = holder->AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    Toggle* t[3];
    for (int i = 0; i < 3; ++i) {
        GameObject* g = Box("tab", {static_cast<float>(i - 1) * 300, 0}, {200, 100});
        t[i] = g->AddComponent<Toggle>();
        // The starting state is set without notification and before the handlers are connected, so
        // the log holds nothing but the effects of the taps.
        t[i]->SetIsOnWithoutNotify(i == 0);
        t[i]->SetGroup(group);
        t[i]->onValueChanged.Connect([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? " on" : " off")); });
    }
    Tap({540, 960});  // the middle tab
    // The order counts: the old toggle reports off before the new one reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"0 off", "1 on"}));
    log.clear();
    Tap({540, 960});  // clicking the one that is on keeps it on
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(t[1]->isOn());
    // With switching off allowed, the same tap turns the active toggle off and leaves the group
    // with none on.
    group->allowSwitchOff = true;
    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"1 off"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(PointerTest, SliderFollowsThePressAndTheDrag) {
    // The slider is 400 wide around x 540 and runs from 340 to 740. A press at 640 gives (640 -
    // 340) / 400 = 0.75, and the drag to 440 gives 0.25.
    GameObject* g = Box("slider", {0, 0}, {400, 40});
    auto* s = g->AddComponent<Slider>();
    GameObject* fill = Element("fill", {0, 0}, {1, 1}, {0, 0}, {0, 0}, g);
    s->fillRect = engine::Ref<RectTransform>(fill->GetComponent<RectTransform>());
    std::vector<float> seen;
    s->onValueChanged.Connect([&seen](float v) { seen.push_back(v); });
    Press({640, 960});  // three quarters along
    EXPECT_NEAR(s->value(), 0.75f, 1e-4);
    Hold({540, 960});
    Hold({440, 960});
    Release({440, 960});
    EXPECT_NEAR(s->value(), 0.25f, 1e-4);
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->anchorMax.x, 0.25f, 1e-4);
    s->wholeNumbers = true;
    s->maxValue = 60;
    s->minValue = 3;
    // With whole numbers 10.4 becomes 10, and 100 is held at the maximum of 60.
    s->SetValue(10.4f);
    EXPECT_FLOAT_EQ(s->value(), 10);
    s->SetValue(100);
    EXPECT_FLOAT_EQ(s->value(), 60);
    EXPECT_FALSE(seen.empty());
}

TEST_F(PointerTest, InputFieldTypesDeletesAndEnds) {
    GameObject* g = Box("field", {0, 0}, {500, 90});
    auto* field = g->AddComponent<InputField>();
    GameObject* label = Element("text", {0, 0}, {1, 1}, {0, 0}, {0, 0}, g);
    field->textComponent = engine::Ref<Text>(label->AddComponent<Text>());
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.Connect([&ended](const std::string& s) { ended.push_back(s); });
    engine::Input& in = engine::Input::Current();
    // Runs one frame with the given input. Text and key are injected between BeginFrame and
    // engine.Frame so that they belong to that frame; the key goes down and up within it.
    auto typeFrame = [&](const char* text, SDL_Keycode key = SDLK_UNKNOWN) {
        in.BeginFrame();
        if (text) in.InjectText(text);
        if (key != SDLK_UNKNOWN) {
            in.InjectKey(key, true);
            in.InjectKey(key, false);
        }
        engine.Frame();
    };
    typeFrame("x");
    EXPECT_EQ(field->text(), "") << "not focused yet";
    Tap(centre);
    EXPECT_TRUE(field->isFocused());
    // The limit counts characters, not bytes: é takes two bytes in UTF-8, so a limit of 4 bytes
    // would have stopped at "hél".
    typeFrame("héllo");
    EXPECT_EQ(field->text(), "héll");
    typeFrame(nullptr, SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "hél");
    EXPECT_EQ(field->textComponent->text, "hél");
    typeFrame(nullptr, SDLK_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"hél"});
    // A press elsewhere also ends the edit.
    Tap(centre);
    Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(PointerTest, IsPointerOverUIReportsTheLastFrame) {
    std::vector<std::string> log;
    MakeButton("ok", {0, 0}, log);
    Hold(centre);
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI());
    // The button begins at x 440 and y 910, so (10, 10) is over nothing and the answer has to
    // change.
    Hold({10, 10});
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI());
}

}  // namespace
