/*
 * Runs the choice between the local and the cloud save. On start it shows the local stage at once
 * and asks the server for the cloud's row, whose answer fills the second figure and may remove the
 * option to keep the local save. Either choice then locks the buttons and runs a transfer as a
 * coroutine. A complete pull leads to a delayed restart and a failed one reopens the choice, while
 * a push leads to the home scene whatever its result. Both finished paths record the choice in the
 * preferences.
 */
#include "screens/SynDataController.h"

#include <any>

#include "data/PlayerManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "online/DataResponse.h"
#include "online/KvrClientAPI.h"
#include "online/SyndataManager.h"
#include "screens/MainController.h"
#include "screens/SplashController.h"
#include "shell/Lang.h"

namespace quorvel::screens {
namespace {

using data::PlayerDataModel;
using data::PlayerManager;

std::string Text(const char* key) { return shell::Lang::GetInstance()->getString(key); }

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& text) {
    if (auto* live = t.get()) live->text = text;
}

// The login record is read from storage on first use and kept in the store for later calls. A
// record without an id gives an empty string.
std::string UserId() {
    auto* store = PlayerManager::GetInstance();
    if (!store->_playerSaveLoginDBModel) store->_playerSaveLoginDBModel = store->GetPlayerSaveLoginDBModel();
    const auto& id = store->_playerSaveLoginDBModel->userId;
    return id ? *id : "";
}

// The profile in memory wins over the saved one, as it may be newer. The saved one is read only
// when none is loaded, and is not put into the store.
int LocalStage() {
    auto* store = PlayerManager::GetInstance();
    if (store->_playerdata) return store->_playerdata->GetUserStage();
    return store->GetSavePlayerDataModel()->GetUserStage();
}

void RecordChoice() {
    auto& prefs = engine::Preferences::Shared();
    prefs.SetInt(SynDataController::SYN_DATA_FLAG, 1);
    prefs.Save();
}

void GoTo(const std::string& scene) {
    if (auto* host = MainController::GetInstance()) host->goToScecen(scene);
}

void Alert(const std::string& text) {
    if (auto* host = MainController::GetInstance()) host->ShowAlert("", text);
}

}  // namespace

void SynDataController::Start() {
    SetText(localStage, std::to_string(LocalStage()));
    SetText(cloudStage, "...");
    // The answer may come after this scene is gone, so both callbacks hold a Ref and look the
    // controller up again before touching a label.
    engine::Ref<SynDataController> self(this);
    LoadRemoteData(
        [self](const std::shared_ptr<PlayerDataModel>& row) {
            auto* live = self.get();
            if (!live) return;
            if (!row) {
                // A missing cloud save reads "N/A" and a failed request "--". In both cases
                // cloudStage_ stays -1 and the keep button stays visible.
                SetText(live->cloudStage, "N/A");
                return;
            }
            live->cloudStage_ = row->GetUserStage();
            SetText(live->cloudStage, std::to_string(live->cloudStage_));
            // The limit itself is still allowed: with a local stage of 14, a cloud stage of 24
            // keeps the button and 25 hides it.
            if (HidesKeepLocal(live->cloudStage_, LocalStage())) {
                if (auto* keep = live->btnHome.get()) keep->SetActive(false);
                SetText(live->_txtNote, Text("sync_far_ahead"));
            }
        },
        [self](const std::string& reason) {
            engine::Log::Warning("Failed to load stage: " + reason);
            if (auto* live = self.get()) SetText(live->cloudStage, "--");
        });
}

void SynDataController::LoadRemoteData(const std::function<void(std::shared_ptr<PlayerDataModel>)>& onStageLoaded,
                                       const std::function<void(const std::string&)>& onFail) {
    static constexpr const char* kKey = "PlayerDataModel";
    // Each answer ends in one callback: onFail for a failed request or unreadable JSON, otherwise
    // onStageLoaded, even when there is no row.
    online::KvrClientAPI::GetDataConfig(UserId(), kKey, [onStageLoaded, onFail](const online::KvrResponse& res) {
        if (!res.success) {
            engine::Log::Warning("[LoadRemoteData] Failed to get PlayerDataModel");
            if (onFail) onFail("API request failed");
            return;
        }
        online::DataResponse data;
        std::string error;
        if (!online::DataResponse::FromJson(res.data, data, error)) {
            engine::Log::Error("[LoadRemoteData] Deserialize error: " + error);
            if (onFail) onFail("Deserialize error");
            return;
        }
        // The row type comes from the key asked for, never from the answer.
        std::shared_ptr<PlayerDataModel> row;
        const auto rows = online::SyndataManager::UnpackDataServer(kKey, data.key_data);
        if (!rows.empty()) {
            // The pointer form of any_cast gives null for another type instead of throwing, so an
            // unexpected row counts as no cloud save. Only the first row is looked at.
            if (const auto* p = std::any_cast<std::shared_ptr<PlayerDataModel>>(&rows.front())) row = *p;
        }
        if (onStageLoaded) onStageLoaded(row);
    });
}

void SynDataController::SetTransferring(bool on) {
    transferring_ = on;
    for (engine::ui::Button* b : {btnSyn.get(), btnExit.get()})
        if (b) b->interactable = !on;
    // btnHome is the button's object, since Start may hide it as a whole, so the Button has to be
    // fetched from it here.
    if (auto* keep = btnHome.get())
        if (auto* b = keep->GetComponent<engine::ui::Button>()) b->interactable = !on;
    if (auto* bar = _progressBar.get()) {
        bar->gameObject()->SetActive(on);
        // The bar goes back to zero on both switches, so a second attempt doesn't open with the
        // progress of the first.
        bar->SetValueWithoutNotify(0);
    }
}

void SynDataController::startSynData() {
    if (transferring_) return;
    engine::Log::Debug("Checkpoint ==> startSynData => start");
    SetTransferring(true);
    SetText(_txtNote, Text("sync_taking"));
    engine::Ref<SynDataController> self(this);
    StartCoroutine(online::SyndataManager::PullAllData(
        _progressBar, _txtLoading, [self](const online::SyndataManager::PullReport& r) {
            auto* live = self.get();
            if (!live) return;
            if (!r.applied) {
                // Only the failed pull unlocks the buttons. After a complete one they stay locked
                // through the restart delay, so no push or second pull can begin while the scene
                // waits to change.
                live->SetTransferring(false);
                SetText(live->_txtLoading, "");
                SetText(live->_txtNote, Text("sync_note"));
                Alert(shell::Lang::GetInstance()->getString("sync_pull_failed"));
                return;
            }
            engine::Log::Debug("Checkpoint ==> startSynData => done");
            SetText(live->_txtNote, Text("sync_restart"));
            live->StartCoroutine(live->RestartLater());
        }));
}

// Waits restartDelay seconds so the player can read the note, then for a scene change already
// under way. The flag is written only here for a pull, so a failed pull leaves the choice
// unrecorded.
engine::Routine SynDataController::RestartLater() {
    co_await engine::WaitSeconds(restartDelay);
    // The host drops a change asked for while another one still runs.
    while (MainController::GetInstance() && MainController::GetInstance()->IsChangingScene())
        co_await engine::NextFrame();
    GoTo(SplashController::kSceneName);
    RecordChoice();
}

void SynDataController::KeepLocalData() {
    if (transferring_) return;
    SetTransferring(true);
    SetText(_txtNote, Text("sync_keeping"));
    // The callback captures nothing and uses only the free helpers, so it doesn't depend on this
    // controller still being alive when the push ends.
    StartCoroutine(online::SyndataManager::PushAllData(
        _txtLoading,
        [](const online::SyndataManager::PushReport& r) {
            // The tables that did not get up go again with the next push.
            if (r.failed > 0 || r.stopped) Alert(shell::Lang::GetInstance()->getString("sync_push_failed"));
            // A failed push doesn't hold the player here, because the local save is already the
            // one in use: the alert is shown and the game goes on.
            GoTo("Home_scene_2");
            RecordChoice();
        },
        online::SyndataManager::PushMode::Everything));
}

void SynDataController::ExitGame() { engine::Device::RequestQuit(); }

}  // namespace quorvel::screens
