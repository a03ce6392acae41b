// The screen kit: where a sprite name points, which pieces let a press
// through to the control under them, the skin button's look while held, and
// what a label's definition sets.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "shell/ScreenKit.h"

using namespace engine;
using quorvel::shell::ScreenKit;

namespace {

// Builds widgets with ScreenKit on a 1080 by 1920 canvas and checks them in two ways: by reading
// the fields the kit filled in, and by sending pointer input through whole engine frames. Frame
// injects one pointer state and runs one engine frame, and Tap chains two of them into a press and
// a release. A widget added by a test needs UpdateLayout before it is tapped, so that its
// rectangle is in place. The canvas settings, the event system and the input are global, so the
// fixture resets them on both sides of a test.
class ScreenKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the canvas is built; the boxes and tap points below are in these units, with
        // {540, 960} as the middle of the screen.
        ui::Canvas::SetScreenSize({1080, 1920});
        ui::Canvas::SetMeasuringBackend(&measure);
        ui::EventSystem::Current().Reset();
        Input::Current().Reset();
        root = GameObject::Create("Canvas");
        root->AddComponent<ui::RectTransform>();
        canvas = root->AddComponent<ui::Canvas>();
        canvas->UpdateLayout();
    }
    void TearDown() override {
        // The static would otherwise keep pointing at measure, a member that dies with the
        // fixture.
        ui::Canvas::SetMeasuringBackend(nullptr);
        ui::EventSystem::Current().Reset();
        Input::Current().Reset();
    }
    // BeginFrame has to come before the injections, which belong to the new frame, and
    // engine.Frame then handles them. The flags mark changes, not a held state: with both false
    // the pointer only moves and a button already down stays down.
    void Frame(Vector2 p, bool down, bool up = false) {
        Input& in = Input::Current();
        in.BeginFrame();
        in.InjectMouseMove(p);
        if (down) in.InjectMouse(0, true, p);
        if (up) in.InjectMouse(0, false, p);
        engine.Frame();
    }
    // Press and release go into separate frames, so the button is seen held before it is let go.
    void Tap(Vector2 p) {
        Frame(p, true);
        Frame(p, false, true);
    }

    // Declared before measure and so destroyed after it; by then TearDown has already detached
    // measure from the canvas.
    Engine engine;
    NullRenderer measure;
    GameObject* root = nullptr;
    ui::Canvas* canvas = nullptr;
};

// A name without a slash gets the "ui/" prefix, while one with a slash anywhere is left alone, so
// "ui/badge" is not prefixed twice.
TEST_F(ScreenKitTest, ABareNameIsTheSkinsSpriteAndAPathStandsAsItIs) {
    const struct {
        const char* sprite;
        const char* path;
    } cases[] = {
        {"", ""},
        {"panel_stone", "ui/panel_stone"},
        {"button_green_pressed", "ui/button_green_pressed"},
        {"ui/badge", "ui/badge"},
        {"map/icon_lock", "map/icon_lock"},
        {"Sprites/heroes/ally_3", "Sprites/heroes/ally_3"},
        {"/tmp/art/fx.svg", "/tmp/art/fx.svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        EXPECT_EQ(quorvel::shell::ScreenKit::SpritePath(c.sprite), c.path);
        GameObject* g = GameObject::Create("image");
        EXPECT_EQ(quorvel::shell::ScreenKit::AddImage(g, c.sprite)->sprite, c.path);
        // The picture hangs under g, so destroying g removes both objects.
        EXPECT_EQ(quorvel::shell::ScreenKit::Picture(GameObject::Create("picture", g), c.sprite)->sprite, c.path);
        Destroy(g);
    }
}

TEST_F(ScreenKitTest, APictureOverAButtonLetsThePressThroughAnImageTakesIt) {
    for (bool picture : {true, false}) {
        SCOPED_TRACE(picture ? "picture" : "image");
        ui::Button* button = quorvel::shell::ScreenKit::MakeButton(root, "green", "PLAY", {340, 860, 400, 200});
        int clicks = 0;
        button->onClick.Connect([&clicks] { ++clicks; });
        // Covers exactly the button's rectangle and is added after it under the same parent, so it
        // lies on top. The tap at {540, 960} hits the centre of both.
        GameObject* cover = quorvel::shell::ScreenKit::Place(root, "cover", 340, 860, 400, 200);
        if (picture)
            quorvel::shell::ScreenKit::Picture(cover, "glow");
        else
            quorvel::shell::ScreenKit::AddImage(cover, "glow");
        canvas->UpdateLayout();
        Tap({540, 960});
        EXPECT_EQ(clicks, picture ? 1 : 0);
        // The click handler holds a reference to this round's counter, so the button has to go
        // before the next round; the frame below carries the destruction out.
        Destroy(button->gameObject());
        Destroy(cover);
        engine.Frame();
    }
}

TEST_F(ScreenKitTest, TheSkinButtonTintsWhileHeldAndLooksPlainOnceLetGo) {
    ui::Button* button = quorvel::shell::ScreenKit::MakeButton(root, "orange", "GO", {340, 860, 400, 200});
    auto* art = button->GetComponent<ui::Image>();
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->sprite, "ui/button_orange");
    canvas->UpdateLayout();
    Frame({540, 960}, true);
    EXPECT_EQ(art->sprite, "ui/button_orange_pressed");
    EXPECT_LT(art->transitionTint.r, 255);
    // Let go with the pointer still over it (a tap on a touch screen): no
    // hover tint stays behind.
    Frame({540, 960}, false, true);
    // Sixty frames with the pointer resting on the button give a fading tint time to settle.
    for (int i = 0; i < 60; ++i) Frame({540, 960}, false);
    EXPECT_EQ(art->sprite, "ui/button_orange");
    // A little slack below the full 255 for the fade, yet enough to tell a plain look from 245.
    EXPECT_GT(art->transitionTint.r, 250);  // the engine's own hover tint is 245
}

TEST_F(ScreenKitTest, ALabelsDefinitionSetsWhatItNamesAndKeepsTheSkinsDefaults) {
    using Def = quorvel::shell::ScreenKit::TextDef;
    // A field a definition leaves out keeps its default: centred, white, display font, bold, no
    // outline. Turning display off changes two things at once, the font and the bold flag.
    const struct {
        const char* name;
        Def def;
        TextAnchor align;
        Color color;
        const char* font;
        bool bold;
        float outline;
    } cases[] = {
        {"size only", {.size = 30}, TextAnchor::Center, Color::White(), ui::kDisplayFont, true, 0},
        {"body face", {.size = 30, .display = false}, TextAnchor::Center, Color::White(), ui::kBodyFont, false, 0},
        {"left, gold, outlined",
         {.size = 30, .align = TextAnchor::Left, .color = quorvel::shell::ScreenKit::kGold, .outline = 3},
         TextAnchor::Left,
         quorvel::shell::ScreenKit::kGold,
         ui::kDisplayFont,
         true,
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Text* t = quorvel::shell::ScreenKit::Label(root, "Music", {40, 220, 300, 60}, c.def);
        EXPECT_EQ(t->text, "Music");
        EXPECT_EQ(t->fontSize, 30);
        EXPECT_EQ(t->alignment, c.align);
        EXPECT_EQ(t->color, c.color);
        EXPECT_EQ(t->font, c.font);
        EXPECT_EQ(t->bold, c.bold);
        EXPECT_EQ(t->outlineWidth, c.outline);
        // The outline colour is set even when the width is 0.
        EXPECT_EQ(t->outlineColor, quorvel::shell::ScreenKit::kOutline);
        // Placed from the parent's top-left corner like a mock-up.
        auto* rt = t->GetComponent<ui::RectTransform>();
        EXPECT_EQ(rt->sizeDelta, (Vector2{300, 60}));
        // The position is that of the label's centre, with y growing upwards: x is 40 + 300 / 2 =
        // 190, and y is 220 + 60 / 2 = 250 below the top edge, hence -250.
        EXPECT_EQ(rt->anchoredPosition, (Vector2{190, -250}));
        Destroy(t->gameObject());
    }
}

TEST(ScreenKitBox, TakesWhateverNumbersALayoutWorksOut) {
    const int column = 2, row = 3;
    // Braces reject narrowing conversions, so compiling this mix of int, float, double and
    // unsigned is part of the check. The values are 2 * 140 = 280 and 3 * 90 + 0.5 = 270.5, which
    // a float holds exactly.
    const quorvel::shell::ScreenKit::Box box{column * 140, row * 90 + 0.5f, 120.0, 80u};
    EXPECT_EQ(box.x, 280);
    EXPECT_EQ(box.y, 270.5f);
    EXPECT_EQ(box.w, 120);
    EXPECT_EQ(box.h, 80);
}

}  // namespace
