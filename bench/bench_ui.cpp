// Frame costs of the UI through the software renderer at the desktop
// window's size (540 x 960): 100 text labels (rich tags, outlines, several
// sizes and scripts) and 100 images (nine-slice panels and buttons, icons,
// a radial cooldown), against the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using namespace engine::ui;

GameObject* Cell(GameObject* parent, float x, float y, float w, float h) {
    GameObject* g = GameObject::Create("cell", parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = {w, h};
    rt->anchoredPosition = {x, -y};
    return g;
}

struct UiScene {
    std::unique_ptr<SdlRenderer> renderer;
    Engine engine;
    std::vector<Text*> labels;

    UiScene() {
        std::string error;
        renderer = SdlRenderer::CreateOffscreen(540, 960, error);
        renderer->SetTextCacheCapacity(1024);
        Canvas::SetScreenSize({540, 960});
        GameObject* root = GameObject::Create("canvas");
        root->AddComponent<Canvas>();
        const char* sprites[] = {"ui/panel_stone", "ui/button_green", "ui/icon_coin", "ui/slot_epic",
                                 "ui/skill_fire_arrow"};
        const char* texts[] = {
            "<color=yellow><b>Victory!</b></color> +<color=#FFD858>1,250</color> <sprite=0>",
            "<color=red>-250</color> <color=green>+5%</color> <size=48>ATK</size>",
            "Stage 1-3 cleared with <color=orange>3 stars</color>!",
            "勝利！ 金币 · ชัยชนะ",
        };
        for (int i = 0; i < 100; ++i) {
            const float x = static_cast<float>(i % 5) * 212, y = static_cast<float>(i / 5) * 95;
            GameObject* cell = Cell(root, x + 4, y + 4, 204, 88);
            auto* img = cell->AddComponent<Image>();
            img->sprite = sprites[i % 5];
            if (i % 5 <= 1) {
                img->type = Image::Type::Sliced;
                img->border = i % 5 == 0 ? Border{64, 64, 64, 64} : Border{48, 40, 48, 44};
                img->borderScale = 0.5f;
            } else if (i % 5 == 4) {
                img->type = Image::Type::Filled;
                img->fillAmount = 0.6f;
            }
            GameObject* label = Cell(cell, 6, 6, 192, 76);
            auto* t = label->AddComponent<Text>();
            t->text = texts[i % 4];
            t->fontSize = 26;
            t->outlineWidth = 2;
            t->sprites = {"ui/icon_coin"};
            labels.push_back(t);
        }
        Frame();  // load textures and fonts, lay out
    }
    ~UiScene() { Canvas::SetScreenSize({1080, 1920}); }

    void Frame() {
        renderer->BeginFrame(Color{20, 16, 30});
        Canvas::DrawAll(engine, *renderer);
        renderer->EndFrame();
    }
};

// A steady frame: everything cached, every label and image drawn.
void BM_UiFrame100Labels100Images(benchmark::State& state) {
    UiScene scene;
    for (auto _ : state) scene.Frame();
    state.counters["budget_ms"] = 16.7;
}
BENCHMARK(BM_UiFrame100Labels100Images)->Unit(benchmark::kMillisecond);

// A frame in which ten labels change their text (counters ticking): layout
// and text rendering for those, cached drawing for the rest.
void BM_UiFrameTenLabelsChanging(benchmark::State& state) {
    UiScene scene;
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (int i = 0; i < 10; ++i)
            scene.labels[static_cast<size_t>(i * 10)]->text =
                "<color=yellow>" + std::to_string(tick * 37 + i) + "</color> coins";
        scene.Frame();
    }
}
BENCHMARK(BM_UiFrameTenLabelsChanging)->Unit(benchmark::kMillisecond);

// Layout alone: rich text parsed, fonts chosen per glyph, wrapped and aligned.
void BM_RichTextLayout(benchmark::State& state) {
    UiScene scene;
    TextSettings s;
    s.family = kBodyFont;
    s.fontSize = 30;
    s.box = {400, 200};
    s.scale = 0.5f;
    const std::string text =
        "<color=yellow><b>Victory!</b></color> You earned <color=#FFD858>1,250</color> <sprite=0> and "
        "<size=48><b>3</b></size> stars. 勝利！ ชัยชนะ";
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Build(*scene.renderer, text, s));
}
BENCHMARK(BM_RichTextLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
