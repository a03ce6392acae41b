#pragma once
// The wallet bridge: the game's side of a wallet page. Outgoing calls ask
// the page to pay for an item, to submit a quest claim, to look up a
// transaction or to sign a text; incoming calls deliver the start
// parameters, the wallet login and transaction results. The incoming
// entries are plain calls of this class: nothing outside the game reaches
// them (no socket, no URL scheme).
//
// This build has no wallet page. Each outgoing call logs "WebGL only."; a
// local wallet stand-in then answers a claim or a payment by itself about a
// second later, as a page that confirmed it would. In the timeout mode it
// stays silent, so claims and payments end in their 60-second time-out.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace quorvel::online {

struct ReferenceData {
    std::string dataStart, refCode;
};

struct UserLogin {
    std::string id, userName, avatar, wallet, txId, signature;
};

struct TransactionComplete {
    std::string action;
    std::string txRef;  // the game's reference of the transaction
    bool success = false;
    std::string error;
    std::string txHash;  // the chain's hash
    bool finished = false;

    std::string ToJson() const;
    // False for text that is not a JSON object of these fields.
    static bool FromJson(const std::string& text, TransactionComplete& out);
};

class WebBridge : public engine::Component {
public:
    enum class WalletMode { Confirm, Timeout };
    // Seconds of real time the stand-in takes to confirm.
    static constexpr float kStandInDelay = 1.0f;

    // The bridge of the run, on an object kept across scenes (made on first use).
    static WebBridge* GetInstance();
    // The stand-in's mode (the command line's --wallet).
    static void SetWalletMode(WalletMode mode) { walletMode_ = mode; }
    static WalletMode walletMode() { return walletMode_; }
    static bool ParseWalletMode(const std::string& text, WalletMode& out);

    UserLogin mLoginUser;
    std::vector<TransactionComplete> txDict;

    // Outgoing.
    void buyItem(const std::string& id, const std::string& currency, const std::string& price,
                 const std::string& refTx);
    void claimQuest(int eventId, int questId, int questType, int day, int milestone, const std::string& pAdminSig,
                    const std::string& pTxRef);
    void checkTx(const std::string& txHash);
    void SignMessage(const std::string& message);

    // Incoming.
    void OnGameStart(const std::string& refData);
    void OnLoginCallback(const std::string& json);
    void OnTransactionComplete(const std::string& json);
    void OnTransactionQuery(const std::string& json);

    // The pending record of `txRef` once it is finished; nothing otherwise
    // (a known hash of an unfinished one is looked up again).
    std::optional<TransactionComplete> getTransactionResult(const std::string& txRef);

protected:
    void Awake() override;

private:
    void StandInAnswer(const std::string& action, const std::string& txRef);
    engine::Routine StandInConfirm(std::string action, std::string txRef);
    static inline WalletMode walletMode_ = WalletMode::Confirm;
};

}  // namespace quorvel::online
