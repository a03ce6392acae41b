/*
 * Builds the start screen and runs it with coroutines. Start launches Load, which first awaits
 * LoadGameData when asked to, then fills the bar in timed steps, sets ready_ and starts Blink.
 * Update ignores taps and keys until ready_ is set, and from then on passes them to onTapToPlay.
 * The scene builder at the end creates the objects and hands their renderers to the controller. It
 * leaves onTapToPlay unset, so the code that wants the tap has to set it.
 */
#include "app/TitleScene.h"

#include <algorithm>
#include <cmath>

#include "data/DataService.h"
#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "shell/ScreenKit.h"

namespace quorvel::app {
namespace {
using namespace engine;

// The layout below is in these units; the background sits at their halves, 540 and 960, and so
// fills the whole canvas.
constexpr float kCanvasW = 1080, kCanvasH = 1920;
const Color kGold{242, 193, 78};
const Color kOutline{28, 21, 38};
const Color kParchment{255, 246, 216};

using K = quorvel::ScreenKit;

}  // namespace

void TitleController::Start() {
    StartCoroutine(Load());
}

// The value is stored before the renderers are touched, so progress() is right even without a bar
// or a label. With p = 0.05 and a 760 wide bar, the fill is 38 wide and the label reads 5%.
void TitleController::ShowProgress(float p) {
    progress_ = p;
    if (barFill) barFill->size.x = barWidth * progress_;
    if (status) status->text = "Loading " + std::to_string(static_cast<int>(std::lround(progress_ * 100))) + "%";
}

Routine TitleController::LoadGameData() {
    using data::GameDataManager;
    using data::GameTextAssets;
    // The text assets live from the launch until the first covered scene change.
    if (!GameTextAssets::GetInstance()) {
        // Made only when no instance exists, so coming back to this scene while one is alive does
        // not load the texts twice.
        GameObject* holder = GameObject::Create("GameTextAssets");
        DontDestroyOnLoad(holder);
        holder->AddComponent<GameTextAssets>()->LoadFromResources();
    }
    // A failure comes back in startError, not as a return value, so it can be tested only after
    // this wait.
    co_await GameDataManager::GameDataManagerGetDataStart();
    if (!GameDataManager::startError.empty()) {
        Log::Error("Title: the game data did not load: " + GameDataManager::startError);
        if (status) status->text = "The game data could not be loaded";
        // The condition never turns true, so Load, which awaits this routine, never goes on: the
        // bar stays at 5%, ready_ stays false and taps do nothing.
        co_await WaitUntil([] { return false; });  // stay on the message
    }
    ShowSaveNotice(data::DataService::OpenNotice());
}

void TitleController::ShowSaveNotice(const std::string& notice) {
    if (notice.empty() || !noticePanel) return;
    const size_t split = notice.find('\n');
    std::string oneLine = notice;
    if (split != std::string::npos) oneLine[split] = ' ';
    Log::Info("Title: " + oneLine);
    // "A\nB" gives "A" and "B". Without a line break split is npos, so the first part is the whole
    // notice and the second is empty. A further break stays inside the second part.
    const std::string lines[2] = {notice.substr(0, split),
                                  split == std::string::npos ? std::string() : notice.substr(split + 1)};
    for (int i = 0; i < 2; ++i)
        if (noticeLines[i]) noticeLines[i]->text = lines[i];
    noticePanel->SetActive(true);
}

Routine TitleController::Load() {
    // With the game data the bar's first half stands for it, the rest for the
    // screen's own steps.
    const float base = loadGameData ? 0.5f : 0.0f;
    if (loadGameData) {
        ShowProgress(0.05f);
        co_await LoadGameData();
        ShowProgress(base);
    }
    // With 20 steps and game data, 10 remain, each adding 0.05 from 0.5 up; without it, 20 steps
    // add 0.05 each from 0. Rounding up keeps one step when steps is 1. At 0 the loop is skipped,
    // so nothing divides by zero.
    const int own = loadGameData ? (steps + 1) / 2 : steps;
    for (int i = 1; i <= own; ++i) {
        co_await WaitRealtime(secondsPerStep);
        ShowProgress(base + (1.0f - base) * static_cast<float>(i) / static_cast<float>(own));
    }
    ready_ = true;
    if (status) status->text.clear();
    if (tapText) tapText->gameObject()->SetActive(true);
    Log::Info("Title: loading finished");
    StartCoroutine(Blink());
}

Routine TitleController::Blink() {
    // A gentle pulse on unscaled time, so a paused game still shows it.
    for (;;) {
        // The wait comes first so that the continue below also passes through it; otherwise a
        // missing tapText would loop forever within one frame.
        co_await NextFrame();
        if (!tapText) continue;
        float t = static_cast<float>(Time::unscaledTime());
        // The cosine is mapped to 0..1 and then to 0.55..1, so alpha runs between 140 and 255 and
        // the text never vanishes. One pulse takes about 2.1 seconds.
        float a = 0.55f + 0.45f * (0.5f + 0.5f * std::cos(t * 3.0f));
        tapText->color.a = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255);
    }
}

void TitleController::Update() {
    // The back key belongs to the popup host's handler (it closes host popups).
    const Input& in = Input::Current();
    if (!ready_) return;
    // ready_ is not cleared here, so a later press calls onTapToPlay again while this scene is
    // still up.
    if (in.GetMouseButtonDown(0) || in.GetKeyDown(SDLK_RETURN) || in.GetKeyDown(SDLK_SPACE)) {
        Log::Info("Title: tap to play");
        if (onTapToPlay) onTapToPlay();
    }
}

void RegisterTitleScene(const std::string& backgroundFile, bool loadGameData) {
    // Both arguments are captured by value because the builder can run long after this function
    // has returned.
    SceneManager::Register(kTitleSceneName, [backgroundFile, loadGameData](Scene&) {
        GameObject* root = GameObject::Create("TitleScreen");

        GameObject* bg = GameObject::Create("Background", root);
        bg->transform().localPosition = {kCanvasW / 2, kCanvasH / 2};
        auto* sprite = bg->AddComponent<SpriteRenderer>();
        sprite->file = backgroundFile;
        sprite->size = {kCanvasW, kCanvasH};

        // The name, with a dark outline drawn as offset copies behind it.
        GameObject* title = GameObject::Create("Title", root);
        title->transform().localPosition = {kCanvasW / 2, 520};
        for (auto [dx, dy] : {std::pair{-6, 0}, {6, 0}, {0, -6}, {0, 6}, {-4, -4}, {4, 4}, {-4, 4}, {4, -4}, {0, 12}})
            K::WorldText("Outline", title, {static_cast<float>(dx), static_cast<float>(dy)}, "QUORVEL", 168, kOutline, true);
        K::WorldText("Face", title, {0, 0}, "QUORVEL", 168, kGold, true);

        // The loading bar: a dark trough in a gold frame.
        const float barW = 760, barH = 56, barY = 1760;
        // The three boxes shrink by 12 each time, 784, 772 and 760 wide, which leaves a border of
        // 6 on every side.
        K::WorldBox("BarFrame", root, {kCanvasW / 2, barY}, {barW + 24, barH + 24}, kOutline);
        K::WorldBox("BarTrim", root, {kCanvasW / 2, barY}, {barW + 12, barH + 12}, kGold);
        K::WorldBox("BarTrough", root, {kCanvasW / 2, barY}, {barW, barH}, Color{46, 32, 60});
        // Placed at the trough's left edge, x = 160, and anchored there, so the width set by
        // ShowProgress grows to the right only.
        GameObject* fill = K::WorldBox("BarFill", root, {kCanvasW / 2 - barW / 2, barY}, {0, barH}, Color{120, 200, 96},
                               {0.0f, 0.5f});
        GameObject* status = K::WorldText("Status", root, {kCanvasW / 2, barY + 80}, "Loading 0%", 40, kParchment, false);
        GameObject* tap = K::WorldText("TapToPlay", root, {kCanvasW / 2, 1620}, "tap to play", 72, kParchment, true);
        tap->SetActive(false);
        GameObject* notice = K::WorldBox("SaveNotice", root, {kCanvasW / 2, 1400}, {1000, 150}, Color{24, 16, 34, 230});
        GameObject* line1 = K::WorldText("Line1", notice, {0, -30}, "", 34, kParchment, false);
        GameObject* line2 = K::WorldText("Line2", notice, {0, 30}, "", 34, kParchment, false);
        notice->SetActive(false);

        // Load reads loadGameData as it begins, so the fields below must be filled before Start
        // runs.
        auto* ctl = root->AddComponent<TitleController>();
        ctl->noticePanel = notice;
        ctl->noticeLines[0] = line1->GetComponent<TextRenderer>();
        ctl->noticeLines[1] = line2->GetComponent<TextRenderer>();
        ctl->loadGameData = loadGameData;
        ctl->barFill = fill->GetComponent<RectRenderer>();
        ctl->barWidth = barW;
        ctl->status = status->GetComponent<TextRenderer>();
        ctl->tapText = tap->GetComponent<TextRenderer>();
    });
}

}  // namespace quorvel::app
