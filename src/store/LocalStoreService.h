#pragma once
// The purchasing service of this build: a local stand-in for the phone
// stores. It sells the products the bridge registers at start (prices "$" +
// the catalogue price), answers each purchase after about half a second of
// real time, keeps every transaction it issued in "local_store.json" of the
// data folder, and hands a purchase that was never confirmed to the game
// again at the next start, as a phone store does.
//
// Switches (command line, or the preferences named below):
//   answer        ask | approve | cancel | fail   (--purchases; window default ask,
//                 headless default approve). "ask" shows the store sheet with
//                 Approve, Cancel and Fail.
//   redeliver     on | off  (--store-redeliver, default on): unconfirmed purchases
//                 are delivered again when the store starts.
//   restore       on | off  (--store-restore, default off): a restore replays the
//                 stored purchases; off, a restore fails as on any desktop.
//   subscription  auto | none | live | expired | cancelled (--subscription):
//                 what the store reports for the subscription product; auto
//                 derives it from the stored purchases (live for 30 days).
//
// Receipts follow the phone form the bridge reads ("Store", "TransactionID",
// "Payload" -> "json" -> "productId"); a receipt is only taken for one this
// store issued (Validate), which stands in for a store build's receipt check.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace quorvel::store {

class LocalStoreService {
public:
    enum class Answer { Ask, Approve, Cancel, Fail };
    enum class Subscription { Auto, None, Live, Expired, Cancelled };

    static constexpr const char* kFileName = "local_store.json";
    static constexpr const char* kAnswerPreference = "StoreStandInAnswer";
    static constexpr const char* kRedeliverPreference = "StoreStandInRedeliver";
    static constexpr const char* kRestorePreference = "StoreStandInRestore";
    static constexpr const char* kSubscriptionPreference = "StoreStandInSubscription";
    static constexpr const char* kStoreName = "GooglePlay";
    static constexpr float kAnswerSeconds = 0.5f;
    static constexpr int kSubscriptionDays = 30;

    struct ProductDefinition {
        std::string id;
        bool subscription = false;
        float priceUSD = 0;
        std::string title;
    };

    // What the store tells of a subscription product at start.
    struct SubscriptionInfo {
        bool subscribed = false, expired = false, cancelled = false, freeTrial = false, autoRenewing = false;
        engine::DateTime purchaseDate, expireDate;
    };

    struct Product {
        std::string id;
        bool subscription = false;
        bool availableToPurchase = true;
        std::string localizedPriceString;
        std::string title;
        // Empty unless the player holds the product (a live or past subscription).
        std::string receipt;
        SubscriptionInfo subscriptionInfo;
    };

    struct PurchaseEvent {
        std::string productId, transactionId, receipt;
    };

    struct Listener {
        std::function<void(const std::vector<Product>&)> initialized;
        std::function<void(const std::string& reason)> initializeFailed;
        std::function<void(const PurchaseEvent&)> processPurchase;
        std::function<void(const std::string& productId, const std::string& reason)> purchaseFailed;
    };

    // One transaction the store issued.
    struct Transaction {
        std::string id, productId;
        bool confirmed = false;
        int64_t ticks = 0;  // local time of the purchase
    };

    static LocalStoreService& Shared();

    // Switches. A value set here (the command line) wins over the preference.
    Answer answer() const;
    void SetAnswer(Answer a);
    bool redeliver() const;
    void SetRedeliver(bool on);
    bool restore() const;
    void SetRestore(bool on);
    Subscription subscription() const;
    void SetSubscription(Subscription s);
    void ClearSwitches();
    static bool ParseAnswer(const std::string& text, Answer& out);
    static bool ParseSubscription(const std::string& text, Subscription& out);
    static bool ParseOnOff(const std::string& text, bool& out);
    static const char* AnswerName(Answer a);
    static const char* SubscriptionName(Subscription s);
    // The default answer when nothing chose one: ask in a window, approve headless.
    static inline bool headlessDefault = false;

    // Registers the products and answers on `owner`'s routines (the next
    // frame): the product list, then every unconfirmed purchase when
    // redelivery is on.
    void Initialize(engine::Component* owner, std::vector<ProductDefinition> products, Listener listener);
    bool initialized() const { return initialized_; }
    // Starts a purchase: the sheet (ask) or the configured answer, then the
    // answer after kAnswerSeconds of real time. Fails at once (after the
    // same wait) for an unknown product or while another purchase runs.
    void Purchase(const std::string& productId);
    bool purchaseRunning() const { return running_; }
    // The sheet's buttons (and tests): answers the purchase waiting on the sheet.
    void AnswerSheet(Answer a);
    bool sheetWaiting() const { return sheetWaiting_; }
    // The game granted the purchase: the store drops it from the pending ones.
    void ConfirmPendingPurchase(const std::string& transactionId);
    // True for a receipt this store issued for `productId` (confirmed or not:
    // the game's ledger tells a repeat).
    bool Validate(const PurchaseEvent& purchase) const;
    // Restore: with the switch on, every stored transaction is delivered
    // again (the game ignores those it already granted); `done(ok)` first.
    void RestoreTransactions(std::function<void(bool)> done);

    // The stored transactions (tests, the developer sheet).
    const std::vector<Transaction>& transactions() const { return transactions_; }
    // Forgets the run's state (tests): products, listener, the loaded file.
    void Reset();

private:
    void Load();
    void Save() const;
    static std::string Receipt(const std::string& productId, const std::string& transactionId, int64_t ticks);
    std::string NewTransactionId();
    const ProductDefinition* Find(const std::string& productId) const;
    void Answer_(Answer a);
    void Deliver(const Transaction& t);
    static engine::Routine AnswerLater(LocalStoreService* self, float seconds, std::function<void()> then);
    void Later(float seconds, std::function<void()> then);
    std::vector<Product> BuildProducts() const;
    void ShowSheet(const ProductDefinition& product);
    void HideSheet();

    bool answerSet_ = false, redeliverSet_ = false, restoreSet_ = false, subscriptionSet_ = false;
    Answer answer_ = Answer::Approve;
    bool redeliver_ = true, restore_ = false;
    Subscription subscription_ = Subscription::Auto;

    engine::Ref<engine::Component> owner_;
    std::vector<ProductDefinition> products_;
    Listener listener_;
    std::vector<Transaction> transactions_;
    bool loaded_ = false;
    bool initialized_ = false;
    bool running_ = false;
    bool sheetWaiting_ = false;
    std::string runningProduct_;
    uint64_t counter_ = 0;
};

}  // namespace quorvel::store
