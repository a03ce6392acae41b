/*
 * Keeps the purchase ledger in the player's database and answers questions about it. Each method
 * looks up the session's player store afresh. The queries load all rows and scan them in memory,
 * so a store that is not open reads as an empty ledger. New rows go in by two paths: one logs a
 * failed insert and carries on, the other lets it throw to the caller.
 */
#include "store/IAPStoreManager.h"

#include <algorithm>

#include "data/PlayerManager.h"
#include "engine/DateTime.h"
#include "engine/Log.h"

namespace quorvel::store {

namespace {
std::shared_ptr<data::DataService> Db() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store ? store->ds : nullptr;
}
}  // namespace

IAPStoreManager* IAPStoreManager::GetInstance() {
    return shell::GameSession::Current().GetOrMake<IAPStoreManager>([] { return std::make_shared<IAPStoreManager>(); });
}

int IAPStoreManager::GetItemCounterID() {
    auto db = Db();
    if (!db) return 1;
    // Gaps are not filled: ids 1, 2 and 7 give 8. Removing the highest row frees its id for the
    // next purchase.
    int top = 0;
    for (const auto& row : db->GetAll<data::IAPStoreDBModel>()) top = std::max(top, row.id);
    return top + 1;
}

data::IAPStoreDBModel IAPStoreManager::NewIAPTransaction(const std::string& transactionId, int packId,
                                                         const std::string& price) {
    data::IAPStoreDBModel row;
    row.id = GetItemCounterID();
    engine::Log::Info("Checkpoint[NewIAPTransaction] ID=>" + std::to_string(row.id));
    row.transactionID = transactionId;
    row.packID = packId;
    row.timeBuy = engine::WallClock::Today().Format(engine::DateTime::kFormatEnUsShortDate);
    row.price = price;
    auto db = Db();
    try {
        // Thrown inside the try so that a closed store ends in the same log line as a failed
        // insert. The returned row is therefore no proof that it was stored.
        if (!db) throw std::runtime_error("the player store is not open");
        db->Conn().Insert(row);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Checkpoint[NewIAPTransaction] ex==>") + e.what());
    }
    return row;
}

data::IAPStoreDBModel IAPStoreManager::Record(const std::string& transactionId, int packId, const std::string& price) {
    auto db = Db();
    if (!db) throw std::runtime_error("the player store is not open");
    data::IAPStoreDBModel row;
    row.id = GetItemCounterID();
    engine::Log::Info("Checkpoint[NewIAPTransaction] ID=>" + std::to_string(row.id));
    row.transactionID = transactionId;
    row.packID = packId;
    row.timeBuy = engine::WallClock::Today().Format(engine::DateTime::kFormatEnUsShortDate);
    row.price = price;
    db->Conn().Insert(row);
    return row;
}

void IAPStoreManager::RemoveTransactionID(int packageID) {
    auto db = Db();
    if (!db) return;
    auto rows = db->GetAll<data::IAPStoreDBModel>();
    if (rows.empty()) return;
    try {
        // The rows are deleted by their own id, as several may carry the same pack. The first
        // failure ends the loop and leaves the later rows in place.
        for (const auto& row : rows)
            if (row.packID == packageID) db->Conn().DeleteByKey<data::IAPStoreDBModel>(row.id);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[DB] Delete<IAPStoreDBModel> failed: ") + e.what());
    }
}

bool IAPStoreManager::CheckIAPPackage(int packageID) {
    auto db = Db();
    if (!db) return false;
    auto rows = db->GetAll<data::IAPStoreDBModel>();
    return std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.packID == packageID; });
}

bool IAPStoreManager::HasTransaction(const std::string& transactionId) {
    auto db = Db();
    if (!db) return false;
    auto rows = db->GetAll<data::IAPStoreDBModel>();
    // A row may have no transaction id; it is tested before it is read, and such a row never
    // matches.
    return std::any_of(rows.begin(), rows.end(),
                       [&](const auto& r) { return r.transactionID && *r.transactionID == transactionId; });
}

}  // namespace quorvel::store
