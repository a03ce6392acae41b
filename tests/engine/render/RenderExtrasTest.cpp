/*
 * Follows drawing from asset to pixel: sprite sheets are loaded, drawables sorted and placed
 * through the camera, and the result checked in a renderer. Tests that compare colours draw with
 * SDL and read the pixels back; those that need call counts or placements use NullRenderer, which
 * has no pixels to read. Scene tests create an Engine, add objects to it and hand it to RenderPass
 * together with a renderer. The asset root, sheet cache, sorting layers, overlays and time scale
 * are reached through static calls, so a test that changes one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteSheet.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An output stream does not create folders, so they are made first. The stream is a temporary that
// closes at the end of its statement, so the file is complete on disk when Write returns.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A temporary asset root with an atlas and two images.
class AssetRootTest : public ::testing::Test {
protected:
    // The process id and the test name make the folder unique, so test processes running side by
    // side do not delete each other's files.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("quorvel-visual-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_);
        // The atlas gives its own size, 64 by 32, and the sprite rectangles are measured in those
        // units. They need not be pixels of the loaded texture, which may be rasterised larger.
        Write(root_ / "ui/icons.json",
              R"({"image": "icons.svg", "size": [64, 32], "sprites": [
                  {"name": "coin", "x": 0, "y": 0, "w": 32, "h": 32},
                  {"name": "gem", "x": 32, "y": 0, "w": 32, "h": 32}]})");
        Write(
            root_ / "ui/icons.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"><rect width="32" height="32" fill="#ff0000"/><rect x="32" width="32" height="32" fill="#0000ff"/></svg>)");
        Write(
            root_ / "ui/star.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#ffff00"/></svg>)");
        Write(root_ / "ui/bad.json", R"({"image": "../../etc/passwd", "sprites": []})");
        Resources::SetRoot(root_);
        // The tests use the same sheet names under different roots, so a sheet cached under an
        // earlier root must not answer for this one.
        SpriteSheet::ClearCache();
    }
    // Cached sheets and the root setting are dropped before the folder they refer to is removed.
    void TearDown() override {
        SpriteSheet::ClearCache();
        Resources::SetRoot({});
        fs::remove_all(root_);
    }
    fs::path root_;
};

// Rows are packed without padding, four bytes a pixel: at width 64, pixel (2, 2) starts at byte (2
// * 64 + 2) * 4 = 520. There is no range check, and an x past the width would read from the next
// row.
Color PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// The dummy video driver has to be chosen before SDL starts, and lets the tests run without a
// display. On failure the reason is recorded and null is returned, so callers assert on the result
// before using it.
std::unique_ptr<SdlRenderer> Offscreen(int w, int h) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto r = SdlRenderer::CreateOffscreen(w, h, error);
    EXPECT_TRUE(r) << error;
    return r;
}

}  // namespace

TEST_F(AssetRootTest, SheetSpritesAreFoundByExactName) {
    auto sheet = SpriteSheet::Load("ui/icons");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->sprites().size(), 2u);
    const Sprite* gem = sheet->Find("gem");
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->rect, RectF(32, 0, 32, 32));
    EXPECT_EQ(fs::path(gem->file).filename(), "icons.svg");
    EXPECT_EQ(sheet->Find("Gem"), nullptr);  // exact names only
    EXPECT_EQ(sheet->Find("ge"), nullptr);
    EXPECT_EQ(SpriteSheet::Load("ui/icons"), sheet);  // cached

    auto all = SpriteSheet::LoadAll("ui/icons");
    ASSERT_TRUE(SpriteSheet::Find(all, "coin"));
    auto single = SpriteSheet::LoadAll("ui/star");  // a plain image is a sheet of one
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].name, "star");
    EXPECT_TRUE(single[0].whole());

    // The part before the colon names the sheet and the part after it the sprite. An unknown
    // sprite gives an empty result and a log line, as checked below.
    auto picked = SpriteSheet::LoadSprite("ui/icons:coin");
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->rect, RectF(0, 0, 32, 32));

    LogCapture cap;
    EXPECT_FALSE(SpriteSheet::LoadSprite("ui/icons:ruby"));
    EXPECT_TRUE(cap.Has("Sprite \"ruby\" is not in sheet \"ui/icons\""));
    EXPECT_FALSE(SpriteSheet::Load("ui/bad"));  // its image leaves the asset root
    EXPECT_TRUE(SpriteSheet::LoadAll("ui/none").empty());
}

TEST_F(AssetRootTest, SheetRegionsScaleWithTheRasterAndDrawTheirPart) {
    auto r = Offscreen(64, 64);
    ASSERT_TRUE(r);
    auto sheet = SpriteSheet::Load("ui/icons");
    // The SVG is rasterised at 128 by 64, a factor of 2, so gem's rectangle (32, 0, 32, 32)
    // becomes (64, 0, 64, 64) in texture pixels. Using the sheet's numbers unscaled would pick the
    // red half.
    auto tex = r->LoadTexture(sheet->imageFile(), 128, 64);  // twice the sheet size
    ASSERT_TRUE(tex);
    EXPECT_EQ(sheet->Find("gem")->SourceIn(*tex), RectF(64, 0, 64, 64));

    Engine engine;
    GameObject* g = GameObject::Create("gem");
    // There is no camera here, so positions are canvas pixels. The 40-pixel sprite centred on (32,
    // 32) covers 12 to 52 both ways, which leaves (2, 2) as background.
    g->transform().localPosition = {32, 32, 0};
    auto* s = g->AddComponent<SpriteRenderer>();
    s->sprite = *sheet->Find("gem");
    s->size = {40, 40};
    RenderPass::DrawFrame(engine, *r, Color::Black());
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r->ReadPixels(nullptr, px, w, h));
    EXPECT_EQ(PixelAt(px, w, 32, 32), Color(0, 0, 255, 255));  // the blue half only
    EXPECT_EQ(PixelAt(px, w, 2, 2), Color(0, 0, 0, 255));
}

TEST(CameraTest, ConvertsBetweenScreenAndWorld) {
    struct Case {
        float size;
        Vector2 position;
        Vector2 canvas;
        Vector2 screen;
        Vector2 world;
    };
    // orthographicSize is half the visible height, so pixels per unit are canvas height / (2 *
    // size): 1920 / 19.2 = 100. In the fourth case 1920 / 9.6 = 200, so 200 pixels right and down
    // of the centre is one unit each way from (3, -2), giving (4, -3).
    const Case cases[] = {
        {9.6f, {0, 0}, {1080, 1920}, {540, 960}, {0, 0}},         // centre
        {9.6f, {0, 0}, {1080, 1920}, {640, 860}, {1, 1}},         // 100 px per unit, y up
        {9.6f, {0, 0}, {1080, 1920}, {0, 1920}, {-5.4f, -9.6f}},  // lower-left corner
        {4.8f, {3, -2}, {1080, 1920}, {540 + 200, 960 + 200}, {4, -3}},
        {9.6f, {0, 0}, {540, 960}, {320, 430}, {1, 1}},  // half-size canvas: 50 px per unit
    };
    Engine engine;
    GameObject* g = GameObject::Create("cam");
    auto* cam = g->AddComponent<Camera>();
    for (const Case& c : cases) {
        cam->orthographicSize = c.size;
        g->transform().localPosition = {c.position.x, c.position.y, 0};
        cam->SetCanvasSize(c.canvas);
        const Vector3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.screen.x;
        EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.screen.y;
        // Maps the point back to check that the two conversions are inverses. Screen values reach
        // 1920, where neighbouring floats are about 0.0001 apart, so the tolerance is wider than
        // for world values.
        const Vector2 s = cam->WorldToScreenPoint({c.world.x, c.world.y, 0});
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    }
    // The loop leaves the last case's settings on the camera, so the first case's are restored. At
    // 100 pixels per unit the canvas shows 10.8 by 19.2 units, with the rectangle's origin at the
    // lower-left corner.
    cam->orthographicSize = 9.6f;
    cam->SetCanvasSize({1080, 1920});
    g->transform().localPosition = {};
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 100);
    EXPECT_EQ(cam->WorldRect(), RectF(-5.4f, -9.6f, 10.8f, 19.2f));
    EXPECT_EQ(Camera::main(), cam);
}

TEST(CameraTest, MainCameraPrefersTheTaggedOne) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* a = GameObject::Create("a")->AddComponent<Camera>();
    GameObject* bObj = GameObject::Create("b");
    bObj->tag = "MainCamera";
    auto* b = bObj->AddComponent<Camera>();
    // The tag outweighs creation order, since a was made first. Once the tagged camera is
    // inactive, the search falls back to the untagged one.
    EXPECT_EQ(Camera::main(), b);
    bObj->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
}

TEST(CameraTest, ShakeMovesTheViewForItsDurationOnly) {
    Engine engine;
    GameObject* g = GameObject::Create("cam");
    g->transform().localPosition = {2, 3, 0};
    auto* cam = g->AddComponent<Camera>();
    ASSERT_TRUE(Camera::FindShakePreset("CastleTakeHitPreset"));
    EXPECT_TRUE(cam->ShakePreset("CastleTakeHitPreset"));
    EXPECT_TRUE(cam->shaking());
    float largest = 0;
    // Ten frames are about 0.17 s, inside the 0.3 s preset. The offset may not exceed the 0.18
    // strength, with a small allowance for rounding, and the largest one seen must be big enough
    // to count as movement.
    for (int i = 0; i < 10; ++i) {
        engine.Frame();
        const Vector2 off = cam->shakeOffset();
        largest = std::max(largest, off.Length());
        EXPECT_LE(off.Length(), 0.18f * 1.001f);
        EXPECT_EQ(g->transform().position(), Vector3(2, 3, 0));  // the object stays put
    }
    EXPECT_GT(largest, 0.02f);
    engine.RunFrames(20);  // past 0.3 s
    EXPECT_FALSE(cam->shaking());
    EXPECT_EQ(cam->shakeOffset(), Vector2(0, 0));
    // The shake is added to the view and never written to the transform, so the view centre
    // returns exactly to the object's position.
    EXPECT_EQ(cam->view().center, Vector2(2, 3));

    LogCapture cap;
    EXPECT_FALSE(cam->ShakePreset("Nope"));
    EXPECT_TRUE(cap.Has("Unknown camera shake preset \"Nope\""));

    // Scaled time: a paused game holds the shake; unscaled keeps it going.
    cam->Shake(0.5f, 1);
    // Sixty frames at time scale 0 would outlast the half-second shake if it ran on real time.
    // After the switch to unscaled time, 40 frames, about 0.67 s, are enough to end it.
    Time::SetTimeScale(0);
    engine.RunFrames(60);
    EXPECT_TRUE(cam->shaking());
    cam->unscaledShake = true;
    engine.RunFrames(40);
    EXPECT_FALSE(cam->shaking());
    // Put back because the scale is a static setting that other time-based checks rely on.
    Time::SetTimeScale(1);
}

TEST(RenderPassTest, SortsByLayerThenOrderThenPersistenceThenHierarchy) {
    Engine engine;
    auto add = [](const char* name, const char* layer, int order, GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        auto* r = g->AddComponent<RectRenderer>();
        r->sortingLayer = layer;
        r->sortingOrder = order;
        return g;
    };
    // Created first but listed after the other Default objects of order 0, because a persistent
    // object sorts behind scene objects of the same layer and order.
    GameObject* keep = add("keptDefault", "Default", 0);
    DontDestroyOnLoad(keep);
    // The layer is compared before the order: cover stays last with -5, and bg comes first with
    // 100.
    add("cover", "Cover", -5);
    GameObject* parent = add("heroBack", "Hero", 0);
    add("heroChild", "Hero", 0, parent);
    add("enemyHigh", "Enemy", 10);
    add("bg", "Background", 100);
    add("defaultLow", "Default", -1);
    add("default", "Default", 0);
    // Must be open before the sort, or the warning about the unknown layer could be missed.
    LogCapture cap;
    add("oddLayer", "NoSuchLayer", 0);  // sorts as Default
    add("ui", "UI", -100);
    std::vector<std::string> names;
    for (Drawable* d : RenderPass::SortedDrawables(engine)) names.push_back(d->gameObject()->name);
    const std::vector<std::string> want = {"bg",        "defaultLow", "default",   "oddLayer", "keptDefault",
                                           "enemyHigh", "heroBack",   "heroChild", "ui",       "cover"};
    EXPECT_EQ(names, want);
    EXPECT_TRUE(cap.Has("Unknown sorting layer \"NoSuchLayer\", drawn as \"Default\""));
}

// The pass keeps its list between frames; every change that moves a
// drawable in the order is seen the next time it is asked.
TEST(RenderPassTest, KeptDrawListFollowsEveryChange) {
    Engine engine;
    auto add = [](const char* name, GameObject* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->AddComponent<RectRenderer>();
        return g;
    };
    GameObject* a = add("a");
    GameObject* b = add("b");
    GameObject* c = add("c");
    auto order = [&engine] {
        std::string out;
        for (Drawable* d : RenderPass::SortedDrawables(engine)) out += d->gameObject()->name;
        return out;
    };
    EXPECT_EQ(order(), "abc");
    // Asked again with nothing changed, the kept list has to give the same answer.
    EXPECT_EQ(order(), "abc");
    // sortingOrder and sortingLayer are plain fields, so no setter tells the pass about a write.
    // It has to notice the new values itself when asked for the list.
    a->GetComponent<RectRenderer>()->sortingOrder = 1;  // a field written in place
    EXPECT_EQ(order(), "bca");
    c->GetComponent<RectRenderer>()->sortingLayer = "Background";
    EXPECT_EQ(order(), "cba");
    c->GetComponent<RectRenderer>()->sortingLayer = "Default";
    a->GetComponent<RectRenderer>()->sortingOrder = 0;
    // With layer and order equal again, the hierarchy decides, so moving c to the front of its
    // siblings gives c, a, b.
    c->SetAsFirstSibling();
    EXPECT_EQ(order(), "cab");
    b->SetActive(false);
    EXPECT_EQ(order(), "ca");
    b->SetActive(true);
    a->GetComponent<RectRenderer>()->SetEnabled(false);
    EXPECT_EQ(order(), "cb");
    // With equal keys a child follows its parent, so d comes after b.
    add("d", b);
    EXPECT_EQ(order(), "cbd");
    // The order is not passed down to children: b moves to 2 while d keeps 0, so d now draws
    // before its own parent.
    b->GetComponent<RectRenderer>()->sortingOrder = 2;
    Destroy(c);
    engine.Frame();
    EXPECT_EQ(order(), "db");
    // Reverses the two layers, so Background draws last: a and d at order 0, b at 2, then e. Reset
    // brings Background to the front again, which moves e to the start without any drawable having
    // changed.
    SortingLayers::Set({"Default", "Background"});
    a->GetComponent<RectRenderer>()->SetEnabled(true);
    GameObject* e = add("e");
    e->GetComponent<RectRenderer>()->sortingLayer = "Background";
    EXPECT_EQ(order(), "adbe");
    SortingLayers::Reset();
    EXPECT_EQ(order(), "eadb");
}

TEST(RenderPassTest, OverlaysDrawAfterTheWorldInTheirOrder) {
    Engine engine;
    NullRenderer r;
    std::vector<std::string> calls;
    GameObject::Create("box")->AddComponent<RectRenderer>();
    // The overlay with the higher number is registered first, so the expected calls show that the
    // number decides and not the order of registration.
    const int late = RenderPass::AddOverlay(
        [&](RenderBackend& b) { calls.push_back("late:" + std::to_string(b.canvasWidth())); }, 10);
    const int early = RenderPass::AddOverlay([&](RenderBackend&) { calls.push_back("early"); }, -1);
    RenderPass::DrawFrame(engine, r, Color::Black());
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "late:1080"}));
    EXPECT_EQ(r.counts().fillRects, 1);
    // Overlays stay registered after the frame and hold a reference to calls, so they must be
    // removed before that vector goes out of scope.
    RenderPass::RemoveOverlay(late);
    RenderPass::RemoveOverlay(early);
    calls.clear();
    RenderPass::DrawFrame(engine, r, Color::Black());
    EXPECT_TRUE(calls.empty());
}

TEST(LineTiling, SplitsWhereTheTextureWraps) {
    using Span = LineRenderer::Span;
    // A span holds the stretch of the line it covers, from and to, and the texture range u0 to u1
    // drawn on it. No span crosses a texture edge, so u stays within 0 to 1.
    struct Case {
        const char* what;
        float length, repeats, offset;
        std::vector<Span> want;
    };
    // With length 4 and 1.5 repeats, one repeat is 8/3 long, so the second span ends at 4 with
    // half the texture used. With offset 0.5 on length 2 the texture starts halfway and wraps at
    // 1. An offset of -1.5 wraps to 0.5 and gives the same spans.
    const Case cases[] = {
        {"whole repeats", 6, 2, 0, {{0, 3, 0, 1}, {3, 6, 0, 1}}},
        {"a part repeat at the end", 4, 1.5f, 0, {{0, 8 / 3.0f, 0, 1}, {8 / 3.0f, 4, 0, 0.5f}}},
        {"shifted by half", 2, 1, 0.5f, {{0, 1, 0.5f, 1}, {1, 2, 0, 0.5f}}},
        {"offsets wrap, also negative", 2, 1, -1.5f, {{0, 1, 0.5f, 1}, {1, 2, 0, 0.5f}}},
        {"less than one repeat", 5, 0.5f, 0.25f, {{0, 5, 0.25f, 0.75f}}},
        {"no length", 0, 3, 0, {}},
        {"no repeats", 3, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto got = LineRenderer::Tiles(c.length, c.repeats, c.offset);
        // The counts have to match before the loop indexes both lists.
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].from, c.want[i].from, 1e-5);
            EXPECT_NEAR(got[i].to, c.want[i].to, 1e-5);
            EXPECT_NEAR(got[i].u0, c.want[i].u0, 1e-5);
            EXPECT_NEAR(got[i].u1, c.want[i].u1, 1e-5);
        }
    }
    // A billion repeats would otherwise ask for a billion spans, so the list stops at 4096.
    EXPECT_EQ(LineRenderer::Tiles(1e9f, 1e9f, 0).size(), 4096u);  // bounded
}

TEST(LineRendererTest, FollowsAnchorsScrollsAndJags) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->transform().localPosition = {9, 0, 0};
    auto* line = GameObject::Create("laser")->AddComponent<LineRenderer>();
    line->startAnchor = a;
    line->endAnchor = b;
    line->tileLength = 3;
    line->scrollSpeed = -8;
    // The length is taken from where the anchors are at the time of the call: moving b below
    // changes it to 12 without a frame in between.
    EXPECT_FLOAT_EQ(line->Length(), 9);
    engine.Frame();
    // One frame at speed -8 moves the offset by -8/60, about -0.133, which wraps to about 0.867.
    EXPECT_NEAR(line->textureOffset, 1 - 8 / 60.0f, 1e-4);  // wrapped into [0, 1)
    b->transform().localPosition = {0, 12, 0};
    EXPECT_FLOAT_EQ(line->Length(), 12);
    line->lightningSegments = 6;
    engine.Frame();
    // Six segments need seven points. The two ends stay on the anchors, and the points between may
    // be pushed sideways by up to the amplitude. The line is vertical here, so sideways is x.
    auto pts = line->DrawnPoints();
    ASSERT_EQ(pts.size(), 7u);
    EXPECT_EQ(pts.front(), Vector3(0, 0, 0));
    EXPECT_EQ(pts.back(), Vector3(0, 12, 0));
    bool bent = false;
    for (auto& p : pts) {
        EXPECT_LE(std::fabs(p.x), line->lightningAmplitude + 1e-5f);
        bent = bent || std::fabs(p.x) > 1e-4f;
    }
    EXPECT_TRUE(bent);
    NullRenderer r;
    RenderPass::DrawFrame(engine, r, Color::Black());
    // The jagged line goes out as a single geometry call, not one for each segment.
    EXPECT_EQ(r.counts().geometryDraws, 1);
}

TEST(ParticleBurstTest, BurstsLiveTheirLifetimeAndReplayWhenPooled) {
    Engine engine;
    GameObject* g = GameObject::Create("fx");
    g->transform().localPosition = {5, 5, 0};
    auto* p = g->AddComponent<ParticleBurst>();
    // AddComponent has already enabled the burst, so these settings come too late for the first
    // play. Clear drops its particles, and Play then uses the new values.
    p->count = 30;
    p->lifetime = {0.2f, 0.4f};
    p->speed = {1, 2};
    p->gravity = {0, -10};
    p->seed = 7;
    EXPECT_EQ(p->aliveCount(), 24);  // played on enable, with the settings it had then
    p->Clear();
    p->Play();
    EXPECT_EQ(p->aliveCount(), 30);
    for (const auto& q : p->particles()) EXPECT_EQ(q.position, Vector2(5, 5));
    // 0.1 s is below the shortest lifetime of 0.2 s, so no particle has expired and all have
    // moved. The bound is 2 * 0.1 + 10 * 0.01 = 0.3 units.
    p->Simulate(0.1f);
    for (const auto& q : p->particles()) {
        const float moved = (q.position - Vector2(5, 5)).Length();
        EXPECT_GT(moved, 0.0f);
        EXPECT_LE(moved, 2 * 0.1f + 10 * 0.1f * 0.1f + 1e-4f);  // (v + g dt) dt at most
    }
    // Brings the total to 0.45 s, past the longest lifetime of 0.4 s, so none can be left.
    p->Simulate(0.35f);
    EXPECT_EQ(p->aliveCount(), 0);
    EXPECT_FALSE(p->isPlaying());

    EXPECT_EQ(p->ColorAt(0), Color::White());
    // Alpha fades in a straight line with age as a share of the lifetime: half of 255 is 127.5,
    // rounded to 128. Ages past 1 are held at the end, fully transparent.
    EXPECT_EQ(p->ColorAt(0.5f).a, 128);
    EXPECT_EQ(p->ColorAt(2).a, 0);

    g->SetActive(false);  // back to the pool
    g->SetActive(true);   // spawned again
    // Enabling plays the burst again with the current count of 30, and disabling clears it at
    // once, so no particles carry over into the next spawn.
    EXPECT_EQ(p->aliveCount(), 30);
    g->SetActive(false);
    EXPECT_EQ(p->aliveCount(), 0);
}

TEST(RenderToTexture, DrawsIntoATargetAndReadsItBack) {
    auto r = Offscreen(100, 80);
    ASSERT_TRUE(r);
    auto tex = r->CreateRenderTexture(40, 20);
    ASSERT_TRUE(tex);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r->ReadPixels(tex.get(), px, w, h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(PixelAt(px, w, 5, 5), Color(0, 0, 0, 0));  // starts transparent

    r->BeginFrame(Color{0, 0, 255, 255});
    ASSERT_TRUE(r->SetRenderTarget(tex.get()));
    r->ClearTarget(Color{0, 255, 0, 255});
    // Fills the left 10 of the target's 40 columns, leaving the rest green, so a reading on each
    // side shows both the clear and the fill.
    r->FillRect({0, 0, 10, 20}, Color{255, 0, 0, 255});
    // Null selects the canvas again. This must come before the texture is drawn, since it cannot
    // be source and target at once.
    ASSERT_TRUE(r->SetRenderTarget(nullptr));
    // Drawn at its own size with its corner at (50, 40), so texture pixel (5, 10) lands on canvas
    // pixel (55, 50) and (30, 10) on (80, 50).
    r->DrawTexture(*tex, nullptr, {50, 40, 40, 20});
    r->EndFrame();

    ASSERT_TRUE(r->ReadPixels(tex.get(), px, w, h));
    EXPECT_EQ(PixelAt(px, w, 5, 10), Color(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(px, w, 30, 10), Color(0, 255, 0, 255));
    ASSERT_TRUE(r->ReadPixels(nullptr, px, w, h));
    EXPECT_EQ(w, 100);
    EXPECT_EQ(PixelAt(px, w, 10, 10), Color(0, 0, 255, 255));  // the canvas did not get the fill
    EXPECT_EQ(PixelAt(px, w, 55, 50), Color(255, 0, 0, 255));  // the texture drawn onto it
    EXPECT_EQ(PixelAt(px, w, 80, 50), Color(0, 255, 0, 255));

    auto plain = r->LoadTexture("/no/such/file.png");
    EXPECT_FALSE(r->SetRenderTarget(plain.get()) && plain);

    NullRenderer n;
    auto nt = n.CreateRenderTexture(8, 8);
    ASSERT_TRUE(nt);
    EXPECT_TRUE(n.SetRenderTarget(nt.get()));
    // The null renderer accepts a target but stores no pixels, so reading back reports failure.
    EXPECT_FALSE(n.ReadPixels(nt.get(), px, w, h));
}

TEST(RenderToTexture, TheWorldCanBeCapturedThroughTheCamera) {
    auto r = Offscreen(200, 400);
    ASSERT_TRUE(r);
    Engine engine;
    GameObject::Create("cam")->AddComponent<Camera>();  // 9.6 units high
    GameObject* box = GameObject::Create("box");
    box->transform().localPosition = {1, 0, 0};
    auto* rect = box->AddComponent<RectRenderer>();
    rect->size = {1, 1};
    rect->color = Color{255, 255, 0, 255};
    // Half the canvas size in each direction, so the camera has to work with the target's height
    // while drawing: 200 / 19.2 is about 10.4 pixels per unit. The one-unit box then covers
    // roughly x 55 to 65, and x 40 lies outside it.
    auto tex = r->CreateRenderTexture(100, 200);
    ASSERT_TRUE(RenderPass::DrawWorldTo(engine, *r, *tex, Color::Black()));
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r->ReadPixels(tex.get(), px, w, h));
    // 200 / 19.2 px per unit: the box centre lands right of the middle.
    const int x = static_cast<int>(50 + 200 / 19.2f);
    EXPECT_EQ(PixelAt(px, w, x, 100), Color(255, 255, 0, 255));
    EXPECT_EQ(PixelAt(px, w, 50 - 10, 100), Color(0, 0, 0, 255));
    // Drawing to a texture changes the camera's canvas size for a while. If it were not put back,
    // later screen and world conversions would use the texture's size.
    EXPECT_EQ(Camera::main()->canvasSize(), Vector2(200, 400));  // back to the canvas
}

// The window draws into a canvas texture through the same calls as the
// software renderer, so a scene comes out the same.
TEST(RenderPassTest, WindowAndSoftwareRendererDrawTheSameScene) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    WindowOptions options;
    options.vsync = false;
    options.software = true;
    // Both renderers need the same canvas size, because the comparison below walks the two pixel
    // buffers with one index.
    options.canvasWidth = 270;
    options.canvasHeight = 480;
    auto window = Window::Open(options, error);
    ASSERT_TRUE(window) << error;
    auto soft = Offscreen(270, 480);
    ASSERT_TRUE(soft);

    Engine engine;
    GameObject::Create("cam")->AddComponent<Camera>();
    for (int i = 0; i < 6; ++i) {
        GameObject* g = GameObject::Create("box");
        g->transform().localPosition = {-2.0f + i * 0.8f, -3.0f + i, 0};
        auto* rr = g->AddComponent<RectRenderer>();
        rr->size = {0.7f, 0.5f};
        // The colour channels stay within a byte for i up to 5: red reaches 200 and blue falls to
        // 105. Alpha 200 lets the background show through, so blending is compared too.
        rr->color = Color{static_cast<uint8_t>(40 * i), 200, static_cast<uint8_t>(255 - 30 * i), 200};
        // Gives later boxes a lower order, so they draw in reverse of their creation.
        rr->sortingOrder = -i;
    }
    auto* line = GameObject::Create("beam")->AddComponent<LineRenderer>();
    line->SetPositions({-3, -4, 0}, {3, 4, 0});
    line->width = 0.4f;
    line->color = Color{255, 80, 40, 255};

    std::vector<uint8_t> a, b;
    int w = 0, h = 0;
    // No engine frame runs between the two draws, so both renderers get the scene in the same
    // state.
    RenderPass::DrawFrame(engine, window->renderer(), Color{10, 20, 30, 255});
    ASSERT_TRUE(window->renderer().ReadPixels(nullptr, a, w, h));
    RenderPass::DrawFrame(engine, *soft, Color{10, 20, 30, 255});
    ASSERT_TRUE(soft->ReadPixels(nullptr, b, w, h));
    ASSERT_EQ(a.size(), b.size());
    // Counts pixels where red, green or blue is off by more than 2, which allows for rounding in
    // blending. Alpha is not compared.
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        if (std::abs(int(a[i]) - int(b[i])) > 2 || std::abs(int(a[i + 1]) - int(b[i + 1])) > 2 ||
            std::abs(int(a[i + 2]) - int(b[i + 2])) > 2)
            ++differing;
    EXPECT_EQ(differing, 0u);
}

TEST(DrawableTest, CameraPlacesSpritesInWorldUnitsWithYUp) {
    Engine engine;
    NullRenderer r;
    GameObject::Create("cam")->AddComponent<Camera>();
    GameObject* g = GameObject::Create("box");
    g->transform().localPosition = {1, 2, 0};
    // Draws nothing and keeps the placement from its latest Draw, so the numbers can be checked
    // without pixels.
    struct Probe : Drawable {
        Placement got;
        void Draw(RenderBackend&, const View& view) override { got = Place({2, 1}, {0.5f, 0}, view); }
    };
    auto* probe = g->AddComponent<Probe>();
    RenderPass::DrawFrame(engine, r, Color::Black());
    // 100 px per unit; the pivot sits on the bottom edge.
    const RectF want(540 + 100 - 100, 960 - 200 - 100, 200, 100);
    EXPECT_NEAR(probe->got.rect.x, want.x, 1e-3);
    EXPECT_NEAR(probe->got.rect.y, want.y, 1e-3);
    EXPECT_NEAR(probe->got.rect.w, want.w, 1e-3);
    EXPECT_NEAR(probe->got.rect.h, want.h, 1e-3);
    // The pivot's y turns from 0 to 1 because world y points up and screen y down: the bottom edge
    // is the far end of the screen rectangle.
    EXPECT_EQ(probe->got.pivot, Vector2(0.5f, 1));
    // A negative scale is reported as a flip, and the angle changes sign because a turn runs the
    // other way once y points down.
    g->transform().localScale = {-1, 1, 1};
    g->transform().localRotation = 30;
    RenderPass::DrawFrame(engine, r, Color::Black());
    EXPECT_EQ(probe->got.flip, Flip::Horizontal);
    EXPECT_FLOAT_EQ(probe->got.angle, -30);
}
