/*
 * Checks how window points become canvas points and how injected or SDL events become input state
 * that game code polls once a frame. A mapping fits the canvas into the output with bars, and
 * ApplyEvent uses it to place pointer events. BeginFrame starts a frame: it drops the edges, text
 * and app events of the last one, while held buttons, held keys, the pointer position and a quit
 * request carry over. The tests therefore call BeginFrame first, feed events, and then query,
 * because an edge can be seen only until the next BeginFrame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Input.h"
#include "engine/render/Letterbox.h"

using engine::AppEvent;
using engine::Input;
using engine::Letterbox;
using engine::PointerMapping;
using engine::Vector2;

namespace {

constexpr Vector2 kCanvas{1080, 1920};

// Clears the whole event first, so fields a test does not set read as zero. The position is in
// window points, before any mapping to the canvas.
SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A repeat is a further key-down with the repeat flag set, as SDL sends while a key is held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

}  // namespace

// The 600x960 window gives scale 0.5 and a canvas 540 wide, so each side bar is 30: x = 30 maps to
// 0, and x = 0 maps to (0 - 30) / 0.5 = -60. Points in the bars are not clamped to the canvas.
// With high DPI the point is first scaled to output pixels: 30 becomes 60, which is the bar width
// at 1200x1920.
TEST(Letterbox, WindowPointsMapToCanvasThroughTheBars) {
    struct Case {
        const char* what;
        Vector2 window, output;  // points, pixels
        Vector2 point;           // window point
        Vector2 canvas;          // expected canvas point
    } cases[] = {
        {"half size, exact aspect", {540, 960}, {540, 960}, {270, 480}, {540, 960}},
        {"half size, corner", {540, 960}, {540, 960}, {0, 0}, {0, 0}},
        {"full size", {1080, 1920}, {1080, 1920}, {1079, 1919}, {1079, 1919}},
        {"wider: bars left and right", {600, 960}, {600, 960}, {30, 0}, {0, 0}},
        {"wider: inside the left bar", {600, 960}, {600, 960}, {0, 480}, {-60, 960}},
        {"taller: bars top and bottom", {540, 1000}, {540, 1000}, {540, 20}, {1080, 0}},
        {"square window", {1000, 1000}, {1000, 1000}, {500, 500}, {540, 960}},
        {"landscape window", {1920, 1080}, {1920, 1080}, {656, 0}, {0, 0}},
        {"high DPI: output twice the points", {540, 960}, {1080, 1920}, {270, 480}, {540, 960}},
        {"high DPI with bars", {600, 960}, {1200, 1920}, {30, 960}, {0, 1920}},
    };
    for (const Case& c : cases) {
        PointerMapping m{c.window, c.output, kCanvas};
        Vector2 got = m.ToCanvas(c.point);
        // Offsets are whole pixels, so a canvas point can be off by under one output pixel.
        float slack = 1.01f / Letterbox::Fit(c.output.x, c.output.y, kCanvas.x, kCanvas.y).scale;
        EXPECT_NEAR(got.x, c.canvas.x, slack) << c.what;
        EXPECT_NEAR(got.y, c.canvas.y, slack) << c.what;
    }
}

// The smaller of the two axis ratios sets the scale. For 1920x1080 that is 1080 / 1920 = 0.5625,
// so the canvas is 607.5 wide and the bar of 656.25 is cut to 656 whole pixels.
TEST(Letterbox, FitCentresTheCanvasAndRoundTrips) {
    struct Case {
        Vector2 output;
        float scale, offsetX, offsetY;
    } cases[] = {
        {{540, 960}, 0.5f, 0, 0},        {{1080, 1920}, 1.0f, 0, 0},
        {{600, 960}, 0.5f, 30, 0},       {{540, 1000}, 0.5f, 0, 20},
        {{1920, 1080}, 0.5625f, 656, 0}, {{0, 960}, 1.0f, 0, 0},  // minimised: identity, no division by zero
        {{540, 0}, 1.0f, 0, 0},
    };
    for (const auto& c : cases) {
        Letterbox lb = Letterbox::Fit(c.output.x, c.output.y, kCanvas.x, kCanvas.y);
        EXPECT_FLOAT_EQ(lb.scale, c.scale) << c.output.x << "x" << c.output.y;
        EXPECT_FLOAT_EQ(lb.offsetX, c.offsetX) << c.output.x << "x" << c.output.y;
        EXPECT_FLOAT_EQ(lb.offsetY, c.offsetY) << c.output.x << "x" << c.output.y;
        Vector2 p{123, 456};
        // The point must survive the trip out and back in the zero-sized cases too, where the
        // identity scale of 1 keeps the inverse defined.
        Vector2 back = lb.ToCanvas(lb.ToOutput(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

// A default mapping has no sizes to fit, so it must act as the identity; events that carry no
// position are passed with one.
TEST(Letterbox, EmptyMappingLeavesPointsAlone) {
    PointerMapping none;
    EXPECT_EQ(none.ToCanvas({12, 34}), (Vector2{12, 34}));
}

TEST(Input, MouseEdgesLastExactlyOneFrame) {
    Input in;
    in.BeginFrame();
    in.InjectMouse(0, true, {10, 20});
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.mousePosition(), (Vector2{10, 20}));

    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    // A move while the button is held changes the position without a new press.
    in.InjectMouseMove({30, 40});
    EXPECT_EQ(in.mousePosition(), (Vector2{30, 40}));

    in.BeginFrame();
    in.InjectMouse(0, false, {50, 60});
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_EQ(in.touchCount(), 1);  // the touch that ended this frame still counts
    EXPECT_EQ(in.mousePosition(), (Vector2{50, 60}));

    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.mousePosition(), (Vector2{50, 60}));  // the last position stays
}

// Both edges are recorded separately from the held state, so a press and release between two
// frames is not lost even though the button is already up when queried.
TEST(Input, TapWithinOneFrameGivesBothEdgesAndNoHold) {
    Input in;
    in.BeginFrame();
    in.InjectMouse(0, true, {1, 1});
    in.InjectMouse(0, false, {2, 2});
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
}

TEST(Input, OutOfRangeButtonsReadFalse) {
    Input in;
    // The button number is refused for the button state only; the position that came with it is
    // still taken.
    in.InjectMouse(7, true, {5, 5});
    for (int b : {-1, 5, 7}) {
        EXPECT_FALSE(in.GetMouseButtonDown(b));
        EXPECT_FALSE(in.GetMouseButton(b));
        EXPECT_FALSE(in.GetMouseButtonUp(b));
    }
    EXPECT_EQ(in.mousePosition(), (Vector2{5, 5}));
}

TEST(Input, KeyEdgesIgnoreRepeatsAndLastOneFrame) {
    Input in;
    in.BeginFrame();
    in.InjectKey(SDLK_v, true);
    EXPECT_TRUE(in.GetKeyDown(SDLK_v));
    EXPECT_TRUE(in.GetKey(SDLK_v));
    in.BeginFrame();
    // The repeat arrives in a frame that has no press of its own, so a down edge here could come
    // only from the repeat.
    in.InjectKey(SDLK_v, true, /*repeat=*/true);
    EXPECT_FALSE(in.GetKeyDown(SDLK_v));
    EXPECT_TRUE(in.GetKey(SDLK_v));
    in.BeginFrame();
    in.InjectKey(SDLK_v, false);
    EXPECT_TRUE(in.GetKeyUp(SDLK_v));
    EXPECT_FALSE(in.GetKey(SDLK_v));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyUp(SDLK_v));
    in.InjectKey(SDLK_a, false);  // release without a press: no edge
    EXPECT_FALSE(in.GetKeyUp(SDLK_a));
}

TEST(Input, BackKeyIsEscapeOrAndroidBackThisFrame) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Input in;
        in.BeginFrame();
        EXPECT_FALSE(in.BackKeyDown());
        in.InjectKey(key, true);
        EXPECT_TRUE(in.BackKeyDown());
        in.BeginFrame();
        EXPECT_FALSE(in.BackKeyDown()) << "held is not down";
    }
    // A fresh Input, so that no Escape or Back state from the loop can affect the check that
    // another key does not count.
    Input other;
    other.InjectKey(SDLK_RETURN, true);
    EXPECT_FALSE(other.BackKeyDown());
}

TEST(Input, AppEventsKeepOrderForOneFrameAndQuitSticks) {
    Input in;
    in.BeginFrame();
    in.ApplyEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {});
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    in.ApplyEvent(bg, {});
    SDL_Event fg{};
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    in.ApplyEvent(fg, {});
    in.ApplyEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {});
    // Compared as an ordered list, since the flags below tell that each event happened but not
    // which came first.
    EXPECT_EQ(in.appEvents(), (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::Suspended, AppEvent::Resumed,
                                                     AppEvent::FocusGained}));
    EXPECT_TRUE(in.focusLost() && in.focusGained() && in.suspended() && in.resumed());
    // hasFocus is the state after the last event, while focusLost and focusGained are edges, so
    // all three can be true in one frame.
    EXPECT_TRUE(in.hasFocus());
    in.BeginFrame();
    EXPECT_TRUE(in.appEvents().empty());
    EXPECT_FALSE(in.focusLost());

    EXPECT_FALSE(in.quitRequested());
    in.ApplyEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE), {});
    EXPECT_TRUE(in.quitRequested());
    // Unlike the other app events, a quit request outlives the frame, so a loop that looks late
    // still sees it; only Reset clears it here.
    in.BeginFrame();
    EXPECT_TRUE(in.quitRequested());
    in.Reset();
    EXPECT_FALSE(in.quitRequested());
}

TEST(Input, SdlEventsTranslateButtonsKeysAndPositions) {
    Input in;
    PointerMapping half{{540, 960}, {540, 960}, kCanvas};
    in.BeginFrame();
    // SDL numbers the buttons left 1, middle 2, right 3, while Input uses left 0, right 1, middle
    // 2, so subtracting one would swap right and middle. At scale 0.5 the point (100, 200) becomes
    // (200, 400).
    in.ApplyEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 200), half);
    EXPECT_TRUE(in.GetMouseButtonDown(1));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), (Vector2{200, 400}));
    in.ApplyEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), half);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    in.ApplyEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 10), half);
    EXPECT_TRUE(in.GetMouseButtonDown(2));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 270;
    move.motion.y = 480;
    in.ApplyEvent(move, half);
    EXPECT_EQ(in.mousePosition(), (Vector2{540, 960}));

    in.ApplyEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), half);
    // A repeat in the same frame as the real press must not cancel the down edge.
    in.ApplyEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true), half);
    EXPECT_TRUE(in.BackKeyDown());
    in.BeginFrame();
    // In a new frame the same repeat must not create one.
    in.ApplyEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true), half);
    EXPECT_FALSE(in.BackKeyDown());
    in.ApplyEvent(KeyEvent(SDL_KEYUP, SDLK_ESCAPE), half);
    EXPECT_TRUE(in.GetKeyUp(SDLK_ESCAPE));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text is UTF-8: the second character takes two bytes, and both must come through
    // unchanged.
    SDL_strlcpy(text.text.text, "h\xC3\xA9", sizeof text.text.text);
    in.ApplyEvent(text, half);
    EXPECT_EQ(in.textInput(), "h\xC3\xA9");
    in.BeginFrame();
    EXPECT_EQ(in.textInput(), "");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    in.ApplyEvent(quit, half);
    EXPECT_TRUE(in.quitRequested());
}
