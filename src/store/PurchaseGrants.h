#pragma once
// The one place a delivered store purchase is granted, whatever screen is
// open (or none, for a purchase the store delivers again at start): the
// grant is chosen by the product's pack id. The bridge runs it inside one
// database transaction with the ledger row, so a purchase is granted
// exactly once.
//
//   1-9        the bundle grant: coins and gems (doubled on the first bundle
//              ever), the bundle bonus, ads removed
//   20-59, 100, 300-399
//              the pack grant: coins, gems and every item of the pack; bonus
//              packs end their window, 100 makes the player VIP, a starter pack
//              switches the shop to bonus packs, today's sale-off closes
//   201-209    the ally-pack grant: three allies of kind packID - 200
//   others     what a feature registers (the battle pass, the golden spin)
#include <functional>
#include <map>
#include <string>

#include "engine/Signal.h"
#include "store/InAppModel.h"
#include "store/Tariff.h"

namespace quorvel::store {

class PurchaseGrants {
public:
    // A feature's own grant for a pack id: `pack` may be null (no catalogue entry).
    using Handler = std::function<void(const InAppModel* pack, const Tariff& tariff)>;

    // Preference keys of the grants.
    static constexpr const char* kFirstPurchase = "FirstPurchase";
    static constexpr const char* kNumbInApp = "numbInApp";
    static constexpr const char* kPurchasePlayer = "PurchasePlayer";
    static constexpr const char* kTotalMoneyBuy = "totalMoneyBuy";
    static constexpr const char* kBuyStarterPack = "BuyStarterPack";
    static constexpr const char* kBuyBonusPack = "BuyBonusPack";
    static constexpr const char* kVipUserDailyGift = "VipUserDailyGift";

    // Replaces the grant of a pack id (a feature above the store: the battle
    // pass registers 4004-4006). An empty handler removes it.
    static void Register(int packID, Handler handler);
    static bool HasHandler(int packID);
    static void ClearHandlers();

    // Grants one delivered purchase by its pack id. Writes go through the
    // player store's queue like every other change; the caller flushes them.
    static void Grant(const Tariff& tariff);

    // The three grants of the store's own packs.
    static void BundleGrant(const Tariff& tariff);
    static void PackGrant(const InAppModel& pack, const Tariff& tariff);
    static void AllyPackGrant(const InAppModel& pack, const Tariff& tariff);

    // Raised after each grant with the pack id: open screens follow it (the
    // gem page hides its double badge, a pack list ends its window, the
    // sale-off button hides).
    static inline engine::Signal<int> onGranted;

    // What the last grant credited (tests, the reward notice).
    struct Credit {
        int coins, gems, stamina;
    };
    static inline Credit lastCredit{0, 0, 0};

private:
    static std::map<int, Handler>& Handlers();
    static void Counted();
    static void Credit_(int coins, int gems, int stamina);
    static void Spend(float priceUSD);
};

}  // namespace quorvel::store
