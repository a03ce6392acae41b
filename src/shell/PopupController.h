#pragma once
// Sits on every popup: opens it with its show animation and the open sound,
// closes it with the hide animation and the close sound, then switches it
// off (or destroys it) half a second of game time later. The animation runs
// on unscaled time, so a paused game still animates its popups; the switch
// off follows the time scale, so at time scale 0 a closed popup stays until
// time runs again.
//
// Every open and close is logged as "Popup shown: <name>" and
// "Popup closed: <name>", the name being the popup object's.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/motion/Animator.h"

namespace quorvel::shell {

class PopupController : public engine::Component {
public:
    enum class PoopupType { PopupCenter = 1, PopupFullScene = 2, PopupScaleHeight = 3, PopupBottom = 4, NoAnim = 5 };

    static constexpr const char* SHOW_POPUP = "ShowPopup";
    static constexpr const char* HIDE_POPUP = "HidePopup";
    static constexpr const char* SHOW_POPUP_ScaleHeight = "ShowPopupCenter";
    static constexpr const char* HIDE_POPUP_ScaleHeight = "HidePopupCenter";
    static constexpr const char* SHOW_POPUP_BOTTOM = "ShowPopupBottom";
    static constexpr const char* HIDE_POPUP_BOTTOM = "HidePopupBottom";
    // Seconds of game time from a close to the switch-off.
    static constexpr float kHideDelay = 0.5f;

    // The popup's animator; when empty, the one on this object.
    engine::Ref<engine::Animator> _anim;
    // Closing destroys the object when set, else only deactivates it.
    bool _destroy = true;
    PoopupType curPopupType = PoopupType::PopupCenter;
    // The animator's time: unscaled by default.
    bool _updateMode = true;

    void ShowPopup();
    void ClosePopup();
    // The close with the centre animation for every type but the plain centre
    // one; the argument has no effect.
    void ClosePopup(bool hideBlackFilter);
    // Destroys or deactivates the popup now.
    void HidePopup();

    // The show and hide state names of a type (empty: none).
    static const char* ShowState(PoopupType type);
    static const char* HideState(PoopupType type);

    // Closed and waiting for its switch-off.
    bool isClosing() const { return closing_; }

    static void LogShown(const std::string& name);
    static void LogClosed(const std::string& name);

protected:
    void Awake() override;

private:
    engine::Animator* FindAnimator();
    void ScheduleHide();
    void FinishClose();
    bool closing_ = false;
};

}  // namespace quorvel::shell
