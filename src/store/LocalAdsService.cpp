/*
 * Serves ad loads and shows with a timed panel whose outcome depends on the current mode. Load and
 * Show each ask mode() for themselves, so a switch changed between the two applies to the show.
 * Load answers from a coroutine on the caller's component, while Show fires its first callbacks at
 * once and leaves the rest to the closing of AdPanel.
 */
#include "store/LocalAdsService.h"

#include "engine/Preferences.h"
#include "store/AdPanel.h"

namespace quorvel::store {

LocalAdsService& LocalAdsService::Shared() {
    static LocalAdsService service;
    return service;
}

bool LocalAdsService::ParseMode(const std::string& text, Mode& out) {
    if (text == "fill")
        out = Mode::Fill;
    else if (text == "no-fill")
        out = Mode::NoFill;
    else if (text == "fail")
        out = Mode::FailToOpen;
    else if (text == "early")
        out = Mode::ClosedEarly;
    else
        return false;
    return true;
}

const char* LocalAdsService::ModeName(Mode mode) {
    switch (mode) {
        case Mode::Fill: return "fill";
        case Mode::NoFill: return "no-fill";
        case Mode::FailToOpen: return "fail";
        case Mode::ClosedEarly: return "early";
    }
    return "fill";
}

LocalAdsService::Mode LocalAdsService::mode() const {
    if (forced_) return mode_;
    Mode m = Mode::Fill;
    // Unknown text leaves m alone, so a misspelt preference counts as fill.
    ParseMode(engine::Preferences::Shared().GetString(kModePreference, "fill"), m);
    return m;
}

void LocalAdsService::Load(engine::Component* owner, AdKind kind, std::function<void(bool, const std::string&)> done) {
    if (!owner) return;
    // The lambda captures nothing: parameters live in the coroutine frame, while captures would
    // die with the temporary lambda before the wait ends.
    owner->StartCoroutine(
        [](LocalAdsService* self, AdKind k, std::function<void(bool, const std::string&)> cb) -> engine::Routine {
            co_await engine::WaitRealtime(kLoadSeconds);
            if (self->mode() == Mode::NoFill) {
                cb(false, "No fill");
            } else {
                cb(true, k == AdKind::Rewarded ? "local rewarded ad" : "local interstitial ad");
            }
        }(this, kind, std::move(done)));
}

bool LocalAdsService::Showing() const { return AdPanel::GetInstance() != nullptr; }

void LocalAdsService::Show(AdKind kind, const Callbacks& cb) {
    const Mode m = mode();
    if (m == Mode::FailToOpen) {
        if (cb.failedToOpen) cb.failedToOpen("The ad could not open");
        return;
    }
    const bool rewarded = kind == AdKind::Rewarded;
    const float seconds = rewarded ? kRewardedSeconds : kInterstitialSeconds;
    const float closeAfter = m == Mode::ClosedEarly ? kEarlyCloseSeconds : 0.0f;
    if (cb.opened) cb.opened();
    if (cb.impression) cb.impression();
    // Captures a copy of cb, since the caller's object may be gone when the panel closes. closed
    // comes after paid and rewarded, and an interstitial gets neither of those.
    AdPanel::Open(rewarded, seconds, closeAfter, [rewarded, cb](bool watched) {
        if (watched && rewarded) {
            if (cb.paid) cb.paid(0, "USD");
            if (cb.rewarded) cb.rewarded();
        }
        if (cb.closed) cb.closed();
    });
}

}  // namespace quorvel::store
