/*
 * Turns each game-server call into a list of text parameters and posts it to its endpoint. The
 * body builders fill a request struct and flatten it, the operations choose the path and how much
 * of the bodies may be logged, and Send does the posting. Most operations hand the answer straight
 * to the caller's callback. Quest signing returns a shared task instead, which stores the answer
 * and then runs whatever was waiting for it.
 */
#include "online/KvrClientAPI.h"

#include <exception>

#include "engine/Device.h"
#include "engine/Log.h"
#include "online/KvrWire.h"
#include "online/SaveGameConfig.h"

namespace quorvel::online {
namespace {

// Each client is new and carries no log setting from an earlier call, so the level is set before
// the request goes out.
void Send(const char* path, const KvrParams& body, KvrHttpClient::BodyLog log, KvrClientAPI::Callback callback) {
    auto client = KvrHttpClient::Create();
    client->SetBodyLog(log);
    client->SendServerCallback(KvrClientAPI::Url(path), body, std::move(callback));
}

}  // namespace

// Each function runs once, either here on the caller's own stack or later from the completing
// call. Callers must be ready for both.
void KvrClientAPI::QuestSignTask::OnCompleted(std::function<void(const QuestSignTask&)> fn) {
    if (IsCompleted()) {
        fn(*this);
        return;
    }
    continuations_.push_back(std::move(fn));
}

// The flag and the result are stored before the continuations run, so they can read Result, and
// one that calls OnCompleted again is served at once. Completion means only that an answer came;
// its own success field may still be false. A later completion returns false and changes nothing.
bool KvrClientAPI::QuestSignTask::TrySetResult(const KvrResponse& result) {
    if (IsCompleted()) return false;
    completed_ = true;
    result_ = result;
    RunContinuations();
    return true;
}

// Only faulted_ is set; IsCompleted counts either flag, so a faulted task also turns away later
// results.
bool KvrClientAPI::QuestSignTask::TrySetException(std::string error) {
    if (IsCompleted()) return false;
    faulted_ = true;
    error_ = std::move(error);
    RunContinuations();
    return true;
}

// The list is moved out before the loop, so the stored functions and all they captured are
// released when this returns, even if the task lives on. The clear is there because a moved-from
// vector has no guaranteed content.
void KvrClientAPI::QuestSignTask::RunContinuations() {
    auto list = std::move(continuations_);
    continuations_.clear();
    for (auto& fn : list) fn(*this);
}

// The slash is added without a check, so the base address should not end in one, nor the path
// begin with one.
std::string KvrClientAPI::Url(const char* path) { return SaveGameConfig::BaseAddress() + "/" + path; }

std::string KvrClientAPI::ParamsForLog(const KvrParams& params) {
    std::string out;
    for (const auto& [key, value] : params) {
        // Fields are matched by exact key, so a new or renamed field that holds a credential or an
        // identifier is logged in full until it is added to one of these two tests.
        if (key == "txId" || key == "signature") continue;
        const bool masked = key == "wallet" || key == "clientDevice" || key == "userAddress";
        // Tests the text so far rather than the position, so a skipped first field leaves no stray
        // comma.
        if (!out.empty()) out += ", ";
        out += "[" + key + ", " + (masked ? SaveGameConfig::MaskId(value) : value) + "]";
    }
    return out;
}

// The values fill the struct by position, and many are strings, so two in the wrong order would
// still compile. Keep them in the order of the request's fields; the same goes for the other
// builders.
KvrParams KvrClientAPI::LoginBody(const std::string& userName, const std::string& wallet, const std::string& txId,
                                  const std::string& signature, int loginType) {
    return kvrwire::ToParams(kvrwire::LoginRequest{userName, wallet, txId, "true", signature, std::to_string(loginType),
                                                   SaveGameConfig::GetRefcode(), engine::Device::AppVersion(),
                                                   SaveGameConfig::PARTNER, SaveGameConfig::GetDeviceID()});
}

KvrParams KvrClientAPI::PlayStageBody(const std::string& userId, int zoneId, int stageId, int star) {
    return kvrwire::ToParams(kvrwire::PlayStageRequest{userId, std::to_string(zoneId), std::to_string(stageId),
                                                       std::to_string(star), engine::Device::AppVersion(),
                                                       SaveGameConfig::GetDeviceID()});
}

KvrParams KvrClientAPI::GetDataBody(const std::string& userId, const std::string& key) {
    return kvrwire::ToParams(kvrwire::GetDataRequest{userId, key});
}

// Also the base of UpdateCopyTable's body, so a field changed here changes both kinds of upload.
KvrParams KvrClientAPI::UpdateDataBody(const std::string& userId, int userStage, const std::string& key,
                                       const std::string& data, int ver) {
    return kvrwire::ToParams(
        kvrwire::UpdateDataRequest{userId, std::to_string(userStage), key, data, std::to_string(ver)});
}

KvrParams KvrClientAPI::CommitBody(const std::string& userId, const std::string& copy, int64_t base,
                                   const std::vector<std::string>& tables, bool whole) {
    std::string names;
    // Joins the names with '#': ZoneDBModel and CastleDBModel give "ZoneDBModel#CastleDBModel",
    // and an empty list gives an empty text. A table name must therefore not contain '#'.
    for (const std::string& t : tables) names += (names.empty() ? "" : "#") + t;
    return kvrwire::ToParams(kvrwire::CommitRequest{userId, copy, std::to_string(base), names, whole ? "1" : "0"});
}

KvrParams KvrClientAPI::QuestSignBody(const std::string& userWallet, int eventId, int questId, int questType, int day,
                                      int milestone) {
    return kvrwire::ToParams(kvrwire::QuestSignRequest{"1868", userWallet, std::to_string(eventId),
                                                       std::to_string(questId), std::to_string(questType),
                                                       std::to_string(day), std::to_string(milestone)});
}

void KvrClientAPI::LoginUser(const std::string& userName, const std::string& wallet, const std::string& txId,
                             const std::string& signature, int loginType, Callback callback) {
    const KvrParams body = LoginBody(userName, wallet, txId, signature, loginType);
    engine::Log::Info("LoginUser => params:" + ParamsForLog(body));
    // The login answer carries the session token: its body is never logged.
    Send(kLoginPath, body, KvrHttpClient::BodyLog::Hidden, std::move(callback));
}

void KvrClientAPI::PlayStage(const std::string& userId, int zoneId, int stageId, int star, Callback callback) {
    const KvrParams body = PlayStageBody(userId, zoneId, stageId, star);
    engine::Log::Info("PlayStage => params:" + ParamsForLog(body));
    Send(kPlayStagePath, body, KvrHttpClient::BodyLog::Full, std::move(callback));
}

void KvrClientAPI::GetDataConfig(const std::string& userId, const std::string& key, Callback callback) {
    // Unlike login or a commit, reading and updating a table write no parameter line here, and the
    // client logs their bodies shortened.
    Send(kGetDataPath, GetDataBody(userId, key), KvrHttpClient::BodyLog::Shortened, std::move(callback));
}

void KvrClientAPI::UpdateDataConfig(const std::string& userId, int userStage, const std::string& key,
                                    const std::string& data, int ver, Callback callback) {
    Send(kUpdateDataPath, UpdateDataBody(userId, userStage, key, data, ver), KvrHttpClient::BodyLog::Shortened,
         std::move(callback));
}

void KvrClientAPI::UpdateCopyTable(const std::string& userId, int userStage, const std::string& key,
                                   const std::string& data, int ver, const std::string& copy, int64_t base,
                                   Callback callback) {
    KvrParams body = UpdateDataBody(userId, userStage, key, data, ver);
    // The copy's id and base go after the fields of a plain update, which stay as they are. The
    // endpoint is the same too, so these extra fields are what sets the two requests apart.
    for (auto& field : kvrwire::ToParams(kvrwire::CopyFields{copy, std::to_string(base)}))
        body.push_back(std::move(field));
    Send(kUpdateDataPath, body, KvrHttpClient::BodyLog::Shortened, std::move(callback));
}

// Belongs after the UpdateCopyTable calls for the same copy and base, since it sends only the
// names of the tables and none of their data.
void KvrClientAPI::CommitCopy(const std::string& userId, const std::string& copy, int64_t base,
                              const std::vector<std::string>& tables, bool whole, Callback callback) {
    const KvrParams body = CommitBody(userId, copy, base, tables, whole);
    engine::Log::Info("CommitCopy => params:" + ParamsForLog(body));
    Send(kCommitDataPath, body, KvrHttpClient::BodyLog::Full, std::move(callback));
}

std::shared_ptr<KvrClientAPI::QuestSignTask> KvrClientAPI::QuestSignAsync(const std::string& userWallet, int eventId,
                                                                          int questId, int questType, int day,
                                                                          int milestone) {
    // The answer's callback holds the task as well, so it stays alive until then even if the
    // caller drops its pointer.
    auto task = std::make_shared<QuestSignTask>();
    try {
        const KvrParams body = QuestSignBody(userWallet, eventId, questId, questType, day, milestone);
        engine::Log::Info("QuestSignAsync => params:" + ParamsForLog(body));
        // The answer carries the claim signature: its body is never logged.
        Send(kSignQuestPath, body, KvrHttpClient::BodyLog::Hidden,
             [task](const KvrResponse& r) { task->TrySetResult(r); });
    } catch (const std::exception& e) {
        // The task is already faulted when the caller gets it, so OnCompleted runs its function at
        // once. A refusal by the server is not a fault: it arrives as an ordinary result.
        task->TrySetException(e.what());
    }
    return task;
}

}  // namespace quorvel::online
