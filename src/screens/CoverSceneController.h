#pragma once
// The cover of a scene change: a full-screen panel with a random loading tip
// and the loading text, faded in and out through its animator. It lives on
// its own persistent canvas above the popup host.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/motion/Animator.h"
#include "engine/ui/Text.h"

namespace quorvel::screens {

class CoverSceneController : public engine::Component {
public:
    static constexpr const char* SHOW_ANIM = "ShowPopupCover";
    static constexpr const char* HIDE_ANIM = "HidePopupCover";
    // Real-time seconds from the hide to the tip going blank, then to the switch-off.
    static constexpr float kClearTipAfter = 0.25f;
    static constexpr float kSwitchOffAfter = 0.5f;

    engine::Ref<engine::ui::Text> lblNotes;
    engine::Ref<engine::ui::Text> lblLoading;
    engine::Ref<engine::Animator> _anim;

    // true fades in; false fades out and switches the cover off 0.75 s later.
    void ShowCoverScene(bool show);
    // Builds the cover's look under `root` (the template's body).
    static void Build(engine::GameObject& root);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Hide();
    engine::RoutineHandle hide_;
};

}  // namespace quorvel::screens
