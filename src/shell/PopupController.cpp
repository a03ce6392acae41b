/*
 * Runs a popup through opening, closing and removal. Closing starts the hide animation and a
 * delayed HidePopup call, then at once clears the hub's black filter and plays the sound.
 * Reopening cancels the delayed call, so the order inside ShowPopup matters. The closing_ flag is
 * set from a close until HidePopup or a reopening clears it.
 */
#include "shell/PopupController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/IGamePopupHub.h"
#include "shell/SoundManager.h"

namespace quorvel::shell {

using engine::Animator;

void PopupController::LogShown(const std::string& name) { engine::Log::Info("Popup shown: " + name); }
void PopupController::LogClosed(const std::string& name) { engine::Log::Info("Popup closed: " + name); }

const char* PopupController::ShowState(PoopupType type) {
    switch (type) {
        case PoopupType::PopupCenter:
        case PoopupType::PopupFullScene: return SHOW_POPUP;
        case PoopupType::PopupScaleHeight: return SHOW_POPUP_ScaleHeight;
        case PoopupType::PopupBottom: return SHOW_POPUP_BOTTOM;
        case PoopupType::NoAnim: break;
    }
    return "";
}

const char* PopupController::HideState(PoopupType type) {
    switch (type) {
        case PoopupType::PopupCenter:
        case PoopupType::PopupFullScene: return HIDE_POPUP;
        case PoopupType::PopupScaleHeight: return HIDE_POPUP_ScaleHeight;
        case PoopupType::PopupBottom: return HIDE_POPUP_BOTTOM;
        case PoopupType::NoAnim: break;
    }
    return "";
}

Animator* PopupController::FindAnimator() {
    if (!_anim)
        if (auto* a = GetComponent<Animator>()) _anim = engine::Ref<Animator>(a);
    Animator* a = _anim.get();
    // Applied at each lookup, so a change to _updateMode takes effect at the next show or close.
    if (a) a->unscaledTime = _updateMode;
    return a;
}

void PopupController::Awake() { FindAnimator(); }

void PopupController::ShowPopup() {
    gameObject()->SetActive(true);
    // A close still counting down would switch the reopened popup off.
    CancelInvoke();
    closing_ = false;
    LogShown(gameObject()->name);
    Animator* anim = FindAnimator();
    if (!anim) return;
    const std::string state = ShowState(curPopupType);
    if (!state.empty()) anim->Play(state);
    if (SoundManager* s = SoundManager::GetInstance()) s->PlaySound(SoundManager::Open_Screen_sfx, 1);
}

void PopupController::ScheduleHide() {
    // A second close replaces the pending call, so the half second counts from the latest close.
    CancelInvoke();
    Invoke(
        "HidePopup", [this] { HidePopup(); }, kHideDelay);
}

void PopupController::FinishClose() {
    // The hub exists only while the home scene is loaded; elsewhere there is no filter to switch
    // off.
    if (IGamePopupHub* hub = IGamePopupHub::GetInstance()) hub->HideBlackFilter();
    if (SoundManager* s = SoundManager::GetInstance()) s->PlaySound(SoundManager::Close_sfx, 1);
}

void PopupController::ClosePopup() {
    LogClosed(gameObject()->name);
    closing_ = true;
    if (Animator* anim = FindAnimator()) {
        // With an animator but no animation to wait for, the popup goes at once. If it is only
        // deactivated, the call scheduled below finds it already off, and ShowPopup cancels that
        // call on a reopening.
        if (curPopupType == PoopupType::NoAnim)
            HidePopup();
        else
            anim->Play(HideState(curPopupType));
    }
    // HidePopup may have destroyed the object; the pending call then dies with it.
    ScheduleHide();
    FinishClose();
}

void PopupController::ClosePopup(bool /*hideBlackFilter*/) {
    LogClosed(gameObject()->name);
    closing_ = true;
    // Unlike the other overload, this plays a hide animation for NoAnim too, so that type also
    // stays up until the delayed call.
    if (Animator* anim = FindAnimator())
        anim->Play(curPopupType == PoopupType::PopupCenter ? HIDE_POPUP : HIDE_POPUP_ScaleHeight);
    ScheduleHide();
    FinishClose();
}

void PopupController::HidePopup() {
    engine::GameObject* g = gameObject();
    // A repeated call may find the object already marked for destruction, and then has nothing
    // left to do.
    if (!g || g->destroyPending()) return;
    closing_ = false;
    if (_destroy)
        engine::Destroy(g);
    else
        g->SetActive(false);
}

}  // namespace quorvel::shell
