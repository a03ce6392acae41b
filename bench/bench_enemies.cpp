// The enemies at scale: a frame of 300 enemies of mixed kinds walking,
// striking the castle and dying with coins flying to the counter (headless,
// and drawn by the software renderer), against the 16.7 ms budget of a 60 fps
// frame; the same field headless with 75 to 1,200 enemies (how the frame
// grows with the crowd); and 10,000 spawns and despawns through the enemy
// pool, whose memory must stay flat.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "battle/EnemyBulf.h"
#include "battle/EnemyWaveManager.h"
#include "battle/GamePlayController.h"
#include "data/EnemyModel.h"
#include "enemies/EnemyTemplates.h"
#include "enemies/base/Enemy.h"
#include "enemies/base/EnemyCoin.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SdlRenderer.h"

namespace {

using namespace engine;
using quorvel::enemies::Enemy;

// The walking kinds the field mixes (bosses and the standing thorn aside).
const int kKinds[] = {1, 3, 4, 5, 7, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 28};

long ResidentKb() {
    long kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
        std::fclose(f);
    }
    return kb;
}

quorvel::data::EnemyModel Definition(int id) {
    quorvel::data::EnemyModel m;
    m.charID = id;
    m.blood = 200;
    m.speed = 20;
    m.damage = 1;
    m.atkRate = 2;
    return m;
}

struct Field {
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<Engine> engine;
    std::vector<Enemy*> enemies;
    int hook = -1;
    int64_t deaths = 0;

    int crowd = 300;

    explicit Field(bool rendered, int count = 300) : crowd(count) {
        if (rendered) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            std::string error;
            renderer = SdlRenderer::CreateOffscreen(540, 960, error);
        }
        engine = std::make_unique<Engine>();
        Random::Seed(3);
        quorvel::enemies::RegisterBattleTemplates();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        GameObject* wall = GameObject::Create("Castle");
        wall->tag = quorvel::battle::tags::kCastle;
        wall->transform().localPosition = {0, -8.5f, 0};
        auto* castle = wall->AddComponent<quorvel::battle::CastleIngameController>();
        castle->buildOnStart = false;  // no castle art or definitions needed here
        castle->maxCastleBlood = castle->curBlood = 1e12f;
        wall->AddComponent<BoxCollider2D>()->size = {12, 1};
        auto* game = GameObject::Create("GamePlay")->AddComponent<quorvel::battle::GamePlayController>();
        game->gameStatus = quorvel::battle::GameStatus::Play;
        game->castle = wall->transform().position();
        GameObject::Create("Waves")->AddComponent<quorvel::battle::EnemyWaveManager>();
        for (int i = 0; i < crowd; ++i) enemies.push_back(Spawn(i));
        if (renderer) {
            SdlRenderer* r = renderer.get();
            Engine* e = engine.get();
            hook = engine->AddHook(Phase::Render, [r, e] { RenderPass::DrawFrame(*e, *r, Color{104, 160, 72}); });
        }
        // Let the field settle: the front rows reach the castle and strike it.
        engine->RunFrames(120);
    }

    Enemy* Spawn(int i) {
        auto& rng = Random::Shared();
        const int id = kKinds[i % (sizeof kKinds / sizeof kKinds[0])];
        const float x = rng.Range(-5.0f, 5.0f), y = rng.Range(-8.0f, 9.0f);
        GameObject* obj = PoolManager::Get().Spawn(quorvel::battle::pools::kEnemy,
                                                   quorvel::battle::templates::EnemyTemplate(id), {x, y, y - 1});
        auto* e = obj->GetComponent<Enemy>();
        e->SetEnemy(Definition(id));
        return e;
    }

    // One frame: a volley of hits, the dead go back to the pool with a coin
    // each, and the field is filled up again from the top.
    void Frame(int frame) {
        quorvel::data::HeroDataModel hit;
        hit.damage = 40;
        hit.percentEffect = 30;
        hit.slow = 20;
        hit.timeSlow = 1;
        for (size_t i = static_cast<size_t>(frame % 10); i < enemies.size(); i += 10) {
            Enemy* e = enemies[i];
            if (e->IsDead()) continue;
            e->AttachByHero(hit, {0, 1}, false, false);
            if (!e->IsDead()) continue;
            ++deaths;
            const Vector3 at = e->transform().position();
            if (GameObject* coin = PoolManager::Get().Spawn("Coins", quorvel::battle::templates::kEnemyCoin, at))
                coin->GetComponent<quorvel::enemies::EnemyCoin>()->SetData(1, {-4.6f, 9.2f, 0});
            PoolManager::Get().Despawn(e->EnemyObject());
            enemies[i] = Spawn(static_cast<int>(i));
            enemies[i]->transform().localPosition.y = 9.5f;
        }
        engine->Frame();
    }

    ~Field() {
        if (hook >= 0) engine->RemoveHook(hook);
        quorvel::battle::EnemyBulf::GetInstance()->ResetBulf();
    }
};

void RunField(benchmark::State& state, bool rendered, int crowd = 300) {
    Field field(rendered, crowd);
    if (rendered && !field.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    int frame = 0;
    for (auto _ : state) field.Frame(frame++);
    state.counters["deaths/frame"] = benchmark::Counter(static_cast<double>(field.deaths) / frame);
    state.counters["enemies"] = field.crowd;
}

void BM_EnemyFieldFrame(benchmark::State& state) { RunField(state, false); }
BENCHMARK(BM_EnemyFieldFrame)->Unit(benchmark::kMillisecond);

void BM_EnemyFieldFrameRendered(benchmark::State& state) { RunField(state, true); }
BENCHMARK(BM_EnemyFieldFrameRendered)->Unit(benchmark::kMillisecond);

// The same field headless with 75 to 1,200 enemies on the same ground: the
// frame's cost against the crowd (the complexity fit gives its exponent;
// linear is the goal).
void BM_EnemyCrowdFrame(benchmark::State& state) {
    RunField(state, false, static_cast<int>(state.range(0)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EnemyCrowdFrame)
    ->Arg(75)
    ->Arg(150)
    ->Arg(300)
    ->Arg(600)
    ->Arg(1200)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// 10,000 enemies through the pool, 100 at a time: set up, killed, despawned.
// Resident memory is read after a first warm-up round and after the run.
void BM_EnemyPoolSpawnDespawn(benchmark::State& state) {
    Engine engine;
    quorvel::enemies::RegisterBattleTemplates();
    GameObject::Create("GamePlay")->AddComponent<quorvel::battle::GamePlayController>()->gameStatus =
        quorvel::battle::GameStatus::Play;
    auto& pools = PoolManager::Get();
    auto round = [&](int count) {
        std::vector<GameObject*> batch;
        for (int done = 0; done < count; done += 100) {
            batch.clear();
            for (int i = 0; i < 100; ++i) {
                const int id = kKinds[i % (sizeof kKinds / sizeof kKinds[0])];
                GameObject* obj = pools.Spawn(quorvel::battle::pools::kEnemy,
                                              quorvel::battle::templates::EnemyTemplate(id), {0, 5, 4});
                obj->GetComponent<Enemy>()->SetEnemy(Definition(id));
                batch.push_back(obj);
            }
            engine.Frame();
            for (GameObject* obj : batch) {
                obj->GetComponent<Enemy>()->DestroyEnemy();
                pools.Despawn(obj);
            }
        }
    };
    round(10000);
    const long before = ResidentKb();
    for (auto _ : state) round(10000);
    const long after = ResidentKb();
    state.counters["rss_growth_kb"] = static_cast<double>(after - before);
    state.counters["pooled"] = pools.WaitingCount(quorvel::battle::pools::kEnemy);
}
BENCHMARK(BM_EnemyPoolSpawnDespawn)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
