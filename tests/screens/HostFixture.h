#pragma once
// An engine on the fixed 1/60 s step with the popup host made as the launch
// makes it, three plain scenes ("A", "B", "C"), a fresh data folder, silent
// audio and captured log lines. Input injected with Press/Key reaches the
// frame's input phase like the window's events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SaveFixture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/AudioManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "screens/GameUIManager.h"
#include "screens/MainController.h"
#include "shell/IGamePopupHub.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"

namespace screenstest {

class HostFixture : public datatest::SaveFixture {
protected:
    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<engine::Engine> engine;
    quorvel::screens::MainController* host = nullptr;

    void SetUp() override {
        datatest::SaveFixture::SetUp();
        log = std::make_unique<engine::LogCapture>();
        engine::AudioManager::Shared().UseSilent();
        engine::Input::Current().Reset();
        engine::ui::EventSystem::Current().Reset();
        engine = std::make_unique<engine::Engine>();
        engine->AddHook(engine::Phase::Input, [] { engine::Input::Current().BeginFrame(); });
        for (const char* name : {"A", "B", "C"})
            engine::SceneManager::Register(
                name, [name](engine::Scene&) { engine::GameObject::Create(std::string("marker ") + name); });
        engine::SceneManager::LoadScene("A");
        host = quorvel::screens::MainController::CreateHost();
        engine->RunFrames(1);
    }

    void TearDown() override {
        engine.reset();
        engine::SceneInstance<quorvel::shell::IGamePopupHub>::Clear();
        engine::Time::SetTimeScale(1);
        engine::Input::Current().Reset();
        engine::ui::EventSystem::Current().Reset();
        log.reset();
        datatest::SaveFixture::TearDown();
    }

    // Frames for `seconds` of the fixed step.
    static int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }
    void Run(double seconds) { engine->RunFrames(Frames(seconds)); }
    std::string Scene() const { return engine::SceneManager::ActiveSceneName(); }

    // The back key pressed for one frame.
    void BackKey() {
        const int hook =
            engine->AddHook(engine::Phase::Input, [] { engine::Input::Current().InjectKey(SDLK_ESCAPE, true); });
        engine->RunFrames(1);
        engine->RemoveHook(hook);
        engine::Input::Current().InjectKey(SDLK_ESCAPE, false);
        engine->RunFrames(1);
    }

    bool Active(const engine::Ref<engine::GameObject>& g) const { return g && g->activeSelf(); }
};

// A home popup hub with one popup of its own.
class FakeHub : public quorvel::shell::IGamePopupHub {
public:
    bool open = false;
    int filterHides = 0;
    bool CloseCurrentPopup() override {
        if (!open) return false;
        open = false;
        return true;
    }
    void HideBlackFilter() override { ++filterHides; }
};

}  // namespace screenstest
