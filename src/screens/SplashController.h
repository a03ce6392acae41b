#pragma once
// The start scene's controller: applies the run's engine settings, brings
// every data service up in a fixed order behind the loading bar, checks the
// daily login against the game clock, grants the first-play bundle, forces
// the values every start forces, and then enables the start button, which
// hands over to the device login.
//
// A new day is a different calendar date (year, month and day), so the same
// day number a month later is a new day, and so is 00:01 after 23:59.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/BaseGameController.h"

namespace quorvel::online {
class LoginController;
}  // namespace quorvel::online

namespace quorvel::screens {

class SplashController : public BaseGameController {
public:
    engine::Ref<engine::ui::Button> _btnStart;
    engine::Ref<engine::ui::Text> _txtLoading;    // may be absent
    engine::Ref<engine::ui::Image> _loadingFill;  // the bar, filled 0..1 (may be absent)
    engine::Ref<engine::ui::Text> _txtError;      // the line under the bar for a failed launch
    engine::Ref<online::LoginController> loginController;
    // The notice of a damaged save that was kept aside (hidden otherwise).
    engine::Ref<engine::GameObject> _noticePanel;
    engine::Ref<engine::ui::Text> _txtNotice;

    // Launch steps, for the bar and for tests.
    float progress() const { return progress_; }
    bool ready() const { return ready_; }
    const std::string& failure() const { return failure_; }

    void OnButtonStartClick();
    void CheckDailyLogin(engine::DateTime timeNow);
    static void SetFirstLogin();
    static void ResetNewDay();

    // Milliseconds the last launch took (the stopwatch line).
    static inline double lastLaunchMs = 0;

    static constexpr const char* kSceneName = "Splash";

protected:
    void OnSceneStart() override;

private:
    engine::Routine Load();
    void Fail(const std::string& step, const std::string& error);
    void ShowProgress(float p);
    float progress_ = 0;
    bool ready_ = false;
    std::string failure_;
};

}  // namespace quorvel::screens
