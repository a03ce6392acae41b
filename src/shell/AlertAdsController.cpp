/*
 * Switches one label between an animated loading text and an error. While showLoadingText is set,
 * Update advances the dots; an error clears it and starts a delayed close.
 */
#include "shell/AlertAdsController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/PopupController.h"

namespace quorvel::shell {

const char* AlertAdsController::LoadingText(int counter) {
    // The second remainder keeps negative counters in range: −1 gives 2, and so two dots.
    switch (((counter % 3) + 3) % 3) {
        case 1: return "Video Ads is loading.";
        case 2: return "Video Ads is loading..";
        default: return "Video Ads is loading...";
    }
}

void AlertAdsController::ShowPopupAlertAds() {
    showLoadingText = true;
    if (auto* l = lblContent.get()) l->text = LoadingText(temdCounter);
    engine::Log::Info(std::string("Alert: ") + LoadingText(temdCounter));
}

void AlertAdsController::Update() {
    if (!showLoadingText) return;
    // Per frame, not per second: the dots step every tenth frame.
    timeCounter += 0.1f;
    if (timeCounter > 1) {
        timeCounter = 0;
        ++temdCounter;
        if (auto* l = lblContent.get()) l->text = LoadingText(temdCounter);
    }
}

void AlertAdsController::ShowErrorLoadingAds() {
    // Cleared first, or Update would write the loading text over the error.
    showLoadingText = false;
    if (auto* l = lblContent.get()) l->text = kErrorText;
    engine::Log::Info(std::string("Alert: ") + kErrorText);
    // The close is scheduled only while the object is active in the hierarchy, since a coroutine
    // needs an active object.
    if (gameObject()->activeInHierarchy()) StartCoroutine(CloseLater());
}

engine::Routine AlertAdsController::CloseLater() {
    co_await engine::WaitRealtime(1);
    if (auto* p = GetComponent<PopupController>()) p->ClosePopup();
}

}  // namespace quorvel::shell
