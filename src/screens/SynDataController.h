#pragma once
// The cloud-save choice after the device login ("SynDataScene"): shows the
// local and the cloud progress as stage numbers and lets the player take the
// cloud save (pull every table, then restart from "Splash"), keep the local
// one (push every table, then the home hub) or quit. Keeping the local save
// is not offered when the cloud is more than ten stages ahead.
//
// The buttons rest while a transfer runs. A pull that cannot bring every
// table leaves the local save as it was, says so, and the choice stays open.
#include <functional>
#include <memory>
#include <string>

#include "data/PlayerDataModel.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace quorvel::screens {

class SynDataController : public engine::Component {
public:
    static constexpr const char* kSceneName = "SynDataScene";
    // Recorded once the player chose, on this device.
    static constexpr const char* SYN_DATA_FLAG = "data.syn";
    // Keeping the local save is hidden when the cloud is further ahead than this.
    static constexpr int kFarAhead = 10;
    // Seconds between a taken cloud save and the restart.
    static inline float restartDelay = 5.0f;

    engine::Ref<engine::ui::Text> _txtLoading;
    engine::Ref<engine::ui::Slider> _progressBar;
    engine::Ref<engine::GameObject> btnHome;
    engine::Ref<engine::ui::Text> localStage;
    engine::Ref<engine::ui::Text> cloudStage;
    engine::Ref<engine::ui::Button> btnSyn;
    engine::Ref<engine::ui::Button> btnExit;
    // The line under the stage numbers: what happens, or what went wrong.
    engine::Ref<engine::ui::Text> _txtNote;

    // Fetches the cloud's player row: `onStageLoaded` with the row (null when
    // the cloud holds none), or `onFail` with the reason.
    void LoadRemoteData(const std::function<void(std::shared_ptr<data::PlayerDataModel>)>& onStageLoaded,
                        const std::function<void(const std::string&)>& onFail);
    void startSynData();
    void KeepLocalData();
    void ExitGame();

    bool transferring() const { return transferring_; }
    // The cloud's stage number once known; -1 before or when unknown.
    int cloudStageNumber() const { return cloudStage_; }
    static bool HidesKeepLocal(int cloud, int local) { return cloud - local > kFarAhead; }

protected:
    void Start() override;

private:
    void SetTransferring(bool on);
    engine::Routine RestartLater();
    bool transferring_ = false;
    int cloudStage_ = -1;
};

}  // namespace quorvel::screens
