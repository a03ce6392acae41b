#pragma once
// The purchase bridge: the game's one way to the purchasing service (here
// the local store). It turns every catalogue pack into a store product at
// start, starts purchases for the buying screens, and takes the service's
// answers:
//  - a delivered purchase is checked (a receipt the store did not issue is
//    refused; receipts are never logged), looked up in the ledger (a
//    transaction granted before is only confirmed again), granted by the
//    grant dispatcher (PurchaseGrants) and recorded in the ledger in one
//    database transaction, confirmed to the store only after that commit,
//    and then handed to the buying screen's success callback, which only
//    updates the screen;
//  - a cancelled or failed purchase goes to the failure callback.
// At start the subscription product (pack 100) is checked: a live, not
// cancelled subscription makes the player VIP (VIP then stays for good).
//
// The small interface other features use:
//   IAPMoneyController::BuyPack(packID, onSuccess, onFail)
//   IAPMoneyController::PriceText(packID)     "$4.99" (the store's text once known)
//   IAPStoreManager::GetInstance()->CheckIAPPackage(packID)
//   PurchaseGrants::Register(packID, grant)   for packs the store does not grant itself
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"
#include "store/LocalStoreService.h"
#include "store/Tariff.h"

namespace quorvel::store {

class IAPMoneyController : public engine::Component {
public:
    using Success = std::function<void(const Tariff&)>;
    using Failure = std::function<void(const std::string&)>;

    static constexpr const char* kFailText = "Giao dịch bị huỷ.";
    static constexpr const char* kPlatformName = "LinuxPlayer";

    std::string productPrefix;
    const std::string TOKEN = "ETH";
    Success OnIapSuccess;
    Failure OnIapFail;
    std::vector<Tariff> AllPackageIAP;
    bool IsVerifyIAP = false;

    // The bridge of the run: the published one, else a new persistent one.
    static IAPMoneyController* GetInstance();

    // Buys the store product `productId`; the callbacks replace the held pair.
    void BuyConsumable(const std::string& productId, Success onSuccess, Failure onFail);
    Tariff* GetProducId(const std::string& productId);
    Tariff* GetTarrifWithID(int iapID);
    bool IsInitialized() const { return initialized_; }
    void RestorePurchases();
    static double getWeb3Price(double usdPrice);

    // The buying screens' and other features' way in.
    // Buys catalogue pack `packID`: `onSuccess` after its grant is saved,
    // `onFail` with the reason text when it is cancelled or fails.
    static void BuyPack(int packID, Success onSuccess, Failure onFail = {});
    // The price text of a pack: the store's localized price once known,
    // else "$" + the catalogue's dollar price ("0.##"); empty for an unknown pack.
    static std::string PriceText(int packID);
    // "$" + amount in "0.##".
    static std::string DollarText(double amount);

    // The steps of the bridge (the service's listener).
    void InitializePurchasing();
    void BuyProductID(const std::string& productId);
    void OnInitialized(const std::vector<LocalStoreService::Product>& products);
    void OnInitializeFailed(const std::string& reason);
    void ProcessPurchase(const LocalStoreService::PurchaseEvent& purchase);
    void OnPurchaseFailed(const std::string& productId, const std::string& reason);
    void CheckIapPrice(const LocalStoreService::Product& product);
    bool checkIfProductIsAvailableForSubscriptionManager(const std::string& receipt);
    // The product id a receipt names (Payload -> json -> productId); empty
    // (and "====> paster loi" logged) when it has none. Throws on a part
    // that is not JSON.
    static std::string AndroidInAppPurchaseReceipt(const std::string& receipt);

    // Test hook: the step a purchase stops the process at (the kill tests),
    // from QUORVEL_STORE_CRASH: "before-grant" and "before-confirm" end the
    // process there (exit code 86); "hold-before-grant" and
    // "hold-before-confirm" log "Purchase held on purpose ..." and wait
    // there to be killed.
    enum class CrashPoint { None, BeforeGrant, BeforeConfirm, HoldBeforeGrant, HoldBeforeConfirm };
    static inline CrashPoint crashPoint = CrashPoint::None;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine InitializeWhenReady(IAPMoneyController* self);
    static bool PlayerStoreReady();
    bool GrantAndRecord(const LocalStoreService::PurchaseEvent& purchase, const Tariff& tariff);
    bool initialized_ = false;
};

}  // namespace quorvel::store
