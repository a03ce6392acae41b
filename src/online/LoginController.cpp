/*
 * Logs the device in and turns the answer into a kept session and a next scene. Login and
 * SilentLogin send the same request, and both pass a successful answer through KeepSession, which
 * fills the stored login row and the shared token. Login alone adds the overlay, the alert and the
 * routing, through HandleLogin and ChooseScene. The session is kept before the scene changes, so
 * the next scene can already send authorised requests.
 */
#include "online/LoginController.h"

#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "online/CloudSaveLimits.h"
#include "online/KvrClientAPI.h"
#include "online/KvrHttpClient.h"
#include "online/OnlineServices.h"
#include "online/SaveGameConfig.h"

namespace quorvel::online {
using namespace quorvel::data;
namespace {
using quorvel::data::GameDataManager;
using quorvel::data::PlayerManager;
void ShowLoading(bool show) { OnlineServices::Get().showLoading(show); }

void LoginFailedAlert() { OnlineServices::Get().showAlert("", LoginController::kLoginFailed); }

}  // namespace

std::string LoginController::AnswerForLog(const LoginResponse& answer) {
    // The device id is the account's only secret: masked as on the request line.
    LoginResponse shown = answer;
    shown.wallet = SaveGameConfig::MaskId(shown.wallet);
    return shown.ToJson(false);
}

// Picks a new name on each call. Names can repeat, so they do not identify a player.
std::string LoginController::NewUserName() {
    return "Player" + std::to_string(engine::Random::Shared().RangeInclusive(1000, 9998));
}

// The caller checks res.success first; this reads only res.data. Both checks come before the first
// write, so a refused answer leaves the earlier row and token in place, though `answer` may
// already be filled.
bool LoginController::KeepSession(const KvrResponse& res, LoginResponse& answer, std::string& error) {
    if (!LoginResponse::FromJson(res.data, answer, error)) return false;
    // The token goes into a header of every later request: only a token's
    // characters are kept (never a line break that would add headers).
    if (!CloudSaveLimits::IsValidToken(answer.token)) {
        error = "the session token is not a token";
        return false;
    }
    auto* store = PlayerManager::GetInstance();
    // The row is loaded on first use and then updated in place, so its other fields survive.
    if (!store->_playerSaveLoginDBModel) store->_playerSaveLoginDBModel = store->GetPlayerSaveLoginDBModel();
    auto& row = *store->_playerSaveLoginDBModel;
    row.login = answer.userId;
    row.userId = std::to_string(answer.userId);
    row.userName = answer.userName;
    row.wallet = answer.wallet;
    KvrHttpClient::JWT_KEY = answer.token;
    store->SavePlayerSaveLoginDBModel();
    return true;
}

void LoginController::SilentLogin(std::function<void(bool ok)> done) {
    // Both the answer callback and the catch block may need `done`. Sharing it leaves the catch
    // block a usable copy after the callback has been handed over.
    auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
    try {
        KvrClientAPI::LoginUser(NewUserName(), SaveGameConfig::GetDeviceID(), SaveGameConfig::LoginTxId(),
                                SaveGameConfig::LoginSignature(), 2, [finish](const KvrResponse& res) {
                                    LoginResponse answer;
                                    std::string error;
                                    bool ok = res.success;
                                    if (!ok) {
                                        engine::Log::Error("LoginController => silent login failed:" + res.message);
                                    } else if (!KeepSession(res, answer, error)) {
                                        engine::Log::Error("LoginController => silent login failed:" + error);
                                        ok = false;
                                    }
                                    // Reached on success and on both failures, so a waiting flow
                                    // always hears the outcome of an answer. An empty `done` is
                                    // allowed.
                                    if (*finish) (*finish)(ok);
                                });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("LoginController => ") + e.what());
        if (*finish) (*finish)(false);
    }
}

std::string LoginController::ChooseScene(const LoginResponse& answer, int localTutorial, bool ownsMainHero,
                                         int localStage) {
    // A new account on a device with no tutorial progress and no main hero gets the tutorial;
    // either sign of earlier play skips it.
    if (answer.newUser) return (localTutorial != 0 || ownsMainHero) ? "Home_scene_2" : "TutorialScene";
    const int cloud = answer.CloudStage();
    // Zone 1 stage 1 gives 1 + 10 - 10 = 1, which is no progress worth a choice. An answer without
    // zone and stage gives -10 and also goes home.
    if (cloud <= 1) return "Home_scene_2";
    if (answer.newDevice) return "SynDataScene";
    // Zone 2 stage 3 is cloud stage 13: a local stage of 12 opens the cloud-save choice, while 13
    // or more goes home. A new device never gets this far, as it is offered the choice whatever
    // its local stage.
    return localStage >= cloud ? "Home_scene_2" : "SynDataScene";
}

void LoginController::Login() {
    if (waiting_) return;  // one login at a time
    const std::string userName = NewUserName();
    const std::string wallet = SaveGameConfig::GetDeviceID();
    ShowLoading(true);
    waiting_ = true;
    try {
        KvrClientAPI::LoginUser(userName, wallet, SaveGameConfig::LoginTxId(), SaveGameConfig::LoginSignature(), 2,
                                [self = engine::Ref<LoginController>(this)](const KvrResponse& res) {
                                    if (auto* live = self.get()) {
                                        live->HandleLogin(res);
                                    } else {
                                        ShowLoading(false);  // the start scene is gone; drop the answer
                                    }
                                });
    } catch (const std::exception& e) {
        // No answer will come after a throw, so the flag is cleared here; otherwise every later
        // Login would return at once.
        waiting_ = false;
        ShowLoading(false);
        engine::Log::Error(std::string("LoginController => ") + e.what());
    }
}

void LoginController::HandleLogin(const KvrResponse& res) {
    // Cleared before any return, so the player can try again after each kind of failure.
    waiting_ = false;
    ShowLoading(false);
    if (!res.success) {
        engine::Log::Error("LoginController => failed:" + res.message);
        LoginFailedAlert();
        return;
    }
    LoginResponse answer;
    std::string error;
    if (!KeepSession(res, answer, error)) {
        // An answer that is not a login record counts as a failed login.
        engine::Log::Error("LoginController => failed:" + error);
        LoginFailedAlert();
        return;
    }
    engine::Log::Info("LoginController==>Success=>Data:" + AnswerForLog(answer));

    auto* store = PlayerManager::GetInstance();
    // The local side of the routing may be missing: without a player record the tutorial and stage
    // count as 0, and without game data no hero is owned.
    const PlayerDataModel* player = store->_playerdata.get();
    auto* data = shell::GameSession::Current().Find<GameDataManager>();
    // The conditional yields a temporary, and binding it to a const reference keeps it alive until
    // the function ends.
    const auto& roster = data ? data->playerData : nullptr;
    const bool ownsHero = roster && !roster->listMainCharacter.listCharacters.empty();
    const std::string scene =
        ChooseScene(answer, player ? player->Tutorial : 0, ownsHero, player ? player->GetUserStage() : 0);
    OnlineServices::Get().goToScene(scene);
}

}  // namespace quorvel::online
