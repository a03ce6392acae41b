// The developer gallery run headless, as `quorvel --headless --scene Gallery`
// runs it: every frame updates the widgets, the scripted pointer and the
// tweens, and lays out the UI; nothing is drawn. The counter is frames per
// second of CPU time.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/GalleryScene.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderPass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace {

void BM_GalleryHeadlessFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::ui::EventSystem::Current().Reset();
    engine::Input::Current().Reset();
    {
        engine::Engine engine;
        engine.AddHook(engine::Phase::Input, [] { engine::Input::Current().BeginFrame(); });
        engine.AddHook(engine::Phase::Render, [] {
            const engine::Vector2 canvas{1080, 1920};
            engine::RenderPass::CurrentView(canvas);
            engine::ui::Canvas::LayoutAll(canvas);
        });
        quorvel::app::RegisterGalleryScene();
        engine::SceneManager::LoadScene(quorvel::app::kGallerySceneName);
        engine.RunFrames(3);
        for (auto _ : state) engine.Frame();
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    engine::ui::EventSystem::Current().Reset();
    engine::Input::Current().Reset();
}
BENCHMARK(BM_GalleryHeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
