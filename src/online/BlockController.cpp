/*
 * Carries two kinds of wallet transaction, a quest claim and an item payment, from request to
 * outcome. Both make a fresh reference, pass it to the bridge with the request, then wait in Poll,
 * which knows the transaction by that reference alone. A payment goes to the bridge at once, while
 * a claim first needs the game server's signature, so its second half starts from the sign task's
 * completion. The bridge's object holds the component that runs these coroutines.
 */
#include "online/BlockController.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "online/KvrClientAPI.h"
#include "online/KvrResponse.h"
#include "online/OnlineServices.h"
#include "online/WebBridge.h"

namespace quorvel::online {

// Looks on the bridge's object before adding, so repeated calls share one controller.
BlockController* BlockController::GetInstance() {
    WebBridge* bridge = WebBridge::GetInstance();
    if (auto* found = bridge->GetComponent<BlockController>()) return found;
    return bridge->gameObject()->AddComponent<BlockController>();
}

std::string BlockController::formatToken(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", value);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The zero stripping stops at the point, so 10 goes from "10.000000" through "10." to "10" and
    // keeps its own zero, while 1.5 ends as "1.5". A tiny negative such as -0.0000001 prints as
    // "-0.000000" and would come out as "-0" without the last test.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string BlockController::NewGuid() {
    engine::Random& rng = engine::Random::Shared();
    const unsigned long long a = rng.NextU64(), b = rng.NextU64();
    char buf[40];
    // Cuts 128 random bits into the five groups: a gives 32, 16 and 16 bits, b its top 16 and its
    // low 48. The zero padding keeps the length fixed when a group starts with zeros.
    std::snprintf(buf, sizeof buf, "%08llx-%04llx-%04llx-%04llx-%012llx", a >> 32, (a >> 16) & 0xffff, a & 0xffff,
                  b >> 48, b & 0xffffffffffffULL);
    return buf;
}

void BlockController::ClaimQuest(const std::string& wallet, int eventId, int questId, int questType, int day,
                                 int milestone, const Done& onSuccess, const Done& onFail) {
    std::shared_ptr<KvrClientAPI::QuestSignTask> task;
    try {
        // QuestSignAsync turns a std::exception from building or sending into a faulted task, so
        // this catch is for what escapes it, such as a failed allocation of the task.
        task = KvrClientAPI::QuestSignAsync(wallet, eventId, questId, questType, day, milestone);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ClaimQuest Ex:") + e.what());
        if (onFail) onFail(std::string("ClaimQuest Ex:") + e.what());
        return;
    }
    engine::Ref<BlockController> self(this);
    // A task that has already faulted runs this at once, so onFail can be called before ClaimQuest
    // returns. The callbacks are captured by copy because the answer normally comes after the
    // caller's references are gone.
    task->OnCompleted(
        [self, eventId, questId, questType, day, milestone, onSuccess, onFail](const KvrClientAPI::QuestSignTask& t) {
            if (t.IsFaulted()) {
                engine::Log::Error("ClaimQuest Ex:" + t.Error());
                if (onFail) onFail("ClaimQuest Ex:" + t.Error());
                return;
            }
            const KvrResponse& answer = t.Result();
            if (!answer.success) {
                engine::Log::Error("ClaimQuest => failed:" + answer.message);
                if (onFail) onFail("Failed to sign request!");
                return;
            }
            // The answer's data is itself a response in JSON text, and the signature is the data
            // of that inner one. An empty signature is refused like text that does not parse.
            KvrResponse inner;
            std::string why;
            if (!KvrResponse::FromJson(answer.data, inner, why) || inner.data.empty()) {
                engine::Log::Error("ClaimQuest Ex:the signature answer does not read (" + why + ")");
                if (onFail) onFail("ClaimQuest Ex:the signature answer does not read");
                return;
            }
            // The signature itself is never written to the log.
            engine::Log::Info("ClaimQuest => sig data: received");
            // The answer may arrive after the controller is destroyed; the reference then reads
            // null and nothing is submitted.
            if (BlockController* c = self.get())
                c->StartCoroutine(
                    c->sendClaimQuest(eventId, questId, questType, day, milestone, inner.data, onSuccess, onFail));
        });
}

// Takes the signature and callbacks by value, since the coroutine outlives the lambda whose locals
// they come from.
engine::Routine BlockController::sendClaimQuest(int eventId, int questId, int questType, int day, int milestone,
                                                std::string sign, Done onSuccess, Done onFail) {
    const std::string refTx = NewGuid();
    engine::Log::Info("sendClaimQuest ==> ID:" + std::to_string(questId) + ",milestone:" + std::to_string(milestone));
    WebBridge::GetInstance()->claimQuest(eventId, questId, questType, day, milestone, sign, refTx);
    co_await Poll(refTx, kTimeoutSeconds, std::move(onSuccess), std::move(onFail), "");
}

void BlockController::sendBuyItem(const std::string& productId, double price, const std::string& currency,
                                  Done onSuccess, Done onFail, float timeoutSeconds) {
    const std::string refTx = NewGuid();
    const std::string amount = formatToken(price);
    engine::Log::Info("SendOnChain ==> ID:" + productId + ",Price:" + amount);
    WebBridge::GetInstance()->buyItem(productId, currency, amount, refTx);
    // The product id goes along as the success value, so Poll reports it in place of the
    // transaction's hash.
    StartCoroutine(Poll(refTx, timeoutSeconds, std::move(onSuccess), std::move(onFail), productId));
}

engine::Routine BlockController::Poll(std::string refTx, float timeoutSeconds, Done onSuccess, Done onFail,
                                      std::string successValue) {
    auto& services = OnlineServices::Get();
    services.showLoading(true);
    const double start = engine::Time::realtimeSinceStartup();
    WebBridge* bridge = WebBridge::GetInstance();
    for (;;) {
        // The result is looked up before the clock, so one that is ready on the last pass counts
        // even when the limit has just gone by.
        if (auto result = bridge->getTransactionResult(refTx)) {
            services.showLoading(false);
            if (result->success) {
                if (onSuccess) onSuccess(successValue.empty() ? result->txHash : successValue);
            } else {
                const std::string text = result->error.empty() ? "Transaction failed" : result->error;
                services.showAlert("", text);
                if (onFail) onFail(text);
            }
            co_return;
        }
        // Measured from the start time, not counted in passes, so slow frames do not add up to a
        // longer limit.
        const double elapsed = engine::Time::realtimeSinceStartup() - start;
        if (elapsed >= timeoutSeconds) {
            char line[160];
            std::snprintf(line, sizeof line, "[Onchain] Tx timeout after %.1fs, refTx=%s", elapsed, refTx.c_str());
            engine::Log::Error(line);
            services.showLoading(false);
            services.showAlert("", "Transaction timeout");
            co_return;
        }
        co_await engine::WaitRealtime(kPollSeconds);
    }
}

}  // namespace quorvel::online
