/*
 * Draws with the offscreen SDL renderer, saves the frame as a PNG and checks single pixels of it,
 * while NullRenderer gets many of the same calls to check sizes, failures and call counts without
 * pixels. The fixture gives each test a fresh 1080 x 1920 renderer and its own folder. A frame
 * runs from BeginFrame through the draw calls to Shot, which ends it, saves it and loads it back.
 * The window tests at the end start SDL video on its dummy driver, which the offscreen renderer
 * does without.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

using engine::Color;
using engine::FontSpec;
using engine::NullRenderer;
using engine::RectF;
using engine::SdlRenderer;
using engine::TextAnchor;
using engine::Vector2;
namespace fs = std::filesystem;

namespace {

// Reads pixels back from a PNG written by the renderer.
class Png {
public:
    // Converts to RGBA32, whose bytes lie in the order r, g, b, a on every platform, so At can
    // read them directly whatever format the PNG was loaded in. If loading fails the surface stays
    // null, and ok() has to be checked before the size or a pixel is asked for.
    explicit Png(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Png() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Color At(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than width * 4. Nothing checks x and y, so
        // they must lie inside the image.
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

::testing::AssertionResult Near(Color got, Color want, int tolerance = 2) {
    // Allows each channel to be off by the tolerance, to absorb rounding in blending: with the
    // default of 2, a wanted 133 accepts 131 to 135. One channel further off fails the whole
    // colour.
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
        return ::testing::AssertionFailure() << "got " << got.ToHex() << ", want " << want.ToHex();
    return ::testing::AssertionSuccess();
}

// An SVG of natural size 20 x 10: left half red, right half blue.
const char* kTwoHalvesSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" viewBox=\"0 0 20 10\">"
    "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/>"
    "<rect x=\"10\" y=\"0\" width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>";

// Owns the renderer and the scratch folder of one test. A test may drop renderer_ early; TearDown
// copes with it being empty.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("quorvel-render-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        std::string error;
        renderer_ = SdlRenderer::CreateOffscreen(1080, 1920, error);
        ASSERT_TRUE(renderer_) << error;
    }
    void TearDown() override {
        renderer_.reset();
        // With an error code remove_all reports a failure instead of throwing, so a leftover file
        // cannot fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Write(const std::string& name, const std::string& content) {
        std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Ends the frame, saves it and loads it back.
    std::unique_ptr<Png> Shot(engine::RenderBackend& r, const std::string& name = "shot.png") {
        r.EndFrame();
        std::string error;
        // An ASSERT is not possible in a function that returns a value. After a failed save the
        // caller gets a Png whose ok() is false.
        EXPECT_TRUE(r.SavePng(Path(name), error)) << error;
        return std::make_unique<Png>(Path(name));
    }

    fs::path dir_;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace

TEST(Color, FromHexReadsBothFormsAndRejectsTheRest) {
    struct Case {
        const char* text;
        std::optional<Color> want;
    } cases[] = {
        {"#87BD2E", Color{0x87, 0xBD, 0x2E, 255}},
        {"#ffa800", Color{0xFF, 0xA8, 0x00, 255}},
        {"#00FFD480", Color{0x00, 0xFF, 0xD4, 0x80}},
        {"#000000", Color::Black()},
        {"87BD2E", std::nullopt},
        {"#87BD2", std::nullopt},
        {"#87BD2EF", std::nullopt},
        {"#GGGGGG", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
    };
    // Six digits give an opaque colour and eight carry the alpha at the end. A missing #, any
    // other length or a letter outside A to F gives no value.
    for (const Case& c : cases) EXPECT_EQ(Color::FromHex(c.text), c.want) << c.text;
    EXPECT_EQ(Color(1, 2, 3, 4).ToHex(), "#01020304");
    EXPECT_EQ(Color::FromHex(Color(0xAB, 0xCD, 0xEF, 0x12).ToHex()), Color(0xAB, 0xCD, 0xEF, 0x12));
    // Halfway from 0 to 255 is 127.5, and the result is expected to round up to 128.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(128, 128, 128, 255));
    // Each channel is the product divided by 255: 50 * 128 / 255 is 25.1, so 25, and alpha is
    // scaled the same way.
    EXPECT_EQ(Color(200, 100, 50, 255).Modulate(Color(255, 0, 128, 128)), Color(200, 0, 25, 128));
}

TEST_F(RenderTest, SoftwareCanvasFillsRectanglesAndSavesThemAsPng) {
    // Works without SDL video: the offscreen renderer must not need a display.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    SdlRenderer& r = *renderer_;
    EXPECT_EQ(r.canvasSize(), (Vector2{1080, 1920}));
    r.BeginFrame(Color{10, 20, 30, 255});
    r.FillRect({100, 200, 50, 60}, Color{255, 0, 0, 255});
    // White at alpha 128 covers about half: red becomes 10 + 245 * 128 / 255 = 133, and in the
    // same way green 138 and blue 143.
    r.FillRect({500, 500, 100, 100}, Color{255, 255, 255, 128});  // half white over the clear colour
    r.FillRect({0, 1900, 1080, 20}, Color{0, 255, 0, 255});
    auto png = Shot(r);
    ASSERT_TRUE(png->ok());
    ASSERT_EQ(png->width(), 1080);
    ASSERT_EQ(png->height(), 1920);
    // Most probes sit on edges. The red rectangle starts at 100, 200 and is 50 x 60, so 149, 259
    // is its last pixel, while column 150, row 260 and column 99 must still show the clear colour.
    struct Probe {
        int x, y;
        Color want;
    } probes[] = {
        {0, 0, {10, 20, 30, 255}},        {100, 200, {255, 0, 0, 255}},  {149, 259, {255, 0, 0, 255}},
        {150, 259, {10, 20, 30, 255}},    {149, 260, {10, 20, 30, 255}}, {99, 200, {10, 20, 30, 255}},
        {550, 550, {133, 138, 143, 255}}, {0, 1919, {0, 255, 0, 255}},   {1079, 1899, {10, 20, 30, 255}},
    };
    for (const Probe& p : probes) EXPECT_TRUE(Near(png->At(p.x, p.y), p.want)) << p.x << "," << p.y;

    // The next frame starts from the clear colour again.
    r.BeginFrame(Color::Black());
    auto second = Shot(r, "second.png");
    // This point lay inside the red rectangle of the first frame.
    EXPECT_TRUE(Near(second->At(120, 230), Color::Black()));
}

TEST_F(RenderTest, SavePngNeedsAFrameAndAWritablePath) {
    std::string error;
    // No frame has been drawn yet, so there is nothing to save.
    EXPECT_FALSE(renderer_->SavePng(Path("early.png"), error));
    EXPECT_FALSE(error.empty());
    renderer_->BeginFrame(Color::Black());
    renderer_->EndFrame();
    // Cleared so that the text checked below can only come from the second failure.
    error.clear();
    EXPECT_FALSE(renderer_->SavePng((dir_ / "no-such-dir" / "x.png").string(), error));
    EXPECT_FALSE(error.empty());
}

TEST_F(RenderTest, SvgRasterisesAtTheRequestedSizeKeepingItsAspect) {
    std::string svg = Write("halves.svg", kTwoHalvesSvg);
    NullRenderer null;
    // The natural size is 20 x 10 and a 0 leaves that side free. The picture is fitted inside the
    // request by the smaller scale: 33 x 100 gives 1.65, so 33 x 16.5, rounded up to 17, and 200 x
    // 20 gives 2, so 40 x 20.
    struct Case {
        int reqW, reqH, wantW, wantH;
    } cases[] = {
        {40, 20, 40, 20}, {40, 0, 40, 20}, {0, 30, 60, 30}, {0, 0, 20, 10}, {33, 100, 33, 17}, {200, 20, 40, 20},
    };
    for (const Case& c : cases) {
        auto t = renderer_->LoadTexture(svg, c.reqW, c.reqH);
        ASSERT_TRUE(t) << c.reqW << "x" << c.reqH;
        EXPECT_EQ(t->width(), c.wantW) << c.reqW << "x" << c.reqH;
        EXPECT_EQ(t->height(), c.wantH) << c.reqW << "x" << c.reqH;
        // The null backend predicts the same size without rasterising.
        auto n = null.LoadTexture(svg, c.reqW, c.reqH);
        ASSERT_TRUE(n);
        EXPECT_EQ(n->width(), c.wantW) << "null " << c.reqW << "x" << c.reqH;
        EXPECT_EQ(n->height(), c.wantH) << "null " << c.reqW << "x" << c.reqH;
        EXPECT_EQ(n->nativeHandle(), nullptr);
    }
}

TEST_F(RenderTest, TexturesAreCachedByFileAndSizeWhileHeld) {
    std::string svg = Write("halves.svg", kTwoHalvesSvg);
    auto a = renderer_->LoadTexture(svg, 40, 20);
    auto b = renderer_->LoadTexture(svg, 40, 20);
    auto c = renderer_->LoadTexture(svg, 80, 40);
    ASSERT_TRUE(a && b && c);
    // The first texture is still held when the second request comes, so both share one object.
    // Another size is a raster of its own, even for the same file.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), c.get());
    EXPECT_EQ(c->width(), 80);
}

// A sprite whose drawn size changes every frame (a pulse) rasterises its SVG
// at a few size steps and draws them scaled; held still for a frame, it gets
// its exact size again. Drawn only now and then, it is always exact.
TEST_F(RenderTest, PulsingSpriteRasterisesAtSizeStepsAndExactWhenStill) {
    const std::string svg = Write("halves.svg", kTwoHalvesSvg);
    engine::Engine engine;
    NullRenderer null;
    engine::GameObject* g = engine::GameObject::Create("pulse");
    auto* sprite = g->AddComponent<engine::SpriteRenderer>();
    sprite->file = svg;
    sprite->size = {200, 100};
    const engine::View view = engine::View::Canvas({1080, 1920});
    // Draws the sprite once at the given scale and then moves the engine on by one frame, so calls
    // in a row count as consecutive frames. At scale 1 the sprite is 200 x 100 pixels.
    auto drawAt = [&](float scale) {
        g->transform().localScale = {scale, scale, 1};
        null.BeginFrame(Color::Black());
        sprite->Draw(null, view);
        null.EndFrame();
        engine.Frame();
    };
    drawAt(1.0f);
    // The load count of the null backend stands for the number of rasters made; the checks below
    // work on differences of it.
    const int first = null.counts().textureLoads;
    EXPECT_EQ(first, 1);
    for (int i = 1; i < 40; ++i) drawAt(1.0f + 0.005f * static_cast<float>(i));  // 201 to 239 px wide
    const int pulsing = null.counts().textureLoads - first;
    EXPECT_GE(pulsing, 1);
    EXPECT_LE(pulsing, 8) << "one raster per size step, not one per frame";
    drawAt(1.2f);  // 240 px wide: a step of 256 while it moves
    // Taken after the moving draw, so a load made for that size step is not charged to the still
    // draw that follows.
    const int moved = null.counts().textureLoads;
    drawAt(1.2f);  // held still: the exact size, once
    EXPECT_EQ(null.counts().textureLoads, moved + 1);
    drawAt(1.2f);
    const int before = null.counts().textureLoads;
    EXPECT_EQ(before, moved + 1) << "the exact raster is kept";
    // Drawn every other frame at a new size each time: exact every time.
    for (int i = 0; i < 3; ++i) {
        // The extra frame passes without drawing the sprite, so the next draw does not continue a
        // pulse. The widths are 260, 262 and 264, each loaded exactly, which adds three loads.
        engine.Frame();
        drawAt(1.3f + 0.01f * static_cast<float>(i));
    }
    EXPECT_EQ(null.counts().textureLoads, before + 3);
}

TEST_F(RenderTest, DrawnTexturesKeepTheirColoursAndHonourTintSourceAndFlip) {
    std::string svg = Write("halves.svg", kTwoHalvesSvg);
    auto tex = renderer_->LoadTexture(svg, 40, 20);
    ASSERT_TRUE(tex);
    SdlRenderer& r = *renderer_;
    r.BeginFrame(Color::Black());
    r.DrawTexture(*tex, nullptr, {100, 100, 200, 100});
    r.DrawTexture(*tex, nullptr, {100, 300, 200, 100}, Color{255, 255, 255, 255}, 0, {0.5f, 0.5f},
                  engine::Flip::Horizontal);
    // The source rectangle is in pixels of the 40 x 20 raster, so x from 20 to 40 is the blue
    // half.
    RectF rightHalf{20, 0, 20, 20};
    r.DrawTexture(*tex, &rightHalf, {100, 500, 100, 100});
    r.DrawTexture(*tex, nullptr, {100, 700, 200, 100}, Color{255, 255, 255, 128});
    r.DrawTexture(*tex, nullptr, {400, 100, 200, 100}, Color::White(), 180);  // half turn swaps the halves
    auto png = Shot(r);
    // Probes lie well inside each half, 40 and 160 pixels into a picture 200 wide, because
    // stretching may blend the colours at the seam. The last one is in the gap between two
    // pictures and must stay black.
    struct Probe {
        int x, y;
        Color want;
    } probes[] = {
        {140, 150, {255, 0, 0, 255}}, {260, 150, {0, 0, 255, 255}},  // as drawn
        {140, 350, {0, 0, 255, 255}}, {260, 350, {255, 0, 0, 255}},  // mirrored
        {150, 550, {0, 0, 255, 255}},                                // right half only
        {140, 750, {128, 0, 0, 255}}, {260, 750, {0, 0, 128, 255}},  // half alpha on black
        {440, 150, {0, 0, 255, 255}}, {560, 150, {255, 0, 0, 255}},  // rotated about the centre
        {350, 150, {0, 0, 0, 255}},
    };
    for (const Probe& p : probes) EXPECT_TRUE(Near(png->At(p.x, p.y), p.want, 4)) << p.x << "," << p.y;
}

TEST_F(RenderTest, MissingOrBrokenTextureGivesNullAndOneErrorLine) {
    std::string broken = Write("broken.png", "this is not a png");
    std::string brokenSvg = Write("broken.svg", "<svg nonsense");
    NullRenderer null;
    for (engine::RenderBackend* backend :
         {static_cast<engine::RenderBackend*>(renderer_.get()), static_cast<engine::RenderBackend*>(&null)}) {
        for (const std::string& file : {Path("missing.png"), Path("missing.svg"), broken, brokenSvg}) {
            // A new capture for each file, so that exactly one error line is required per load,
            // not per backend.
            engine::LogCapture cap;
            EXPECT_EQ(backend->LoadTexture(file, 32, 32), nullptr) << file;
            ASSERT_EQ(cap.Lines().size(), 1u) << file;
            EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Error);
            EXPECT_TRUE(cap.Contains(file)) << cap.Lines()[0].text;
        }
    }
    // Four files went to the null backend, and it must refuse the broken ones as well as the
    // missing ones.
    EXPECT_EQ(null.counts().failedLoads, 4);
}

TEST_F(RenderTest, PngTexturesLoadAtTheirOwnSize) {
    // Make a 6 x 4 PNG with the renderer itself.
    std::string error;
    auto small = SdlRenderer::CreateOffscreen(6, 4, error);
    ASSERT_TRUE(small) << error;
    small->BeginFrame(Color{0, 200, 0, 255});
    small->EndFrame();
    ASSERT_TRUE(small->SavePng(Path("small.png"), error)) << error;

    // A requested size applies to SVG only: the 100 x 100 is ignored and the PNG stays 6 x 4.
    auto t = renderer_->LoadTexture(Path("small.png"), 100, 100);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 6);
    EXPECT_EQ(t->height(), 4);
    NullRenderer null;
    auto n = null.LoadTexture(Path("small.png"));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->width(), 6);
    EXPECT_EQ(n->height(), 4);

    renderer_->BeginFrame(Color::Black());
    renderer_->DrawTexture(*t, nullptr, {10, 10, 60, 40});
    auto png = Shot(*renderer_);
    // The picture covers 10 to 70 across and 10 to 50 down, so this is its centre.
    EXPECT_TRUE(Near(png->At(40, 30), Color{0, 200, 0, 255}));
}

TEST_F(RenderTest, TextDrawsInsideItsMeasuredBox) {
    SdlRenderer& r = *renderer_;
    FontSpec font{"", 64, false};
    Vector2 size = r.MeasureText("Quorvel", font);
    EXPECT_GT(size.x, 100);
    EXPECT_GT(size.y, 50);
    // The other font variant may come out equally wide; the 1 leaves room for rounding.
    EXPECT_GT(r.MeasureText("Quorvel", FontSpec{"", 64, true}).x, size.x - 1);
    Vector2 twoLines = r.MeasureText("Quorvel\nQ", font);
    // The width is that of the widest line, so the short second line changes only the height.
    EXPECT_FLOAT_EQ(twoLines.x, size.x);
    EXPECT_GT(twoLines.y, size.y * 1.5f);
    EXPECT_EQ(r.MeasureText("", font), (Vector2{}));
    EXPECT_GT(r.GetFontMetrics(font).lineHeight, 50);

    r.BeginFrame(Color::Black());
    r.DrawText("Quorvel", font, {540, 960}, Color{255, 255, 0, 255}, TextAnchor::Center);
    auto png = Shot(r);
    int inside = 0, outside = 0;
    // Scans a 480 x 320 area around the anchor point, wide enough to catch text that spills out of
    // its box.
    for (int y = 800; y < 1120; ++y) {
        for (int x = 300; x < 780; ++x) {
            Color c = png->At(x, y);
            // Skips the background and the faintest edge pixels; what remains must be yellow,
            // shaded towards black at most.
            if (c.r < 40 && c.g < 40) continue;
            EXPECT_LT(c.b, 40) << "text colour is yellow";
            // The anchor is the middle of the box, so a pixel is inside if it is within half the
            // measured size, plus one pixel for rounding.
            bool in = std::abs(x - 540) <= size.x / 2 + 1 && std::abs(y - 960) <= size.y / 2 + 1;
            (in ? inside : outside) += 1;
        }
    }
    // Without a minimum, a frame with no text at all would pass the check for stray pixels.
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, TextLinesAreCachedAndOldOnesEvicted) {
    SdlRenderer& r = *renderer_;
    r.SetTextCacheCapacity(2);
    r.BeginFrame(Color::Black());
    FontSpec font{"DejaVu Sans", 24, false};
    r.DrawText("one", font, {0, 0}, Color::White());
    r.DrawText("one", font, {0, 40}, Color::White());
    // The same text in the same font is one entry, wherever it is drawn.
    EXPECT_EQ(r.textCacheSize(), 1u);
    // Each line is an entry of its own. With "one" that would make three, so one has to go to stay
    // within the capacity of 2.
    r.DrawText("two\nthree", font, {0, 80}, Color::White());
    EXPECT_EQ(r.textCacheSize(), 2u);
    r.DrawText("four", font, {0, 200}, Color::White());
    EXPECT_EQ(r.textCacheSize(), 2u);
    auto png = Shot(r);
    int lit = 0;
    for (int y = 200; y < 230; ++y)
        for (int x = 0; x < 60; ++x) lit += png->At(x, y).r > 128;
    EXPECT_GT(lit, 20) << "an evicted cache still draws the newest line";
}

TEST_F(RenderTest, UnknownFontFamilyFallsBackWithOneErrorLine) {
    engine::LogCapture cap;
    FontSpec font{"No Such Family", 30, false};
    Vector2 a = renderer_->MeasureText("abc", font);
    Vector2 b = renderer_->MeasureText("abc", font);
    // An unknown family must measure exactly like the fallback font, not like an empty or
    // estimated text.
    EXPECT_EQ(a, renderer_->MeasureText("abc", FontSpec{"", 30, false}));
    EXPECT_EQ(a, b);
    // The unknown family was measured twice but is reported once.
    EXPECT_EQ(cap.Lines().size(), 1u);
}

TEST_F(RenderTest, TexturesMayOutliveTheirRenderer) {
    std::string svg = Write("halves.svg", kTwoHalvesSvg);
    auto tex = renderer_->LoadTexture(svg, 20, 10);
    ASSERT_TRUE(tex);
    // Reverses the usual order of release: the renderer goes first while the texture is still
    // held. A fault would show as a crash in the next step, so there is no value to compare.
    renderer_.reset();
    tex.reset();  // must not touch the freed renderer
    SUCCEED();
}

TEST(NullRenderer, CountsCallsAndEstimatesText) {
    NullRenderer r;
    r.BeginFrame(Color::Black());
    r.FillRect({0, 0, 1, 1}, Color::White());
    r.FillRect({0, 0, 1, 1}, Color::White());
    // Built directly instead of loaded, so the test needs no image file.
    engine::Texture t(4, 4, "", &r);
    r.DrawTexture(t, nullptr, {0, 0, 4, 4});
    r.DrawText("hi", FontSpec{}, {0, 0}, Color::White());
    r.EndFrame();
    EXPECT_EQ(r.counts().beginFrames, 1);
    EXPECT_EQ(r.counts().fillRects, 2);
    EXPECT_EQ(r.counts().textureDraws, 1);
    EXPECT_EQ(r.counts().textDraws, 1);
    EXPECT_EQ(r.counts().endFrames, 1);
    // Code points, not bytes: "é" is one character.
    EXPECT_EQ(r.MeasureText("h\xC3\xA9", FontSpec{"", 10, false}), r.MeasureText("ab", FontSpec{"", 10, false}));
    EXPECT_GT(r.MeasureText("a\nb", FontSpec{"", 10, false}).y, r.MeasureText("a", FontSpec{"", 10, false}).y);
    std::string error;
    // This backend keeps no pixels, so saving has to fail even after a complete frame.
    EXPECT_FALSE(r.SavePng("/tmp/never.png", error));
    r.ResetCounts();
    EXPECT_EQ(r.counts().fillRects, 0);
}

// A real window on SDL's dummy video driver: the canvas is drawn offscreen and
// read back at canvas size, and pointer events arrive in canvas coordinates.
TEST(Window, OpensOnTheDummyDriverDrawsAndPumpsEvents) {
    // SDL picks its driver when video starts, so this has to come before Window::Open.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    engine::WindowOptions options;
    options.vsync = false;
    auto window = engine::Window::Open(options, error);
    ASSERT_TRUE(window) << error;
    int w = 0, h = 0;
    SDL_GetWindowSize(window->native(), &w, &h);
    // The default window is half the 1080 x 1920 canvas on each side, and the pointer check below
    // relies on that factor of 2.
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);

    engine::SdlRenderer& r = window->renderer();
    r.BeginFrame(Color{0, 0, 80, 255});
    // Covers only the top left quarter of the canvas. If drawing used window units it would fill
    // everything, and the probe at 1000, 1800 would come out red.
    r.FillRect({0, 0, 540, 960}, Color{200, 0, 0, 255});
    r.EndFrame();
    std::string path = (fs::temp_directory_path() / ("quorvel-window-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(r.SavePng(path, error)) << error;  // after EndFrame: the last frame
    {
        Png png(path);
        ASSERT_TRUE(png.ok());
        EXPECT_EQ(png.width(), 1080);
        EXPECT_EQ(png.height(), 1920);
        EXPECT_TRUE(Near(png.At(10, 10), Color{200, 0, 0, 255}));
        EXPECT_TRUE(Near(png.At(1000, 1800), Color{0, 0, 80, 255}));
    }
    fs::remove(path);

    engine::Input input;
    input.BeginFrame();
    SDL_PumpEvents();
    // Throws away whatever opening the window put in the queue, so that the pump below meets the
    // two events pushed here.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.windowID = SDL_GetWindowID(window->native());
    down.button.button = SDL_BUTTON_LEFT;
    down.button.state = SDL_PRESSED;
    // The middle of the 540 x 960 window, in window units; the canvas position must come out as
    // twice that, 540, 960.
    down.button.x = 270;
    down.button.y = 480;
    SDL_PushEvent(&down);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = down.button.windowID;
    // Closing the window must count as a request to quit even though no SDL_QUIT event is pushed.
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    window->PumpEvents(input);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_NEAR(input.mousePosition().x, 540, 1);
    EXPECT_NEAR(input.mousePosition().y, 960, 1);
    EXPECT_TRUE(input.quitRequested());
}

TEST(Window, ReportsWhySdlCouldNotOpenIt) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    auto window = engine::Window::Open({}, error);
    // Put back before the checks, since the environment is shared by all tests of the process and
    // a later one would otherwise meet the bad driver name.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(window, nullptr);
    // rfind with start 0 matches only at the beginning, so this tests the prefix and leaves the
    // reason after it open.
    EXPECT_EQ(error.rfind("Cannot open the game window: ", 0), 0u) << error;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a failed open leaves SDL video stopped";
}
