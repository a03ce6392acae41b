// The wallet bridge and its on-chain claims against the local game server:
// the page's records, a claim the local wallet confirms, a claim left to its
// time-out, and a claim the server refuses to sign.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ServiceSlot.h"
#include "engine/Time.h"
#include "online/BlockController.h"
#include "online/LocalServerFixture.h"
#include "online/OnlineServices.h"
#include "online/WebBridge.h"

namespace {

using quorvel::online::BlockController;
using quorvel::online::TransactionComplete;
using quorvel::online::WebBridge;

// Whole days from 1 January 1970 to today (UTC), as the server counts them.
int Today() { return static_cast<int>(std::time(nullptr) / 86400); }

class WalletBridge : public onlinetest::LocalServerFixture {
protected:
    // Claim also reads this list to notice an ending that calls neither of its callbacks.
    std::vector<std::string> alerts;
    int loadingShown = 0, loadingHidden = 0;

    void SetUp() override {
        LocalServerFixture::SetUp();
        auto& s = quorvel::online::OnlineServices::Get();
        s.showAlert = [this](const std::string&, const std::string& text) { alerts.push_back(text); };
        // The conditional yields the counter itself, not a copy, so the increment lands on the
        // member. Shows and hides are counted apart so that a test can check that they pair up.
        s.showLoading = [this](bool show) { ++(show ? loadingShown : loadingHidden); };
    }
    void TearDown() override {
        // The mode is set through a static call and outlives the fixture object, so without this
        // the time-out test would leave later claims unanswered.
        WebBridge::SetWalletMode(WebBridge::WalletMode::Confirm);
        engine::ServiceSlots::ClearAll();
        LocalServerFixture::TearDown();
    }

    // Both fields stay empty when the claim ends in an alert or the time runs out, so a test can
    // tell that apart from a failure.
    struct Outcome {
        std::optional<std::string> success, failure;
    };
    // A daily claim of this device's wallet, run until it ends or `seconds` of game frames pass.
    Outcome Claim(const std::string& wallet, int day, int milestone, double seconds) {
        // The callbacks hold a reference to this local, so `seconds` has to be longer than the
        // claim can take; otherwise a late answer would write to it after the return.
        Outcome out;
        BlockController::GetInstance()->ClaimQuest(
            wallet, 1, 101, 1, day, milestone, [&](const std::string& hash) { out.success = hash; },
            [&](const std::string& why) { out.failure = why; });
        const double until = engine::Time::realtimeSinceStartup() + seconds;
        Pump(
            [&] {
                // The alert is part of the condition because a timed-out claim reports only that
                // way. It also means that `alerts` must be empty on entry, or the wait ends at
                // once.
                return out.success || out.failure || !alerts.empty() || engine::Time::realtimeSinceStartup() > until;
            },
            30);
        return out;
    }
};

TEST_F(WalletBridge, ThePagesRecordsChangeOnlyThePendingTransactionTheyName) {
    engine::LogCapture log;
    WebBridge* bridge = WebBridge::GetInstance();
    TransactionComplete pending;
    pending.txRef = "ref-1";
    pending.txHash = "0xabc";
    // One pending entry, with both a reference and a hash: completions are matched by txRef and
    // queries by txHash.
    bridge->txDict = {pending};

    // Empty or blank texts only warn.
    bridge->OnTransactionComplete("  ");
    bridge->OnTransactionQuery("");
    bridge->OnLoginCallback("\n");
    bridge->OnGameStart("");
    EXPECT_TRUE(log.Has("[WebBridge] OnTransactionComplete received empty"));
    EXPECT_TRUE(log.Has("[WebBridge] OnTransactionQuery received empty"));
    EXPECT_TRUE(log.Has("[WebBridge] OnLoginCallback received empty"));
    EXPECT_TRUE(log.Has("[WebBridge] OnGameStart received empty"));

    // A result for another reference, or an unfinished query, changes nothing.
    bridge->OnTransactionComplete(R"({"txRef":"ref-2","success":true,"finished":true})");
    // The hash matches here, so it is `finished` being false that keeps the entry open, even
    // though `success` is true.
    bridge->OnTransactionQuery(R"({"txHash":"0xabc","success":true,"finished":false})");
    EXPECT_FALSE(bridge->txDict[0].finished);
    // An entry that is still open and a reference that is unknown both give an empty result.
    EXPECT_FALSE(bridge->getTransactionResult("ref-1"));
    EXPECT_FALSE(bridge->getTransactionResult("ref-2"));

    // This record carries only the hash, yet its outcome is then read by reference, as both lead
    // to the same entry.
    bridge->OnTransactionQuery(R"({"txHash":"0xabc","success":false,"error":"reverted","finished":true})");
    auto result = bridge->getTransactionResult("ref-1");
    // An assert and not an expect, since the next lines dereference the result.
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->success);
    EXPECT_EQ(result->error, "reverted");
    // Neither finishing the transaction nor reading its result removes the entry.
    EXPECT_EQ(bridge->txDict.size(), 1u);

    // The login keeps the wallet; its credentials never reach the log.
    bridge->OnLoginCallback(R"({"id":"7","wallet":"0xw","txId":"tx-secret","signature":"sig-secret"})");
    EXPECT_EQ(bridge->mLoginUser.wallet, "0xw");
    EXPECT_EQ(bridge->mLoginUser.signature, "sig-secret");
    // The capture was opened at the top of the test, so this covers the lines logged by all the
    // calls above, not just by the login.
    for (const auto& line : log.Texts()) {
        EXPECT_EQ(line.find("tx-secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("sig-secret"), std::string::npos) << line;
    }
}

TEST_F(WalletBridge, TheLocalWalletConfirmsASignedClaimAfterAboutASecond) {
    const auto login = Login();
    const double start = engine::Time::realtimeSinceStartup();
    const Outcome out = Claim(quorvel::online::SaveGameConfig::GetDeviceID(), Today(), 3, 10);
    ASSERT_TRUE(out.success) << (out.failure ? *out.failure : "no answer");
    EXPECT_FALSE(out.failure);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(out.success->rfind("0x", 0), 0u);
    const double took = engine::Time::realtimeSinceStartup() - start;
    // The lower bound proves that the answer waited for the wallet's delay and did not come back
    // within the call.
    EXPECT_GE(took, WebBridge::kStandInDelay);
    EXPECT_LT(took, 3.0);
    EXPECT_EQ(loadingShown, 1);
    EXPECT_EQ(loadingHidden, 1);
    EXPECT_TRUE(alerts.empty());
    (void)login;
}

TEST_F(WalletBridge, WithoutTheWalletsAnswerAClaimEndsInItsTimeoutAndPaysNothing) {
    WebBridge::SetWalletMode(WebBridge::WalletMode::Timeout);
    Login();
    engine::LogCapture log;
    const double start = engine::Time::realtimeSinceStartup();
    // The 70 seconds must exceed kTimeoutSeconds, or Claim would give up before the alert appears.
    const Outcome out = Claim(quorvel::online::SaveGameConfig::GetDeviceID(), Today(), 3, 70);
    EXPECT_FALSE(out.success);
    EXPECT_FALSE(out.failure);  // the time-out calls no failure action
    // Comparing the whole list also rules out a second alert.
    ASSERT_EQ(alerts, std::vector<std::string>{"Transaction timeout"});
    const double took = engine::Time::realtimeSinceStartup() - start;
    EXPECT_GE(took, BlockController::kTimeoutSeconds);
    EXPECT_LT(took, BlockController::kTimeoutSeconds + 2);
    // Only the leading digit is matched, because the logged time depends on the frame in which the
    // time-out is noticed.
    EXPECT_TRUE(log.Contains("[Onchain] Tx timeout after 6"));
    EXPECT_EQ(loadingHidden, 1);
    // The claim takes its own entry out when it gives up, so no pending transaction is left
    // behind.
    EXPECT_TRUE(WebBridge::GetInstance()->txDict.empty());
}

TEST_F(WalletBridge, AClaimTheServerWillNotSignFailsWithoutTouchingTheWallet) {
    Login();
    // Each row differs in one argument from the claim that succeeds above (this device's wallet,
    // today, milestone 3), so each refusal has a single cause.
    struct Row {
        const char* name;
        std::string wallet;
        int day, milestone;
    } rows[] = {
        {"another wallet", "DEVICE_someone_else", Today(), 3},
        {"a day long gone", quorvel::online::SaveGameConfig::GetDeviceID(), Today() - 30, 3},
        {"nothing done", quorvel::online::SaveGameConfig::GetDeviceID(), Today(), 0},
    };
    for (const Row& r : rows) {
        // An alert left from an earlier row would stop Claim's wait before the server had
        // answered.
        alerts.clear();
        const Outcome out = Claim(r.wallet, r.day, r.milestone, 10);
        EXPECT_FALSE(out.success) << r.name;
        // If no failure was reported, value_or turns that into an empty text, which fails the
        // comparison instead of reading an empty optional.
        EXPECT_EQ(out.failure.value_or(""), "Failed to sign request!") << r.name;
        EXPECT_TRUE(alerts.empty()) << r.name;
    }
    // The refusal comes before a transaction is recorded or the loading screen is shown, so there
    // is nothing to undo.
    EXPECT_TRUE(WebBridge::GetInstance()->txDict.empty());
    EXPECT_EQ(loadingShown, 0);
}

}  // namespace
