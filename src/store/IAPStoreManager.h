#pragma once
// The local ledger of store purchases: one IAPStoreDBModel row per granted
// purchase, keyed by a running id and carrying the store's transaction id,
// so a purchase the store delivers twice is granted once, and the battle
// pass can ask whether its pack was bought.
#include <string>

#include "data/IAPStoreDBModel.h"
#include "shell/GameSession.h"

namespace quorvel::store {

class IAPStoreManager {
public:
    static IAPStoreManager* GetInstance();

    // Records one purchase (today's en-US short date) and returns the row;
    // an insert failure is logged and the row returned all the same.
    data::IAPStoreDBModel NewIAPTransaction(const std::string& transactionId, int packId, const std::string& price);
    // The same inside a purchase's grant: a failure throws, so the grant it
    // belongs to is rolled back with it.
    data::IAPStoreDBModel Record(const std::string& transactionId, int packId, const std::string& price);
    // The highest stored id + 1, or 1 for an empty ledger.
    int GetItemCounterID();
    // Deletes every row of that pack.
    void RemoveTransactionID(int packageID);
    // True when at least one row carries that pack.
    bool CheckIAPPackage(int packageID);
    // True when a row carries that transaction id.
    bool HasTransaction(const std::string& transactionId);
    // Always 0: the lifetime spend lives in the preference "totalMoneyBuy".
    float GetTotalMoneyBuy() const { return 0; }
};

}  // namespace quorvel::store
