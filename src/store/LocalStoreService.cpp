/*
 * Runs a purchase from request to confirmation against a JSON file of transactions. Initialize has
 * to come first: it loads the file, keeps the owner, products and listener, and schedules the
 * first answer. Purchase then takes its answer from the switches or the sheet, Answer_ turns it
 * into a failure or a stored transaction, and Deliver hands that to the listener, which reports
 * back through ConfirmPendingPurchase. Listener calls go through Later, so they reach the game
 * from a coroutine and not from inside the call that asked. running_ holds back a second purchase
 * until the first is answered.
 */
#include "store/LocalStoreService.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "store/StoreSheet.h"

namespace quorvel::store {

using Json = nlohmann::json;

namespace {

engine::Preferences& Prefs() { return engine::Preferences::Shared(); }

std::filesystem::path StoreFile() { return engine::DataFolder::Path() / LocalStoreService::kFileName; }

std::string PriceText(float usd) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "$%.2f", static_cast<double>(usd));
    return buf;
}

}  // namespace

LocalStoreService& LocalStoreService::Shared() {
    static LocalStoreService service;
    return service;
}

// ---- switches ------------------------------------------------------------------

bool LocalStoreService::ParseAnswer(const std::string& text, Answer& out) {
    // out is written on a match only; the getters count on that to keep their default when a
    // preference holds unknown text.
    if (text == "ask")
        out = Answer::Ask;
    else if (text == "approve")
        out = Answer::Approve;
    else if (text == "cancel")
        out = Answer::Cancel;
    else if (text == "fail")
        out = Answer::Fail;
    else
        return false;
    return true;
}

bool LocalStoreService::ParseSubscription(const std::string& text, Subscription& out) {
    if (text == "auto")
        out = Subscription::Auto;
    else if (text == "none")
        out = Subscription::None;
    else if (text == "live")
        out = Subscription::Live;
    else if (text == "expired")
        out = Subscription::Expired;
    else if (text == "cancelled")
        out = Subscription::Cancelled;
    else
        return false;
    return true;
}

bool LocalStoreService::ParseOnOff(const std::string& text, bool& out) {
    if (text == "on")
        out = true;
    else if (text == "off")
        out = false;
    else
        return false;
    return true;
}

const char* LocalStoreService::AnswerName(Answer a) {
    switch (a) {
        case Answer::Ask: return "ask";
        case Answer::Approve: return "approve";
        case Answer::Cancel: return "cancel";
        case Answer::Fail: return "fail";
    }
    return "approve";
}

const char* LocalStoreService::SubscriptionName(Subscription s) {
    switch (s) {
        case Subscription::Auto: return "auto";
        case Subscription::None: return "none";
        case Subscription::Live: return "live";
        case Subscription::Expired: return "expired";
        case Subscription::Cancelled: return "cancelled";
    }
    return "auto";
}

// Worked out anew at each call, so a changed preference counts from the next purchase unless
// SetAnswer has fixed the value.
LocalStoreService::Answer LocalStoreService::answer() const {
    if (answerSet_) return answer_;
    Answer a = headlessDefault ? Answer::Approve : Answer::Ask;
    if (Prefs().HasKey(kAnswerPreference)) ParseAnswer(Prefs().GetString(kAnswerPreference), a);
    return a;
}

void LocalStoreService::SetAnswer(Answer a) {
    answer_ = a;
    answerSet_ = true;
}

bool LocalStoreService::redeliver() const {
    if (redeliverSet_) return redeliver_;
    bool on = true;
    if (Prefs().HasKey(kRedeliverPreference)) ParseOnOff(Prefs().GetString(kRedeliverPreference), on);
    return on;
}

void LocalStoreService::SetRedeliver(bool on) {
    redeliver_ = on;
    redeliverSet_ = true;
}

bool LocalStoreService::restore() const {
    if (restoreSet_) return restore_;
    bool on = false;
    if (Prefs().HasKey(kRestorePreference)) ParseOnOff(Prefs().GetString(kRestorePreference), on);
    return on;
}

void LocalStoreService::SetRestore(bool on) {
    restore_ = on;
    restoreSet_ = true;
}

LocalStoreService::Subscription LocalStoreService::subscription() const {
    if (subscriptionSet_) return subscription_;
    Subscription s = Subscription::Auto;
    if (Prefs().HasKey(kSubscriptionPreference)) ParseSubscription(Prefs().GetString(kSubscriptionPreference), s);
    return s;
}

void LocalStoreService::SetSubscription(Subscription s) {
    subscription_ = s;
    subscriptionSet_ = true;
}

void LocalStoreService::ClearSwitches() { answerSet_ = redeliverSet_ = restoreSet_ = subscriptionSet_ = false; }

// Leaves the file, the switches and counter_ alone. With loaded_ false, the next Initialize reads
// the transactions from disk again.
void LocalStoreService::Reset() {
    HideSheet();
    owner_ = {};
    products_.clear();
    listener_ = {};
    transactions_.clear();
    loaded_ = initialized_ = running_ = sheetWaiting_ = false;
    runningProduct_.clear();
}

// ---- the stored transactions --------------------------------------------------

void LocalStoreService::Load() {
    if (loaded_) return;
    // Set before reading, so a missing or broken file is not tried again until Reset.
    loaded_ = true;
    transactions_.clear();
    std::error_code ec;
    const auto file = StoreFile();
    if (!std::filesystem::exists(file, ec)) return;
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return;
    std::string text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    try {
        Json doc = Json::parse(text);
        // at() throws when a key is missing, while value() falls back: an entry without
        // "confirmed" counts as unconfirmed and may be delivered again.
        for (const Json& t : doc.at("transactions")) {
            Transaction tx;
            tx.id = t.at("id").get<std::string>();
            tx.productId = t.at("product").get<std::string>();
            tx.confirmed = t.value("confirmed", false);
            tx.ticks = t.value("ticks", int64_t{0});
            transactions_.push_back(std::move(tx));
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Local store: cannot read ") + kFileName + ": " + e.what());
        // Drops the entries read before the error, so the list is either the whole file or empty.
        transactions_.clear();
    }
}

// Writes the full list each time. A failed write is logged and the list in memory keeps the
// change, so the running game goes on with it.
void LocalStoreService::Save() const {
    Json list = Json::array();
    for (const Transaction& t : transactions_)
        list.push_back({{"id", t.id}, {"product", t.productId}, {"confirmed", t.confirmed}, {"ticks", t.ticks}});
    const std::string text = Json{{"transactions", list}}.dump(2) + "\n";
    std::string error;
    if (!engine::WriteFileAtomically(StoreFile(), text, 0600, error))
        engine::Log::Error("Local store: cannot write " + std::string(kFileName) + ": " + error);
}

std::string LocalStoreService::NewTransactionId() {
    // Ids only need to be unique: a generator of its own keeps the game's
    // seeded draws where they are.
    static engine::Random ids;
    // The longest id is 3 characters of prefix, 16 hex digits, a dot and a 20-digit counter: 40
    // plus the terminator, within the 48 bytes.
    char buf[48];
    std::snprintf(buf, sizeof buf, "LS.%016llx.%llu", static_cast<unsigned long long>(ids.NextU64()),
                  static_cast<unsigned long long>(++counter_));
    return buf;
}

// Payload, json and developerPayload are JSON dumped to strings, so a reader has to parse again at
// each level. The default nlohmann object sorts its keys, so equal arguments give equal text,
// which Validate depends on.
std::string LocalStoreService::Receipt(const std::string& productId, const std::string& transactionId, int64_t ticks) {
    const Json developer = {{"is_free_trial", false}, {"has_introductory_price_trial", false}};
    const Json inner = {{"orderId", transactionId},
                        {"productId", productId},
                        {"purchaseTime", ticks},
                        {"developerPayload", developer.dump()}};
    const Json payload = {{"json", inner.dump()}, {"signature", ""}};
    return Json{{"Store", kStoreName}, {"TransactionID", transactionId}, {"Payload", payload.dump()}}.dump();
}

// The pointer goes into products_ and holds until Initialize or Reset replaces the list. Of two
// definitions with the same id, the first one wins.
const LocalStoreService::ProductDefinition* LocalStoreService::Find(const std::string& productId) const {
    for (const ProductDefinition& p : products_)
        if (p.id == productId) return &p;
    return nullptr;
}

// Rebuilds the receipt from the stored product, id and ticks and compares the full text, so one
// changed character fails. An id that is not in the list, or belongs to another product, fails as
// well.
bool LocalStoreService::Validate(const PurchaseEvent& purchase) const {
    for (const Transaction& t : transactions_) {
        if (t.id != purchase.transactionId) continue;
        if (t.productId != purchase.productId) return false;
        return purchase.receipt == Receipt(t.productId, t.id, t.ticks);
    }
    return false;
}

// ---- answers ------------------------------------------------------------------

engine::Routine LocalStoreService::AnswerLater(LocalStoreService* self, float seconds, std::function<void()> then) {
    co_await engine::WaitRealtime(seconds);
    (void)self;
    then();
}

void LocalStoreService::Later(float seconds, std::function<void()> then) {
    engine::Component* owner = owner_.get();
    if (!owner) {
        engine::Log::Warning("Local store: nobody to answer on; the answer is dropped");
        return;
    }
    owner->StartCoroutine(AnswerLater(this, seconds, std::move(then)));
}

std::vector<LocalStoreService::Product> LocalStoreService::BuildProducts() const {
    std::vector<Product> out;
    const engine::DateTime now = engine::WallClock::LocalNow();
    for (const ProductDefinition& def : products_) {
        Product p;
        p.id = def.id;
        p.subscription = def.subscription;
        p.localizedPriceString = PriceText(def.priceUSD);
        p.title = def.title;
        if (def.subscription) {
            const Transaction* last = nullptr;
            // No break: new purchases are appended, so the last match is the newest one.
            for (const Transaction& t : transactions_)
                if (t.productId == def.id) last = &t;
            Subscription state = subscription();
            if (state == Subscription::Auto) {
                if (!last) {
                    state = Subscription::None;
                } else {
                    const auto bought = engine::DateTime::FromTicks(last->ticks).value_or(now);
                    // Strictly more than 30 days: a purchase 30 days old to the tick is still
                    // live, one 31 days old is expired. Ticks that do not convert count as bought
                    // now, and so as live.
                    state = now.TicksSince(bought) > kSubscriptionDays * engine::DateTime::kTicksPerDay
                                ? Subscription::Expired
                                : Subscription::Live;
                }
            }
            if (state != Subscription::None) {
                // A subscription the switch makes up stands on a transaction of its own.
                const std::string id = last ? last->id : "LS.subscription";
                const int64_t ticks = last ? last->ticks : now.Ticks();
                p.receipt = Receipt(def.id, id, ticks);
                SubscriptionInfo& info = p.subscriptionInfo;
                info.purchaseDate = engine::DateTime::FromTicks(ticks).value_or(now);
                info.expireDate = info.purchaseDate.AddTicks(kSubscriptionDays * engine::DateTime::kTicksPerDay);
                // Cancelled still counts as subscribed: the state stops the renewal and not the
                // access, so autoRenewing is true for Live alone.
                info.subscribed = state != Subscription::Expired;
                info.expired = state == Subscription::Expired;
                info.cancelled = state == Subscription::Cancelled;
                info.autoRenewing = state == Subscription::Live;
            }
        }
        out.push_back(std::move(p));
    }
    return out;
}

void LocalStoreService::Initialize(engine::Component* owner, std::vector<ProductDefinition> products,
                                   Listener listener) {
    // Comes before the answer is scheduled, so that BuildProducts and the redelivery find the
    // stored transactions.
    Load();
    owner_ = engine::Ref<engine::Component>(owner);
    products_ = std::move(products);
    listener_ = std::move(listener);
    Later(0, [this] {
        initialized_ = true;
        if (listener_.initialized) listener_.initialized(BuildProducts());
        if (!redeliver()) return;
        // Copies: a delivery may confirm (and so change) the list.
        const std::vector<Transaction> pending = transactions_;
        // A transaction whose product is not registered is skipped but stays stored, so a later
        // start that registers the product can still deliver it.
        for (const Transaction& t : pending)
            if (!t.confirmed && Find(t.productId)) Deliver(t);
    });
}

void LocalStoreService::Deliver(const Transaction& t) {
    if (listener_.processPurchase) listener_.processPurchase({t.productId, t.id, Receipt(t.productId, t.id, t.ticks)});
}

void LocalStoreService::Purchase(const std::string& productId) {
    const ProductDefinition* product = Find(productId);
    // A refused request leaves running_ and runningProduct_ alone, so the purchase under way goes
    // on. An unknown id gives ProductUnavailable even while another purchase runs.
    if (!product || running_) {
        const std::string reason = product ? "ExistingPurchasePending" : "ProductUnavailable";
        Later(kAnswerSeconds, [this, productId, reason] {
            if (listener_.purchaseFailed) listener_.purchaseFailed(productId, reason);
        });
        return;
    }
    running_ = true;
    runningProduct_ = productId;
    const Answer a = answer();
    if (a == Answer::Ask) {
        sheetWaiting_ = true;
        ShowSheet(*product);
        return;
    }
    Answer_(a);
}

void LocalStoreService::AnswerSheet(Answer a) {
    if (!sheetWaiting_) return;
    // Cleared before the sheet closes, so a further answer finds nothing waiting and is ignored.
    sheetWaiting_ = false;
    HideSheet();
    // Ask is no final answer, so here it counts as a cancel and the purchase does not go back to
    // waiting.
    Answer_(a == Answer::Ask ? Answer::Cancel : a);
}

void LocalStoreService::Answer_(Answer a) {
    const std::string productId = runningProduct_;
    if (a != Answer::Approve) {
        const std::string reason = a == Answer::Cancel ? "UserCancelled" : "PaymentDeclined";
        Later(kAnswerSeconds, [this, productId, reason] {
            // Cleared before the listener is called, here and on approval, so the game can start
            // the next purchase from inside its callback.
            running_ = false;
            if (listener_.purchaseFailed) listener_.purchaseFailed(productId, reason);
        });
        return;
    }
    Later(kAnswerSeconds, [this, productId] {
        running_ = false;
        // The store keeps the purchase before it tells the game, so a game
        // that dies on the way gets it again at its next start.
        Transaction t;
        t.id = NewTransactionId();
        t.productId = productId;
        t.ticks = engine::WallClock::LocalNow().Ticks();
        // Added before Deliver, because the listener may validate or confirm at once, and both
        // look the id up in transactions_.
        transactions_.push_back(t);
        Save();
        Deliver(t);
    });
}

// Marks the entry and keeps it, since Validate, a restore and the subscription period still need
// it. A repeated or unknown id changes nothing and saves nothing.
void LocalStoreService::ConfirmPendingPurchase(const std::string& transactionId) {
    for (Transaction& t : transactions_) {
        if (t.id != transactionId || t.confirmed) continue;
        t.confirmed = true;
        Save();
        return;
    }
}

void LocalStoreService::RestoreTransactions(std::function<void(bool)> done) {
    // Read now, not after the wait, so a switch changed meanwhile does not affect this restore.
    const bool on = restore();
    Later(kAnswerSeconds, [this, on, done = std::move(done)] {
        if (done) done(on);
        if (!on) return;
        // Confirmed transactions go out too, with their old ids, so the game can tell repeats. The
        // copy keeps the loop valid if the listener changes the list.
        const std::vector<Transaction> all = transactions_;
        for (const Transaction& t : all)
            if (Find(t.productId)) Deliver(t);
    });
}

// ---- the sheet ------------------------------------------------------------------

void LocalStoreService::ShowSheet(const ProductDefinition& product) {
    StoreSheet::Open(product.title, PriceText(product.priceUSD), [this](Answer a) { AnswerSheet(a); });
}

void LocalStoreService::HideSheet() { StoreSheet::CloseCurrent(); }

}  // namespace quorvel::store
