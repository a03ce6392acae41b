// A battle-sized scene: 300 walking enemies with skeletons and trigger
// colliders, 100 flying projectiles, 50 particle bursts and a HUD canvas.
// Its frame headless (no drawing, the UI laid out), through the null
// backend (every draw call made and dropped), and through the software
// renderer at 540 x 960 and at the full 1080 x 1920 canvas (budget 16.7 ms).
// Then 200 skeletons drawn, and object spawn/destroy churn at several scene
// sizes (the cost should stay flat).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Game-like behaviour: each frame it moves and looks up its parts by type,
// as enemies and projectiles do.
struct Mover : Component {
    Vector3 velocity{};
    float left = -5, right = 5;
    void Update() override {
        Vector3 p = transform().localPosition;
        p.x += velocity.x * Time::deltaTime();
        p.y += velocity.y * Time::deltaTime();
        if (p.x > right) p.x = left;
        if (p.x < left) p.x = right;
        if (p.y > 9) p.y = -9;
        transform().localPosition = p;
        if (auto* s = GetComponent<SkeletonRenderer>()) benchmark::DoNotOptimize(s);
        if (auto* c = GetComponent<Collider2D>()) benchmark::DoNotOptimize(c);
    }
};

struct Scene {
    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<Engine> engine;
    std::vector<ui::Text*> hudCounters;
    int overlay = 0;
    ~Scene() {
        if (overlay) RenderPass::RemoveOverlay(overlay);
        engine.reset();
    }
};

ui::RectTransform* Cell(GameObject* g, float x, float y, float w, float h) {
    auto* rt = g->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = {w, h};
    rt->anchoredPosition = {x, -y};
    return rt;
}

enum class Draw { None, Null, Software };

std::unique_ptr<Scene> MakeBattle(Draw draw, int width, int height, int enemies = 300, int projectiles = 100,
                                  int bursts = 50) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto s = std::make_unique<Scene>();
    std::string error;
    if (draw == Draw::Software) {
        auto r = SdlRenderer::CreateOffscreen(width, height, error);
        if (!r) return nullptr;
        s->backend = std::move(r);
    } else {
        s->backend = std::make_unique<NullRenderer>(width, height);
    }
    s->engine = std::make_unique<Engine>();
    GameObject::Create("cam")->AddComponent<Camera>();
    const char* kinds[] = {"archer", "goblin", "ogre"};
    const char* clips[] = {"walk", "attack", "idle"};
    for (int i = 0; i < enemies; ++i) {
        GameObject* g = GameObject::Create("enemy");
        g->transform().localPosition = {-5 + (i % 20) * 0.5f, -8 + (i / 20) * 1.0f, 0};
        g->transform().localScale = {0.4f, 0.4f, 1};
        auto* sk = g->AddComponent<SkeletonRenderer>();
        const std::string kind = kinds[i % 3];
        if (!sk->Load("skeletons/" + kind + "/" + kind)) return nullptr;
        sk->SetAnimation(clips[i % 3], true);
        sk->sortingLayer = "Enemy";
        auto* c = g->AddComponent<CircleCollider2D>();
        c->radius = 0.3f;
        g->AddComponent<Mover>()->velocity = {i % 2 ? 0.5f : -0.5f, 0, 0};
    }
    for (int i = 0; i < projectiles; ++i) {
        GameObject* g = GameObject::Create("arrow");
        g->transform().localPosition = {-4.5f + (i % 10), -9 + (i / 10) * 1.8f, 0};
        auto* sp = g->AddComponent<SpriteRenderer>();
        sp->size = {0.3f, 0.08f};
        sp->color = Color{240, 220, 160};
        auto* c = g->AddComponent<CircleCollider2D>();
        c->radius = 0.05f;
        c->isTrigger = true;
        g->AddComponent<Mover>()->velocity = {0, 12, 0};
    }
    for (int i = 0; i < bursts; ++i) {
        GameObject* g = GameObject::Create("burst");
        g->transform().localPosition = {-4.5f + (i % 10), -7 + (i / 10) * 3.0f, 0};
        auto* b = g->AddComponent<ParticleBurst>();
        b->count = 16;
        b->repeatInterval = 0.5f;
        b->seed = static_cast<uint32_t>(i + 1);
    }
    ui::Canvas::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    GameObject* hud = GameObject::Create("hud");
    hud->AddComponent<ui::Canvas>();
    for (int i = 0; i < 24; ++i) {
        GameObject* cell = GameObject::Create("slot", hud);
        Cell(cell, 10 + (i % 6) * 175.0f, 10 + (i / 6) * 90.0f, 165, 80);
        cell->AddComponent<ui::Image>()->sprite = i % 2 ? "ui/slot_epic" : "ui/panel_stone";
        GameObject* label = GameObject::Create("count", cell);
        Cell(label, 8, 8, 150, 64);
        auto* t = label->AddComponent<ui::Text>();
        t->text = std::to_string(i * 125);
        t->fontSize = 28;
        s->hudCounters.push_back(t);
    }
    Scene* raw = s.get();
    if (draw == Draw::None) {
        // Headless: the UI is laid out (game code reads rects), nothing drawn.
        s->engine->AddHook(Phase::Render, [] { ui::Canvas::ForceUpdateCanvases(); });
    } else {
        // The world, then the canvases over it, as the game draws them.
        s->engine->AddHook(Phase::Render, [raw] {
            RenderPass::DrawFrame(*raw->engine, *raw->backend, Color{70, 110, 60});
        });
        s->overlay = RenderPass::AddOverlay([raw](RenderBackend& b) { ui::Canvas::DrawAll(*raw->engine, b); });
    }
    s->engine->RunFrames(3);  // textures, text and shapes cached
    return s;
}

void RunBattle(benchmark::State& state, Draw draw, int w, int h) {
    auto s = MakeBattle(draw, w, h);
    if (!s) return state.SkipWithError("no renderer or skeletons");
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        s->hudCounters[static_cast<size_t>(tick % 24)]->text = std::to_string(tick);  // a counter ticking
        s->engine->Frame();
    }
    state.counters["budget_ms"] = 16.7;
    ui::Canvas::SetScreenSize({1080, 1920});
}

void BM_BattleFrameHeadless(benchmark::State& state) { RunBattle(state, Draw::None, 1080, 1920); }
BENCHMARK(BM_BattleFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameNullBackend(benchmark::State& state) { RunBattle(state, Draw::Null, 1080, 1920); }
BENCHMARK(BM_BattleFrameNullBackend)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameSoftware540x960(benchmark::State& state) { RunBattle(state, Draw::Software, 540, 960); }
BENCHMARK(BM_BattleFrameSoftware540x960)->Unit(benchmark::kMillisecond);

void BM_BattleFrameSoftware1080x1920(benchmark::State& state) { RunBattle(state, Draw::Software, 1080, 1920); }
BENCHMARK(BM_BattleFrameSoftware1080x1920)->Unit(benchmark::kMillisecond);

// 200 skeletons and nothing else, through the software renderer.
void BM_200SkeletonsDrawn(benchmark::State& state) {
    auto s = MakeBattle(Draw::Software, 540, 960, 200, 0, 0);
    if (!s) return state.SkipWithError("no renderer or skeletons");
    for (auto _ : state) s->engine->Frame();
}
BENCHMARK(BM_200SkeletonsDrawn)->Unit(benchmark::kMillisecond);

// A component that does nothing each frame (a marker, a collider's data).
struct Idle : Component {};

// 50 objects made and 50 destroyed each frame among `range(0)` live ones:
// with a behaviour that runs each frame (Mover), and with idle objects, where
// what is left is the cost of the churn itself and of the frame's walk.
template <class Part>
void Churn(benchmark::State& state, int perFrame = 50) {
    Engine engine;
    std::deque<GameObject*> live;
    auto spawn = [&live] {
        GameObject* g = GameObject::Create("fx");
        g->AddComponent<Part>();
        live.push_back(g);
    };
    for (int64_t i = 0; i < state.range(0); ++i) spawn();
    engine.Frame();
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) {
            Destroy(live.front());
            live.pop_front();
            spawn();
        }
        engine.Frame();
    }
}
void BM_SpawnDestroyChurn(benchmark::State& state) { Churn<Mover>(state); }
BENCHMARK(BM_SpawnDestroyChurn)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

void BM_SpawnDestroyChurnIdle(benchmark::State& state) { Churn<Idle>(state); }
BENCHMARK(BM_SpawnDestroyChurnIdle)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// The same idle scenes with no churn: the frame's own walk, to take away
// from the figures above.
void BM_IdleObjectsFrame(benchmark::State& state) { Churn<Idle>(state, 0); }
BENCHMARK(BM_IdleObjectsFrame)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace
