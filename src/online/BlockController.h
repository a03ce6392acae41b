#pragma once
// The on-chain actions: a quest claim signed by the game server and then
// submitted through the wallet bridge, and an item payment through the
// bridge. Both poll the bridge for the transaction's result every half
// second of real time, up to a time-out; the loading overlay covers the
// screen meanwhile. Lives on the bridge's object, so a claim outlives the
// screen that asked for it.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace quorvel::online {

class BlockController : public engine::Component {
public:
    using Done = std::function<void(const std::string&)>;
    static constexpr float kTimeoutSeconds = 60;
    static constexpr float kPollSeconds = 0.5f;

    static BlockController* GetInstance();

    // Asks the game server to sign the claim, then submits it. `onSuccess`
    // gets the transaction's hash; `onFail` (may be empty) the reason.
    void ClaimQuest(const std::string& wallet, int eventId, int questId, int questType, int day, int milestone,
                    const Done& onSuccess, const Done& onFail = nullptr);
    // An item paid in the token: `onSuccess` gets the product id.
    void sendBuyItem(const std::string& productId, double price, const std::string& currency, Done onSuccess,
                     Done onFail, float timeoutSeconds = kTimeoutSeconds);

    // The amount with at most six decimals ("0.######").
    static std::string formatToken(double value);
    // A new reference for a transaction (32 hex digits in the 8-4-4-4-12 form).
    static std::string NewGuid();

private:
    engine::Routine sendClaimQuest(int eventId, int questId, int questType, int day, int milestone, std::string sign,
                                   Done onSuccess, Done onFail);
    engine::Routine Poll(std::string refTx, float timeoutSeconds, Done onSuccess, Done onFail,
                         std::string successValue);
};

}  // namespace quorvel::online
