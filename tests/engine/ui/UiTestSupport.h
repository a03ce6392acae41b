#pragma once
// A small UI world for tests: an engine, a root canvas on a screen of a
// chosen size, text measured by the null renderer, and pointer input fed one
// frame at a time.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(engine::Vector2 screen = {1080, 1920}) : screen_(screen) {}

    void SetUp() override {
        engine::ui::Canvas::SetScreenSize(screen_);
        engine::ui::Canvas::SetMeasuringBackend(&measure);
        engine::ui::EventSystem::Current().Reset();
        engine::Input::Current().Reset();
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        canvas->UpdateLayout();
    }
    void TearDown() override {
        engine::ui::Canvas::SetMeasuringBackend(nullptr);
        engine::ui::Canvas::SetScreenSize({1080, 1920});
        engine::ui::EventSystem::Current().Reset();
        engine::Input::Current().Reset();
    }

    // A UI element under `parent` (the canvas by default).
    engine::GameObject* Element(const char* name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 pos, engine::Vector2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject* g = engine::GameObject::Create(name, parent ? parent : canvasObject);
        auto* rt = g->AddComponent<engine::ui::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return g;
    }
    // An element with an image (a raycast target) centred at `pos` from the canvas centre.
    engine::GameObject* Box(const char* name, engine::Vector2 pos, engine::Vector2 size,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject* g = Element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size, parent);
        g->AddComponent<engine::ui::Image>();
        return g;
    }

    // One frame with the pointer at `p` (canvas pixels) and the button state.
    void Frame(engine::Vector2 p, bool down, bool up = false) {
        engine::Input& in = engine::Input::Current();
        in.BeginFrame();
        in.InjectMouseMove(p);
        if (down) in.InjectMouse(0, true, p);
        if (up) in.InjectMouse(0, false, p);
        engine.Frame();
    }
    void Press(engine::Vector2 p) { Frame(p, true); }
    void Hold(engine::Vector2 p) { Frame(p, false); }
    void Release(engine::Vector2 p) { Frame(p, false, true); }
    void Tap(engine::Vector2 p) {
        Press(p);
        Release(p);
    }
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::Current().BeginFrame();
            engine.Frame();
        }
    }

    engine::Engine engine;
    engine::NullRenderer measure;
    engine::GameObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    engine::Vector2 screen_;
};

}  // namespace uitest
