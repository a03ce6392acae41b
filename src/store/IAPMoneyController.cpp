/*
 * Links the shop to the local store service: registers the catalogue's packs as products, starts
 * purchases, grants what was bought and tells the waiting screen. Start waits for the player's
 * save, InitializePurchasing fills AllPackageIAP and hands over the listeners, and OnInitialized
 * opens buying. BuyConsumable keeps one pair of callbacks and asks the service, which answers
 * through ProcessPurchase or OnPurchaseFailed. A purchase is granted and recorded in one database
 * transaction and confirmed only afterwards, so one that was interrupted can be delivered again
 * without a second grant.
 */
#include "store/IAPMoneyController.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/WorkQueue.h"
#include "store/IAPStoreManager.h"
#include "store/ListIAPManager.h"
#include "store/PurchaseGrants.h"
#include "store/StoreServices.h"

namespace quorvel::store {

using Json = nlohmann::json;

namespace {

LocalStoreService& Service() { return LocalStoreService::Shared(); }

// The slot may be empty, and then no loading view appears.
void ShowLoading(bool show) {
    if (auto& slot = StoreServices::Get().showPopupLoading) slot(show);
}

// "0.##" or "0.######": up to `digits` decimals, no trailing zeros.
std::string Trimmed(double value, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, value);
    std::string s = buf;
    // Zeros are cut only behind a decimal point; otherwise 100 printed with no decimals would
    // shrink to 1. With six decimals 0.0015 prints as 0.001500 and comes back as 0.0015.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        // A whole number loses all its decimals and leaves the point behind: 5.00 becomes 5. and
        // then 5.
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    // A tiny negative value rounds to minus zero: -0.001 with two decimals prints as -0.00 and
    // trims to -0.
    if (s == "-0") s = "0";
    return s;
}

std::string YesNo(bool b) { return b ? "True" : "False"; }

// The test switch's stop: the process ends at once, or (`hold`) stands still
// there until the test kills it, and ends by itself after two minutes.
void StopHere(const char* where, bool hold) {
    if (!hold) {
        engine::Log::Error(std::string("Purchase stopped on purpose ") + where + " (test switch)");
        // _Exit runs no exit handlers or static destructors and may leave stdio buffers unwritten,
        // so they are flushed first. Skipping the cleanup is what makes this behave like a sudden
        // crash.
        std::fflush(nullptr);
        std::_Exit(86);
    }
    engine::Log::Warning(std::string("Purchase held on purpose ") + where + " (test switch)");
    std::fflush(nullptr);
    std::this_thread::sleep_for(std::chrono::minutes(2));
    std::_Exit(86);
}

}  // namespace

std::string Tariff::getTokenPrice() const { return Trimmed(_money, 6); }

// ---- the bridge object ------------------------------------------------------------

IAPMoneyController* IAPMoneyController::GetInstance() {
    // Uses the published instance if there is one. Otherwise it makes the object and marks it to
    // outlive scene changes, since a store answer can arrive in a later scene.
    if (IAPMoneyController* b = engine::SceneInstance<IAPMoneyController>::Get()) return b;
    engine::GameObject* g = engine::GameObject::Create("IAPMoneyController");
    engine::DontDestroyOnLoad(g);
    return g->AddComponent<IAPMoneyController>();
}

void IAPMoneyController::Awake() {
    engine::SceneInstance<IAPMoneyController>::Publish(this, *this);
    // Chooses where a purchase stops for a test; an unset or unknown value leaves crashPoint
    // alone. A stop before the grant leaves nothing recorded, and a stop before the confirmation
    // leaves a recorded purchase still pending, so the next delivery takes a different path in
    // ProcessPurchase for each.
    if (const char* crash = std::getenv("QUORVEL_STORE_CRASH")) {
        const std::string point = crash;
        if (point == "before-grant") crashPoint = CrashPoint::BeforeGrant;
        if (point == "before-confirm") crashPoint = CrashPoint::BeforeConfirm;
        if (point == "hold-before-grant") crashPoint = CrashPoint::HoldBeforeGrant;
        if (point == "hold-before-confirm") crashPoint = CrashPoint::HoldBeforeConfirm;
    }
}

void IAPMoneyController::Start() {
    engine::SceneInstance<IAPMoneyController>::Publish(this, *this);
    engine::Log::Info("IAPMoneyController");
    if (!gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
    // Skipped once the store has answered, so the products are not registered again.
    if (!initialized_) StartCoroutine(InitializeWhenReady(this));
}

engine::Routine IAPMoneyController::InitializeWhenReady(IAPMoneyController* self) {
    // A purchase the store hands over again at start is granted into the
    // player's save, so the store starts once the save is loaded.
    while (!PlayerStoreReady()) co_await engine::NextFrame();
    // An exception from reading the catalogue is turned into the ordinary failure report.
    // initialized_ then stays false, and BuyProductID and RestorePurchases turn requests away.
    try {
        self->InitializePurchasing();
    } catch (const std::exception& e) {
        self->OnInitializeFailed(std::string("the catalogue could not be read: ") + e.what());
    }
}

// Tests the same three things GrantAndRecord needs: the manager, its data store and the loaded
// player data. Keep the two in step, or purchases delivered at start could find nothing to be
// granted into.
bool IAPMoneyController::PlayerStoreReady() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store && store->ds && store->_playerdata;
}

void IAPMoneyController::OnDestroy() { engine::SceneInstance<IAPMoneyController>::Withdraw(this); }

// Rounds the price up to a whole dollar first and then takes 3 parts in 10000, so 4.99 becomes 5
// and gives 0.0015.
double IAPMoneyController::getWeb3Price(double usdPrice) { return std::ceil(usdPrice) / 10000.0 * 3.0; }

// Trailing zeros go, so 4.99 reads $4.99, 4.5 reads $4.5 and 5 reads $5.
std::string IAPMoneyController::DollarText(double amount) { return "$" + Trimmed(amount, 2); }

// Returns a pointer into AllPackageIAP, or null when nothing matches. It stays valid only while
// that vector is not grown or cleared, so do not keep it across calls that might change the table.
Tariff* IAPMoneyController::GetProducId(const std::string& productId) {
    const std::string wanted = productPrefix + productId;
    for (Tariff& t : AllPackageIAP)
        if (t._productID == wanted) return &t;
    return nullptr;
}

// The pointer has the same limited life as the one from GetProducId, and null means the pack has
// no row in the table.
Tariff* IAPMoneyController::GetTarrifWithID(int iapID) {
    for (Tariff& t : AllPackageIAP)
        if (t._id == iapID) return &t;
    return nullptr;
}

// ---- start ------------------------------------------------------------------------

void IAPMoneyController::InitializePurchasing() {
    ListIAPManager* catalogue = ListIAPManager::GetInstance();
    const auto& packs = catalogue->GetListInAppIAPSave().listInAppModel;
    // The table is filled only while empty; a repeated call would otherwise add a second row for
    // each pack.
    if (AllPackageIAP.empty()) {
        engine::Log::Info("IAP: " + std::to_string(packs.size()));
        for (const InAppModel& pack : packs)
            AllPackageIAP.emplace_back(pack.packID, pack.packName, getWeb3Price(pack.priceUSD), pack.coins, pack.gem, 0,
                                       1, pack.storePackName);
    }
    if (initialized_) return;
    engine::Log::Info("InitializePurchasing");
    std::vector<LocalStoreService::ProductDefinition> products;
    for (const Tariff& t : AllPackageIAP) {
        // The rows were built with the result of getWeb3Price, so the dollar price has to come
        // from the catalogue again. A row whose pack is not found there registers with a price of
        // 0.
        const InAppModel* pack = catalogue->GetInAppModelWithPackID(t._id);
        products.push_back({t._productID, t._id == 100, pack ? pack->priceUSD : 0.0f, t._name});
    }
    LocalStoreService::Listener listener;
    // The service keeps these callbacks beyond this call. Each one goes through the Ref instead of
    // a raw this and drops the event if it yields null.
    engine::Ref<IAPMoneyController> self(this);
    listener.initialized = [self](const std::vector<LocalStoreService::Product>& list) {
        if (auto* b = self.get()) b->OnInitialized(list);
    };
    listener.initializeFailed = [self](const std::string& reason) {
        if (auto* b = self.get()) b->OnInitializeFailed(reason);
    };
    listener.processPurchase = [self](const LocalStoreService::PurchaseEvent& purchase) {
        if (auto* b = self.get()) b->ProcessPurchase(purchase);
    };
    listener.purchaseFailed = [self](const std::string& productId, const std::string& reason) {
        if (auto* b = self.get()) b->OnPurchaseFailed(productId, reason);
    };
    Service().Initialize(this, std::move(products), std::move(listener));
}

void IAPMoneyController::OnInitialized(const std::vector<LocalStoreService::Product>& products) {
    engine::Log::Info("OnInitialized: PASS");
    // Set before the products are examined, because buying depends only on the store being up and
    // not on what the subscription check below finds.
    initialized_ = true;
    IsVerifyIAP = true;
    engine::Log::Info("OnInitialized PASS: " + std::to_string(products.size()));
    for (const auto& product : products) CheckIapPrice(product);
    for (const auto& product : products) {
        // Only an available product with a receipt, marked as a subscription and with a receipt in
        // the expected form, gets past these checks. The rest are skipped one by one without
        // ending the loop.
        if (!product.availableToPurchase) continue;
        if (product.receipt.empty()) {
            if (product.subscription) engine::Log::Info("the product should have a valid receipt");
            continue;
        }
        if (!product.subscription) {
            engine::Log::Info("the product is not a subscription product");
            continue;
        }
        if (!checkIfProductIsAvailableForSubscriptionManager(product.receipt)) {
            engine::Log::Info(
                "This product is not available for SubscriptionManager class, only products that are purchase by "
                "1.19+ SDK can use this class.");
            continue;
        }
        const auto& info = product.subscriptionInfo;
        const engine::DateTime now = engine::WallClock::LocalNow();
        // Held at zero, so a subscription that ended an hour ago logs 0 s and not -3600 s.
        const double remaining = std::max(0.0, info.expireDate.SecondsSince(now));
        engine::Log::Info("product id is: " + product.id);
        engine::Log::Info("purchase date is: " + info.purchaseDate.Format(engine::DateTime::kFormatEnUsGeneral));
        engine::Log::Info("subscription next billing date is: " +
                          info.expireDate.Format(engine::DateTime::kFormatEnUsGeneral));
        engine::Log::Info("is subscribed? " + YesNo(info.subscribed));
        engine::Log::Info("is expired? " + YesNo(info.expired));
        engine::Log::Info("is cancelled? " + YesNo(info.cancelled));
        engine::Log::Info("product is in free trial peroid? " + YesNo(info.freeTrial));
        engine::Log::Info("product is auto renewing? " + YesNo(info.autoRenewing));
        engine::Log::Info("subscription remaining valid time until next billing date is: " +
                          std::to_string(static_cast<int64_t>(remaining)) + " s");
        engine::Log::Info("is this product in introductory price period? False");
        // An active subscription lifts the VIP level to at least 2 and saves: level 0 becomes 2,
        // while level 5 stays 5. Without loaded player data nothing is changed.
        if (info.subscribed && !info.expired && !info.cancelled) {
            if (auto* store = shell::GameSession::Current().Find<data::PlayerManager>(); store && store->_playerdata) {
                store->_playerdata->vipLevel = std::max(store->_playerdata->vipLevel, 2);
                store->SavePlayerData();
            }
        }
    }
}

void IAPMoneyController::OnInitializeFailed(const std::string& reason) {
    engine::Log::Error("OnInitializeFailed InitializationFailureReason:" + reason);
}

// Keeps the store's own price text in the matching row, where PriceText prefers it to the
// catalogue's dollar price.
void IAPMoneyController::CheckIapPrice(const LocalStoreService::Product& product) {
    for (Tariff& t : AllPackageIAP)
        if (t._productID == product.id) t.realPrice = product.localizedPriceString;
}

// Checks only the shape of a receipt, not whether it is genuine. The receipt must be an object
// with Store and a text Payload; a missing field, a wrong type or JSON that does not parse gives
// false, so callers need not catch anything.
bool IAPMoneyController::checkIfProductIsAvailableForSubscriptionManager(const std::string& receipt) {
    try {
        const Json doc = Json::parse(receipt);
        if (!doc.is_object() || !doc.contains("Store") || !doc.contains("Payload")) {
            engine::Log::Info("The product receipt does not contain enough information");
            return false;
        }
        const std::string store = doc["Store"].is_string() ? doc["Store"].get<std::string>() : "";
        if (!doc["Payload"].is_string()) return false;
        const std::string payload = doc["Payload"].get<std::string>();
        // Google Play receipts are JSON text nested in JSON text: Payload holds a json string,
        // which holds a developerPayload string, which holds the two trial fields. Each layer must
        // be parsed separately, and of the trial fields only their presence counts, not their
        // values.
        if (store == "GooglePlay") {
            const Json p = Json::parse(payload);
            if (!p.is_object() || !p.contains("json") || !p["json"].is_string()) {
                engine::Log::Info(
                    "The product receipt does not contain enough information, the 'json' field is missing");
                return false;
            }
            const Json original = Json::parse(p["json"].get<std::string>());
            if (!original.is_object() || !original.contains("developerPayload") ||
                !original["developerPayload"].is_string()) {
                engine::Log::Info(
                    "The product receipt does not contain enough information, the 'developerPayload' field is missing");
                return false;
            }
            const Json developer = Json::parse(original["developerPayload"].get<std::string>());
            if (!developer.is_object() || !developer.contains("is_free_trial") ||
                !developer.contains("has_introductory_price_trial")) {
                engine::Log::Info(
                    "The product receipt does not contain enough information, the product is not purchased using 1.19 "
                    "or later");
                return false;
            }
            return true;
        }
        // The other known stores pass by name alone, without a look into the payload; an unknown
        // name fails.
        return store == "AppleAppStore" || store == "AmazonApps" || store == "MacAppStore";
    } catch (const std::exception&) {
        engine::Log::Info("The product receipt does not contain enough information");
        return false;
    }
}

// ---- buying -----------------------------------------------------------------------

void IAPMoneyController::BuyConsumable(const std::string& productId, Success onSuccess, Failure onFail) {
    // There is one pair of callbacks for the whole bridge, so a new purchase replaces those of the
    // one before. They are stored before the service is asked, so they are in place even if it
    // answers during the call.
    OnIapSuccess = std::move(onSuccess);
    OnIapFail = std::move(onFail);
    BuyProductID(productId);
}

void IAPMoneyController::BuyProductID(const std::string& productId) {
    try {
        (void)GetProducId(productId);
        if (!initialized_) {
            engine::Log::Info("BuyProductID FAIL. Not initialized.");
            return;
        }
        if (GetProducId(productId)) {
            // Shown before the service is called, since its answer is what hides it again: both
            // ProcessPurchase and OnPurchaseFailed switch it off.
            ShowLoading(true);
            engine::Log::Info("Purchasing product asychronously: '" + productId + "'");
            Service().Purchase(productPrefix + productId);
        } else {
            engine::Log::Info(
                "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("BuyProductID: FAIL. Exception during purchase. ") + e.what());
    }
}

// Buys by pack number instead of product id. An unknown pack is only logged, and the callbacks of
// an earlier purchase stay as they were.
void IAPMoneyController::BuyPack(int packID, Success onSuccess, Failure onFail) {
    IAPMoneyController* bridge = GetInstance();
    const Tariff* t = bridge->GetTarrifWithID(packID);
    if (!t) {
        engine::Log::Error("BuyPack: no store product for pack " + std::to_string(packID));
        return;
    }
    bridge->BuyConsumable(t->_productID, std::move(onSuccess), std::move(onFail));
}

std::string IAPMoneyController::PriceText(int packID) {
    // Looks for an existing bridge without creating one, so that showing a price does not start
    // the store. The order is the store's localized text, then the catalogue's dollar text such as
    // $4.99, then an empty string for an unknown pack.
    if (IAPMoneyController* bridge = engine::SceneInstance<IAPMoneyController>::Get())
        if (const Tariff* t = bridge->GetTarrifWithID(packID); t && !t->realPrice.empty()) return t->realPrice;
    auto* catalogue = ListIAPManager::GetInstance();
    const InAppModel* pack = catalogue ? catalogue->GetInAppModelWithPackID(packID) : nullptr;
    return pack ? DollarText(pack->priceUSD) : "";
}

// Reads the product id from two nested layers: the receipt's Payload is JSON text, and its json
// field is JSON text again. Bad JSON, a missing field or a wrong type throws, so callers must
// catch; only a payload without json returns an empty string.
std::string IAPMoneyController::AndroidInAppPurchaseReceipt(const std::string& receipt) {
    const Json doc = Json::parse(receipt);
    if (!doc.is_object()) throw std::runtime_error("the receipt is not an object");
    const Json payload = Json::parse(doc.at("Payload").get<std::string>());
    if (!payload.is_object()) throw std::runtime_error("the payload is not an object");
    if (!payload.contains("json")) {
        engine::Log::Info("====> paster loi");
        return "";
    }
    const Json inner = Json::parse(payload.at("json").get<std::string>());
    if (!inner.is_object()) throw std::runtime_error("the receipt's json is not an object");
    return inner.at("productId").get<std::string>();
}

// Returns true only when the grant and its record are both saved. On false the caller must not
// confirm, because an unconfirmed purchase is what the store delivers again.
bool IAPMoneyController::GrantAndRecord(const LocalStoreService::PurchaseEvent& purchase, const Tariff& tariff) {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    if (!store || !store->ds || !store->_playerdata) {
        // Nothing to grant into yet: the store delivers it again at the next start.
        engine::Log::Error("ProcessPurchase: the player store is not open; the purchase waits for the next start");
        return false;
    }
    if (crashPoint == CrashPoint::BeforeGrant || crashPoint == CrashPoint::HoldBeforeGrant)
        StopHere("before its grant", crashPoint == CrashPoint::HoldBeforeGrant);
    const std::string price = PriceText(tariff._id);
    try {
        // The grant and the transaction's record succeed or fail together. Split apart, a crash
        // between them could either grant the pack twice or mark it as granted when the player got
        // nothing.
        store->ds->Conn().RunInTransaction([&] {
            PurchaseGrants::Grant(tariff);
            // The grant's writes are queued; they land in this transaction.
            engine::WorkQueue& queue = engine::WorkQueue::Main();
            // Running queued work may queue more, so the queue is run again until it is empty. The
            // limit of 8 passes keeps work that always requeues itself from holding the
            // transaction open forever.
            for (int pass = 0; pass < 8 && queue.Pending() > 0; ++pass) queue.RunPending();
            IAPStoreManager::GetInstance()->Record(purchase.transactionId, tariff._id, price);
        });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ProcessPurchase: the grant could not be saved (") + e.what() +
                           "); the purchase waits for the next start");
        return false;
    }
    return true;
}

// Takes both fresh purchases and ones delivered again at start. The order matters: validate, look
// for an earlier grant, grant and record, confirm, and only then tell the screen.
void IAPMoneyController::ProcessPurchase(const LocalStoreService::PurchaseEvent& purchase) {
    ShowLoading(false);
    engine::Log::Info("ProcessPurchase IAP :" + purchase.productId);
    // A purchase that fails validation is neither granted nor confirmed.
    if (!Service().Validate(purchase)) {
        engine::Log::Error("ProcessPurchase: refused a purchase the store did not issue: " + purchase.productId);
        return;
    }
    // Covers a stop between the saved grant and the confirmation: the record shows the player
    // already has the pack, so only the confirmation is repeated.
    if (IAPStoreManager::GetInstance()->HasTransaction(purchase.transactionId)) {
        engine::Log::Info("ProcessPurchase: transaction already granted, confirmed again: " + purchase.productId);
        Service().ConfirmPendingPurchase(purchase.transactionId);
        return;
    }
    std::string productId;
    try {
        productId = AndroidInAppPurchaseReceipt(purchase.receipt);
    } catch (const std::exception&) {
        engine::Log::Error("error iap");
    }
    Tariff* tariff = productId.empty() ? nullptr : GetProducId(productId);
    if (!tariff) {
        if (!productId.empty()) engine::Log::Error("error iap");
        Service().ConfirmPendingPurchase(purchase.transactionId);
        return;
    }
    // A copy, so the grant and the callback do not depend on a row inside AllPackageIAP.
    const Tariff granted = *tariff;
    // Leaves without confirming, so the purchase stays pending and can be granted later.
    if (!GrantAndRecord(purchase, granted)) return;
    if (crashPoint == CrashPoint::BeforeConfirm || crashPoint == CrashPoint::HoldBeforeConfirm)
        StopHere("before it was confirmed", crashPoint == CrashPoint::HoldBeforeConfirm);
    Service().ConfirmPendingPurchase(purchase.transactionId);
    try {
        // With no screen waiting, as for a purchase delivered at start, the throw leads to the
        // same log line as a failing callback. The grant is already saved and confirmed by now, so
        // neither case can undo it.
        if (!OnIapSuccess) throw std::runtime_error("no buying screen waits");
        // A copy: the callback may start the next purchase.
        Success done = OnIapSuccess;
        done(granted);
    } catch (const std::exception&) {
        engine::Log::Info("error iap");
    }
}

// The store's reason goes only to the log; the screen gets the fixed kFailText.
void IAPMoneyController::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
    engine::Log::Info("OnPurchaseFailed: FAIL. Product: '" + productId + "', PurchaseFailureReason: " + reason);
    if (OnIapFail) {
        // Called through a copy, because a callback that starts another purchase replaces
        // OnIapFail, and a function object must not be overwritten while it runs.
        Failure fail = OnIapFail;
        fail(kFailText);
    }
    ShowLoading(false);
}

void IAPMoneyController::RestorePurchases() {
    if (!initialized_) {
        engine::Log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    engine::Log::Info("RestorePurchases started ...");
    // The callback only logs the outcome and captures nothing, so it does not matter whether this
    // component still exists when it runs.
    Service().RestoreTransactions([](bool ok) {
        if (ok)
            engine::Log::Info(
                "RestorePurchases continuing: True. If no further messages, no purchases available to "
                "restore.");
        else
            engine::Log::Info(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
                              kPlatformName);
    });
}

}  // namespace quorvel::store
