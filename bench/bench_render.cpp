// One frame of a busy battle through the software renderer at 540 x 960
// (and once on the game's full 1080 x 1920 canvas): 500 sprites (one in five
// turned, like projectiles), 100 text labels and 50 animated skeletons,
// through a camera.
// The frame budget is 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace {

using namespace engine;

// Builds a synthetic battle once, then times whole engine frames over it. MakeBattle fills the
// scene with the asked number of sprites, labels and skeletons and adds a render hook that draws
// it through the camera, so one call of Frame covers both update and drawing. The benchmarks
// differ only in the counts and canvas size they pass, and they skip with an error when it returns
// null. The renderer is declared before the engine, so the engine is destroyed first while the
// renderer it draws through still exists.
struct Battle {
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<Engine> engine;
    int hook = 0;
};

// Returns null when the offscreen renderer can't be created or a skeleton doesn't load; a
// half-built battle is released on the way out. A count of 0 skips that kind of object, which is
// how the single-part benchmarks are made.
std::unique_ptr<Battle> MakeBattle(int sprites, int labels, int skeletons, int width = 540, int height = 960) {
    // Must come before SDL picks its video driver: the dummy one needs no display. The last
    // argument replaces a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto b = std::make_unique<Battle>();
    std::string error;
    b->renderer = SdlRenderer::CreateOffscreen(width, height, error);
    if (!b->renderer) return nullptr;
    b->engine = std::make_unique<Engine>();
    GameObject::Create("cam")->AddComponent<Camera>();  // 9.6 units high: 50 px per unit here

    const std::vector<std::string> images = {"skeletons/archer/parts/arrow", "skeletons/goblin/parts/club",
                                             "skeletons/ogre/parts/head", "skeletons/archer/parts/quiver"};
    for (int i = 0; i < sprites; ++i) {
        GameObject* g = GameObject::Create("sprite");
        // A grid of 25 columns: sprite 27 is in column 2, row 1, at x = -5 + 2 * 0.42 = -4.16 and
        // y = -9 + 0.9 = -8.1. 500 sprites make 20 rows.
        g->transform().localPosition = {-5 + (i % 25) * 0.42f, -9 + (i / 25) * 0.9f, 0};
        if (i % 5 == 0) g->transform().localRotation = static_cast<float>(i * 17 % 360);  // the projectiles
        auto* s = g->AddComponent<SpriteRenderer>();
        s->file = Resources::ResolveWith(images[static_cast<size_t>(i) % images.size()], {".svg"}).string();
        s->size = {0.5f, 0.5f};
        s->sortingOrder = i % 7;
    }
    for (int i = 0; i < labels; ++i) {
        GameObject* g = GameObject::Create("label");
        g->transform().localPosition = {-4.5f + (i % 10) * 1.0f, -8 + (i / 10) * 1.7f, 0};
        auto* t = g->AddComponent<TextRenderer>();
        // Each label gets its own number (100, 137, 174 and so on), so no two can share one cached
        // text.
        t->text = std::to_string(100 + i * 37);
        t->font.size = 22;
        t->font.bold = i % 2 == 0;
        t->sortingLayer = "UI";
    }
    const char* kinds[] = {"archer", "goblin", "ogre"};
    const char* clips[] = {"walk", "attack", "idle"};
    for (int i = 0; i < skeletons; ++i) {
        GameObject* g = GameObject::Create("unit");
        g->transform().localPosition = {-4.5f + (i % 10) * 1.0f, -7 + (i / 10) * 3.0f, 0};
        g->transform().localScale = {0.5f, 0.5f, 1};
        auto* s = g->AddComponent<SkeletonRenderer>();
        // Kind and clip use the same index, so archers walk, goblins attack and ogres idle.
        const std::string kind = kinds[i % 3];
        if (!s->Load("skeletons/" + kind + "/" + kind)) return nullptr;
        s->SetAnimation(clips[i % 3], true);
        s->sortingLayer = "Enemy";
    }
    // The hook keeps a plain pointer to the heap object, which stays valid when the unique_ptr is
    // handed to the caller. The hook has to be in place before the warm-up frames, or they would
    // draw nothing and the loading would land in the timed loop.
    Battle* raw = b.get();
    b->hook = b->engine->AddHook(Phase::Render, [raw] {
        RenderPass::DrawFrame(*raw->engine, *raw->renderer, Color{70, 110, 60});
    });
    b->engine->RunFrames(3);  // textures loaded, text cached
    return b;
}

// Update (clips advance, events fire) and draw.
void BM_BattleFrame(benchmark::State& state) {
    auto b = MakeBattle(500, 100, 50);
    if (!b) {
        state.SkipWithError("no renderer or skeletons");
        return;
    }
    for (auto _ : state) b->engine->Frame();
    state.counters["budget_ms"] = 16.7;
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);

// The same battle on the full canvas: every picture drawn at twice the size.
void BM_BattleFrameFullCanvas(benchmark::State& state) {
    auto b = MakeBattle(500, 100, 50, 1080, 1920);
    if (!b) {
        state.SkipWithError("no renderer or skeletons");
        return;
    }
    for (auto _ : state) b->engine->Frame();
    state.counters["budget_ms"] = 16.7;
}
BENCHMARK(BM_BattleFrameFullCanvas)->Unit(benchmark::kMillisecond);

// Against BM_SkeletonsOnly this has the same 50 units but four times the pixels, so the gap
// between them is the cost that grows with canvas size.
void BM_SkeletonsOnlyFullCanvas(benchmark::State& state) {
    auto b = MakeBattle(0, 0, 50, 1080, 1920);
    if (!b) return state.SkipWithError("no skeletons");
    for (auto _ : state) b->engine->Frame();
}
BENCHMARK(BM_SkeletonsOnlyFullCanvas)->Unit(benchmark::kMillisecond);

// Each part alone, for where the time goes.
void BM_SpritesOnly(benchmark::State& state) {
    auto b = MakeBattle(500, 0, 0);
    if (!b) return state.SkipWithError("no renderer");
    for (auto _ : state) b->engine->Frame();
}
BENCHMARK(BM_SpritesOnly)->Unit(benchmark::kMillisecond);

void BM_LabelsOnly(benchmark::State& state) {
    auto b = MakeBattle(0, 100, 0);
    if (!b) return state.SkipWithError("no renderer");
    for (auto _ : state) b->engine->Frame();
}
BENCHMARK(BM_LabelsOnly)->Unit(benchmark::kMillisecond);

void BM_SkeletonsOnly(benchmark::State& state) {
    auto b = MakeBattle(0, 0, 50);
    if (!b) return state.SkipWithError("no skeletons");
    for (auto _ : state) b->engine->Frame();
}
BENCHMARK(BM_SkeletonsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
