#pragma once
// The ads service of this build: a local stand-in. An ad is a full-screen
// panel of the game's own art that plays for a few real seconds with a
// countdown and a close button. What the service does is set by a switch
// (command line `--ads MODE` or the preference "AdsStandInMode"):
//   fill     loads and plays; a rewarded ad pays when its countdown ends
//   no-fill  every load fails with "No fill"
//   fail     loads, but every show fails to open
//   early    loads and plays, but the viewer closes it before it pays
// Answers arrive on the main thread a moment after the request.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace quorvel::store {

enum class AdKind { Interstitial, Rewarded };

class LocalAdsService {
public:
    enum class Mode { Fill, NoFill, FailToOpen, ClosedEarly };
    static constexpr const char* kModePreference = "AdsStandInMode";
    static constexpr float kLoadSeconds = 0.3f;
    static constexpr float kRewardedSeconds = 5.0f;
    static constexpr float kInterstitialSeconds = 3.0f;
    static constexpr float kEarlyCloseSeconds = 1.5f;

    struct Callbacks {
        std::function<void()> opened, closed, rewarded, impression, clicked;
        std::function<void(const std::string&)> failedToOpen;
        std::function<void(double, const std::string&)> paid;
    };

    static LocalAdsService& Shared();

    // The switch: the command line's when set, else the preference's, else fill.
    Mode mode() const;
    void SetMode(Mode mode) {
        mode_ = mode;
        forced_ = true;
    }
    void ClearMode() { forced_ = false; }
    static bool ParseMode(const std::string& text, Mode& out);
    static const char* ModeName(Mode mode);

    // Loads one ad on `owner`'s routines; `done(ok, error or response)`.
    void Load(engine::Component* owner, AdKind kind, std::function<void(bool, const std::string&)> done);
    // Shows a loaded ad: the panel, then the callbacks.
    void Show(AdKind kind, const Callbacks& callbacks);
    // True while an ad panel is on screen.
    bool Showing() const;

private:
    Mode mode_ = Mode::Fill;
    bool forced_ = false;
};

}  // namespace quorvel::store
