#pragma once
// The start screen: the game's name over the castle at dusk, a loading bar
// that fills while the start-up routines run, then a blinking "tap to play".
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/render/Drawable.h"

namespace quorvel::app {

inline constexpr const char* kTitleSceneName = "Splash";

class TitleController : public engine::Component {
public:
    // Start-up steps the bar stands for; each runs on its own frame.
    int steps = 20;
    float secondsPerStep = 0.05f;
    std::function<void()> onTapToPlay;
    // Runs the game-data start-up (text assets, static data, the save) before
    // the bar's own steps; off in tests of the screen alone.
    bool loadGameData = false;

    float progress() const { return progress_; }
    bool ready() const { return ready_; }

    engine::RectRenderer* barFill = nullptr;
    engine::TextRenderer* status = nullptr;
    engine::TextRenderer* tapText = nullptr;
    // A notice about the save (shown when the start had to replace it).
    engine::GameObject* noticePanel = nullptr;
    engine::TextRenderer* noticeLines[2] = {nullptr, nullptr};
    float barWidth = 0;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Load();
    engine::Routine LoadGameData();
    void ShowProgress(float p);
    void ShowSaveNotice(const std::string& notice);
    engine::Routine Blink();
    float progress_ = 0;
    bool ready_ = false;
};

// Registers the start scene; `backgroundFile` is the full path of its art.
// With `loadGameData` the loading bar also covers the game-data start-up.
void RegisterTitleScene(const std::string& backgroundFile, bool loadGameData = false);

}  // namespace quorvel::app
