/*
 * Turns a delivered purchase into coins, gems, items and preference flags. Grant looks up the
 * catalogue pack, then hands the purchase to a registered handler or to one of three built-in
 * grants chosen by id. Each built-in grant counts the purchase, credits currency, changes the
 * profile, saves it and adds the price to the running total, in that order. Listeners on onGranted
 * run last, so they see the finished state.
 */
#include "store/PurchaseGrants.h"

#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/SaveGameQuorvelManager.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "rewards/GameItemManager.h"
#include "shell/GameNotifiManager.h"
#include "store/ListIAPManager.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"

namespace quorvel::store {

namespace {

using kit::Prefs;
using kit::Profile;
using kit::RefreshCurrency;
using kit::SaveProfile;

void CheckData() {
    if (auto* hooks = data::SaveGameQuorvelManager::GetInstance()) hooks->CheckData();
}

}  // namespace

// A function-local static is built on first use, so a feature may register from any start-up code
// without depending on initialisation order.
std::map<int, PurchaseGrants::Handler>& PurchaseGrants::Handlers() {
    static std::map<int, Handler> handlers;
    return handlers;
}

// A second registration for the same id replaces the first. Grant asks this map before its own id
// ranges, so a handler also overrides a built-in grant.
void PurchaseGrants::Register(int packID, Handler handler) {
    if (handler)
        Handlers()[packID] = std::move(handler);
    else
        Handlers().erase(packID);
}

bool PurchaseGrants::HasHandler(int packID) { return Handlers().count(packID) != 0; }

void PurchaseGrants::ClearHandlers() { Handlers().clear(); }

void PurchaseGrants::Counted() {
    Prefs().SetInt(kNumbInApp, Prefs().GetInt(kNumbInApp) + 1);
    Prefs().SetInt(kPurchasePlayer, 1);
}

// Zero coins or gems skip their calls, while stamina goes through ClampedSum in every case.
// lastCredit and the notice are set even without a profile.
void PurchaseGrants::Credit_(int coins, int gems, int stamina) {
    lastCredit = {coins, gems, stamina};
    if (data::PlayerDataModel* p = Profile()) {
        if (coins) p->IncreaseMoney(coins, data::CurrencyDestination::IAP);
        if (gems) p->IncreaseDiamond(gems, data::CurrencyDestination::IAP);
        p->stamina = data::PlayerDataModel::ClampedSum(p->stamina, stamina);
    }
    RefreshCurrency();
    if (auto& show = StoreServices::Get().showAddMoney) show(coins, gems, stamina, 0, "");
}

// The sale-off button and the player segments read this total.
void PurchaseGrants::Spend(float priceUSD) {
    Prefs().SetFloat(kTotalMoneyBuy, Prefs().GetFloat(kTotalMoneyBuy) + priceUSD);
    CheckData();
}

// Id 45 with a catalogue entry goes to PackGrant; without one it falls through to the error
// branch. onGranted is raised either way.
void PurchaseGrants::Grant(const Tariff& tariff) {
    auto* catalogue = ListIAPManager::GetInstance();
    const InAppModel* pack = catalogue->GetInAppModelWithProductID(tariff._productID);
    const int id = tariff._id;
    if (auto it = Handlers().find(id); it != Handlers().end()) {
        it->second(pack, tariff);
    } else if (id >= 1 && id <= 9) {
        BundleGrant(tariff);
    } else if (pack && ((id >= 20 && id < 60) || id == 100 || (id >= 300 && id < 400))) {
        PackGrant(*pack, tariff);
    } else if (pack && id >= 201 && id <= 209) {
        AllyPackGrant(*pack, tariff);
    } else {
        engine::Log::Error("Purchase of pack " + std::to_string(id) + " has no grant; it is recorded only");
    }
    onGranted.Emit(id);
}

// Only the tariff amounts double, not the bonus: with 1000 coins and a bonus of 200, the first
// bundle gives 200 + 2 * 1000 = 2200, later ones 1200.
void PurchaseGrants::BundleGrant(const Tariff& tariff) {
    engine::Log::Info("Bundle grant: coins " + std::to_string(tariff._gameMoney) + ", gems " +
                      std::to_string(tariff._diamond));
    const InAppModel* pack = ListIAPManager::GetInstance()->GetInAppModelWithProductID(tariff._productID);
    const int gemBonus = pack ? pack->gemBonusPack : 0;
    const int coinBonus = pack ? pack->coinBonusPack : 0;
    Counted();
    // Must be read before the flag is set below. PackGrant and AllyPackGrant leave the flag alone,
    // so buying those keeps the doubling available.
    const int m = Prefs().GetInt(kFirstPurchase) == 0 ? 2 : 1;
    Credit_(coinBonus + m * tariff._gameMoney, gemBonus + m * tariff._diamond, m * tariff._stamina);
    Prefs().SetInt(kFirstPurchase, 1);
    if (data::PlayerDataModel* p = Profile()) p->removeAds = 1;
    SaveProfile();
    Spend(pack ? pack->priceUSD : 0);
}

void PurchaseGrants::PackGrant(const InAppModel& pack, const Tariff& tariff) {
    Counted();
    Credit_(tariff._gameMoney, tariff._diamond, tariff._stamina);
    if (auto* granter = rewards::GameItemManager::GetInstance()) {
        for (data::BonusItems item : pack.listBonusItems) granter->ClaimBonusItem(item, false);
    }
    data::PlayerDataModel* p = Profile();
    const int id = pack.packID;
    if (id >= 30 && id <= 39) {
        std::string bought = Prefs().GetString(kBuyBonusPack);
        // Ids are joined with "#": 30 and then 34 gives "30#34".
        bought += (bought.empty() ? "" : "#") + std::to_string(id);
        Prefs().SetString(kBuyBonusPack, bought);
    } else if (id == 100) {
        if (p) p->vipLevel = 2;
        // Subscribing closes today's claim: the first daily gems come tomorrow.
        Prefs().SetInt(kVipUserDailyGift, 0);
        Prefs().SetString("VipClaimDate", engine::WallClock::Today().Format(engine::DateTime::kFormatDate));
    } else if (id >= 20 && id <= 29) {
        Prefs().SetInt(kBuyStarterPack, 1);
    }
    if (p) p->removeAds = 1;
    SaveProfile();
    Spend(pack.priceUSD);
}

void PurchaseGrants::AllyPackGrant(const InAppModel& pack, const Tariff& tariff) {
    Counted();
    Credit_(tariff._gameMoney, tariff._diamond, tariff._stamina);
    if (data::PlayerDataModel* p = Profile()) p->removeAds = 1;
    if (auto* granter = rewards::GameItemManager::GetInstance()) {
        bool added = false;
        // NewAlly stands left of the ||, so it runs all three times; the other way round, the
        // first success would skip the rest.
        for (int i = 0; i < 3; ++i) added = granter->NewAlly(pack.packID - 200) || added;
        if (added) shell::GameNotifiManager::GetInstance()->changeAllies = true;
    }
    SaveProfile();
    Spend(pack.priceUSD);
}

}  // namespace quorvel::store
