#pragma once
// The device login of the start button: the device is the identity. The
// answer picks the next scene: the tutorial battle, the cloud-save choice or
// the home hub.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "online/KvrResponse.h"
#include "online/LoginResponse.h"

namespace quorvel::online {

class LoginController : public engine::Component {
public:
    static constexpr const char* kLoginFailed = "Login failed, please try again";

    void Login();
    void HandleLogin(const KvrResponse& res);

    // The routing table, first match wins.
    static std::string ChooseScene(const LoginResponse& answer, int localTutorial, bool ownsMainHero, int localStage);

    // Parses a successful login answer and keeps its session: the login row
    // (saved through the player store's queue) and the token in memory.
    // False, with the reason, when the answer is no login record.
    static bool KeepSession(const KvrResponse& res, LoginResponse& answer, std::string& error);
    // The same device login without the loading overlay, the alert or a scene
    // change: for flows that find their session expired, and for a battle
    // started from the command line. `done` gets the outcome, once.
    static void SilentLogin(std::function<void(bool ok)> done);

    // The answer as the success line logs it: no token, the device id masked.
    static std::string AnswerForLog(const LoginResponse& answer);

    // True between Login and its answer.
    bool waiting() const { return waiting_; }

private:
    // "Player" and a random number from 1000 to 9998.
    static std::string NewUserName();
    bool waiting_ = false;
};

}  // namespace quorvel::online
