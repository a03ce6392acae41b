#pragma once
// The game-server endpoints the game calls. Each operation builds its body
// field by field and sends it on a fresh KvrHttpClient; the answer reaches
// the callback as one KvrResponse on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "online/KvrHttpClient.h"

namespace quorvel::online {

class KvrClientAPI : public engine::Component {
public:
    using Callback = KvrHttpClient::OnProcessResponseDelegate;

    // The result of QuestSignAsync: completed once, by the answer's callback
    // (the first completion wins); faulted when building the request threw.
    class QuestSignTask {
    public:
        bool IsCompleted() const { return completed_ || faulted_; }
        bool IsFaulted() const { return faulted_; }
        const KvrResponse& Result() const { return result_; }
        const std::string& Error() const { return error_; }
        // Runs `fn` once the task completes (at once when it already has).
        void OnCompleted(std::function<void(const QuestSignTask&)> fn);

        bool TrySetResult(const KvrResponse& result);
        bool TrySetException(std::string error);

    private:
        void RunContinuations();
        bool completed_ = false;
        bool faulted_ = false;
        KvrResponse result_;
        std::string error_;
        std::vector<std::function<void(const QuestSignTask&)>> continuations_;
    };

    static constexpr const char* kLoginPath = "user/Login";
    static constexpr const char* kPlayStagePath = "play/Stage";
    static constexpr const char* kGetDataPath = "data/Get";
    static constexpr const char* kUpdateDataPath = "data/Update";
    static constexpr const char* kSignQuestPath = "auth/signQuest";
    static constexpr const char* kCommitDataPath = "data/Commit";

    // The address of an endpoint: the base address, "/", the path.
    static std::string Url(const char* path);

    static void LoginUser(const std::string& userName, const std::string& wallet, const std::string& txId,
                          const std::string& signature, int loginType, Callback callback);
    static void PlayStage(const std::string& userId, int zoneId, int stageId, int star, Callback callback);
    static void GetDataConfig(const std::string& userId, const std::string& key, Callback callback);
    static void UpdateDataConfig(const std::string& userId, int userStage, const std::string& key,
                                 const std::string& data, int ver, Callback callback);
    // One table of a whole copy of the save: "data/Update" with the copy's
    // id and the cloud generation it was made on; the server keeps it aside
    // until CommitCopy.
    static void UpdateCopyTable(const std::string& userId, int userStage, const std::string& key,
                                const std::string& data, int ver, const std::string& copy, int64_t base,
                                Callback callback);
    // Writes the copy's `tables` together ("data/Commit"); `whole`: the copy
    // replaces the cloud's, tables it lacks included.
    static void CommitCopy(const std::string& userId, const std::string& copy, int64_t base,
                           const std::vector<std::string>& tables, bool whole, Callback callback);
    static std::shared_ptr<QuestSignTask> QuestSignAsync(const std::string& userWallet, int eventId, int questId,
                                                         int questType, int day, int milestone);

    // The bodies, as sent (exposed for the wire tests).
    static KvrParams LoginBody(const std::string& userName, const std::string& wallet, const std::string& txId,
                               const std::string& signature, int loginType);
    static KvrParams PlayStageBody(const std::string& userId, int zoneId, int stageId, int star);
    static KvrParams GetDataBody(const std::string& userId, const std::string& key);
    static KvrParams UpdateDataBody(const std::string& userId, int userStage, const std::string& key,
                                    const std::string& data, int ver);
    static KvrParams CommitBody(const std::string& userId, const std::string& copy, int64_t base,
                                const std::vector<std::string>& tables, bool whole);
    static KvrParams QuestSignBody(const std::string& userWallet, int eventId, int questId, int questType, int day,
                                   int milestone);

    // "[key, value], [key, value]" with the device id and wallet masked and
    // the login's credential fields left out.
    static std::string ParamsForLog(const KvrParams& params);
};

}  // namespace quorvel::online
