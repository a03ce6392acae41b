/*
 * Builds the scene-change cover and runs its show and hide. Enabling the object picks a tip;
 * ShowCoverScene then plays the show or hide animation, and a hide also starts the coroutine that
 * blanks the tip and deactivates the object. ShowCoverScene does not activate the object itself,
 * so the caller must do that before showing.
 */
#include "screens/CoverSceneController.h"

#include <cmath>
#include <string>

#include "data/GameConstant.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"

namespace quorvel::screens {

using namespace engine;
using namespace engine::ui;

namespace {

// Three dots that rise one after another while the cover shows.
class CoverDots : public Component {
public:
    Ref<GameObject> dots[3];

protected:
    // Runs on unscaled time, so the dots keep moving when the game's time scale is 0.
    void Update() override {
        const float t = static_cast<float>(Time::unscaledTime());
        for (int i = 0; i < 3; ++i)
            if (GameObject* d = dots[i].get()) {
                // Each dot trails the one before by 0.9 radians, or 0.18 s at 5 radians per
                // second. The negative half of the sine is cut to 0, so a dot rises up to 18
                // units, then rests for half of its 1.26 s cycle.
                const float phase = t * 5.0f - static_cast<float>(i) * 0.9f;
                const float lift = std::max(0.0f, std::sin(phase)) * 18.0f;
                if (auto* rt = d->GetComponent<RectTransform>()) rt->anchoredPosition.y = base_[i] + lift;
            }
    }
    // Stores the resting heights before the first Update, which sets each position from them and
    // so does not drift.
    void Start() override {
        for (int i = 0; i < 3; ++i)
            if (GameObject* d = dots[i].get())
                if (auto* rt = d->GetComponent<RectTransform>()) base_[i] = rt->anchoredPosition.y;
    }

private:
    float base_[3] = {};
};

}  // namespace

void CoverSceneController::Build(GameObject& root) {
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = 200;
    root.AddComponent<CanvasGroup>();
    auto* anim = root.AddComponent<Animator>();
    GameObject* r = &root;
    // The evening sky, darkened, so the castle's silhouette carries the screen.
    GameObject* sky = shell::ScreenKit::Fill(r, "sky");
    shell::ScreenKit::AddImage(sky, "title_background");
    GameObject* shade = shell::ScreenKit::Fill(r, "shade");
    shell::ScreenKit::AddImage(shade, "", Color{14, 8, 22, 200});
    shell::ScreenKit::Ribbon(r, "QUORVEL", {150, 560, 780, 150}, 66);
    // The tip on a wooden board.
    GameObject* board = shell::ScreenKit::Panel(r, "panel_wood", {90, 1380, 900, 230}, nullptr);
    Text* tip =
        shell::ScreenKit::Label(board, "", {50, 30, 800, 170},
                                {.size = 38, .color = shell::ScreenKit::kParchment, .display = false, .outline = 3});
    tip->bold = true;
    Text* loading = shell::ScreenKit::Label(r, "", {240, 1660, 600, 70}, {.size = 48, .outline = 4});
    auto* dots = root.AddComponent<CoverDots>();
    // The dots sit at x 480, 524 and 568, each 32 wide, so the row spans 480 to 600 and is centred
    // under the loading label at 540.
    for (int i = 0; i < 3; ++i) {
        GameObject* d = shell::ScreenKit::Place(r, "dot", 480 + static_cast<float>(i) * 44, 1750, 32, 32);
        shell::ScreenKit::AddImage(d, "icon_gem")->preserveAspect = true;
        dots->dots[i] = Ref<GameObject>(d);
    }
    auto* ctl = root.AddComponent<CoverSceneController>();
    ctl->lblNotes = Ref<Text>(tip);
    ctl->lblLoading = Ref<Text>(loading);
    ctl->_anim = Ref<Animator>(anim);
}

void CoverSceneController::Awake() {
    if (!_anim)
        if (auto* a = GetComponent<Animator>()) _anim = Ref<Animator>(a);
    // Only a cover without a parent is marked to survive scene loads.
    if (!gameObject()->parent()) DontDestroyOnLoad(gameObject());
}

void CoverSceneController::OnEnable() {
    const auto& tips = data::GameConstant::tipText;
    // The pick is used directly as an index, so tipText needs at least one entry. Choosing on each
    // enable also refills the tip that Hide blanked.
    const int pick = Random::SharedRange(0, static_cast<int>(tips.size()));
    if (Text* n = lblNotes.get())
        n->text = shell::Lang::GetInstance()->getString(std::string(tips[static_cast<size_t>(pick)]));
    if (Text* l = lblLoading.get()) l->text = shell::Lang::GetInstance()->getString("Loading");
}

void CoverSceneController::ShowCoverScene(bool show) {
    if (!_anim)
        if (auto* a = GetComponent<Animator>()) _anim = Ref<Animator>(a);
    Animator* anim = _anim.get();
    if (!anim) return;
    // A new change right after the last one keeps its cover up.
    StopCoroutine(hide_);
    if (show) {
        anim->Play(SHOW_ANIM);
        return;
    }
    anim->Play(HIDE_ANIM);
    // The handle is kept so that the next call can stop this hide before it switches off a cover
    // that is wanted again.
    hide_ = StartCoroutine(Hide());
}

Routine CoverSceneController::Hide() {
    // Real time: a change started while the game is paused still lifts.
    co_await WaitRealtime(kClearTipAfter);
    if (Text* n = lblNotes.get()) n->text.clear();
    co_await WaitRealtime(kSwitchOffAfter);
    gameObject()->SetActive(false);
}

}  // namespace quorvel::screens
