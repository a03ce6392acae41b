/*
 * Picks one sale-off pack a day for the player, keeps it as a database row and drives the button
 * that sells it. Loading looks for today's row and creates one when there is none; the choice
 * depends on zone, on what the player is short of and on the pack of the previous row. A grant of
 * the same pack id closes the offer through PurchaseGrants::onGranted. The second part sorts
 * players into segments from their spending, ad views and progress, and gives the lucky spin value
 * for them. Both managers live in the game session and are made on first use.
 */
#include "store/SaleOffManager.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "online/RemoteSettingSaveGame.h"
#include "shell/ApplicationHelper.h"
#include "store/ListIAPManager.h"
#include "store/PurchaseGrants.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"

namespace quorvel::store {

using Row = data::PackSaleOffDBModel;

namespace {

// The pack of a choice: a pack id, or one of these.
constexpr int kAllyPack = -1, kItemPack = -2;

enum class Group { Coin, Gem, Ally, Item, Other };

// Sorts the previous offer's pack so that a rule can name its successor. Ids outside the four
// ranges, such as 307 or the 0 of a row with no pack, count as Other.
Group GroupOf(int pack) {
    if (pack == 300 || pack == 301) return Group::Coin;
    if (pack == 302 || pack == 303) return Group::Gem;
    if (pack >= 304 && pack <= 306) return Group::Ally;
    if (pack >= 308 && pack <= 313) return Group::Item;
    return Group::Other;
}

// LoadSaleOffPack parses dateCreate with this same format, so the two must change together.
std::string TodayText() { return engine::WallClock::Today().Format(engine::DateTime::kFormatDate); }

}  // namespace

// One chooser's table: the pack to open with, then the pack that follows each group of last pack.
// For {14, 302, 302, kItemPack, 300, kAllyPack, 302} the offers run 302, an item pack, an ally
// pack, 300 and 302 again, as long as the user type stays 14.
struct SaleOffManager::Rule {
    int userType;
    int opening, afterCoin, afterGem, afterAlly, afterItem, afterOther;
    // The coin test is "the last pack id is at most 301" (so a last pack 0 counts).
    bool coinByBound = false;
};

// Makes the manager on first call, which also loads the rows and may create today's offer. The
// database handle is taken from PlayerManager only here; without it the manager works on an empty
// list and its offer lives in memory alone.
SaleOffManager* SaleOffManager::GetInstance() {
    if (auto* found = shell::GameSession::Current().Find<SaleOffManager>()) return found;
    auto manager = std::make_shared<SaleOffManager>();
    shell::GameSession::Current().Set(manager);
    if (auto* store = shell::GameSession::Current().Find<data::PlayerManager>()) manager->ds = store->ds;
    // The handler keeps a raw pointer, since holding the shared one would keep the manager alive
    // through its own subscription. The destructor disconnects it, so the pointer can't outlive
    // the object.
    SaleOffManager* raw = manager.get();
    // Buying today's pack closes today's offer.
    manager->grantToken_ = PurchaseGrants::onGranted.Connect([raw](int packID) {
        auto& today = raw->curSaleOffDBModel;
        if (!today || today->packID != packID) return;
        // curSaleOffDBModel is a copy of its list entry, so these flags reach the database through
        // the save but not listSaleOffDBModel.
        today->buy = 1;
        today->finish = 1;
        raw->SaveSaleOffDBModel(*today);
    });
    manager->LoadSaleOffPack();
    return raw;
}

SaleOffManager::~SaleOffManager() { PurchaseGrants::onGranted.Disconnect(grantToken_); }

// Reads the remote switches first, because with saleOff off the rows are still loaded but no offer
// is selected or created.
void SaleOffManager::LoadSaleOffPack() {
    if (auto* remote = online::RemoteSettingSaveGame::GetInstance()) {
        spendUserSaleOff = remote->spendUserSaleOff;
        saleOff = remote->saleOff;
    }
    listSaleOffDBModel = ds ? ds->GetAll<Row>() : std::vector<Row>{};
    curSaleOffDBModel = nullptr;
    if (!saleOff) return;
    const engine::DateTime today = engine::WallClock::Today();
    for (Row& row : listSaleOffDBModel) {
        if (!row.dateCreate || row.dateCreate->empty()) continue;
        auto date = engine::DateTime::ParseExact(*row.dateCreate, engine::DateTime::kFormatDate);
        if (!date) engine::Log::Info("SaleOffManager");
        // The whole date: a row of the same day a year ago is not today's.
        if (!date || date->Date() == today)
            curSaleOffDBModel = std::make_shared<Row>(row);
        else
            row.finish = 1;
    }
    if (!curSaleOffDBModel) CreateSaleOffPack();
}

// Uses the highest id rather than the row count, so gaps can't lead to a repeated id: rows 3, 7
// and 5 give 8, an empty list gives 1.
int SaleOffManager::GetPackSaleID() const {
    int top = 0;
    for (const Row& r : listSaleOffDBModel) top = std::max(top, r.id);
    return top + 1;
}

// Heroes 1 to 3 map to entries 0 to 2; a number outside that range falls back to the first entry,
// which keeps the index in bounds.
int SaleOffManager::GetEpicItemWithMainHero() const {
    const data::PlayerDataModel* p = kit::Profile();
    const int hero = p ? p->mainHero : 1;
    return packEpicItem[static_cast<size_t>(hero >= 1 && hero <= 3 ? hero - 1 : 0)];
}

int SaleOffManager::GetLegendDaryItemWithMainHero() const {
    const data::PlayerDataModel* p = kit::Profile();
    const int hero = p ? p->mainHero : 1;
    return packLegendaryItem[static_cast<size_t>(hero >= 1 && hero <= 3 ? hero - 1 : 0)];
}

int SaleOffManager::AllyPack() const {
    // A draw over the list but its last entry: 304, 305 or 306.
    return packAllies[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(packAllies.size()) - 1))];
}

// From zone 6 on the item pack is the legendary one for the main hero, before that the epic one.
// Without a profile it is the epic one.
int SaleOffManager::ItemPack() const {
    const data::PlayerDataModel* p = kit::Profile();
    return p && p->zoneID >= 6 ? GetLegendDaryItemWithMainHero() : GetEpicItemWithMainHero();
}

// Fills in the row's user type and pack. The rule's sequence continues only if the last row has
// the same user type; after a change of type, or with no last row, it begins again at `opening`.
void SaleOffManager::Choose(const Rule& rule, Row& row, const Row* last) {
    row.userType = rule.userType;
    int pick = rule.opening;
    if (last && last->userType == rule.userType) {
        const int lastPack = last->packID;
        // With the bound set, a last pack of 0 leads to afterCoin, where GroupOf would have sent
        // it to afterOther.
        if (rule.coinByBound && lastPack <= 301) {
            pick = rule.afterCoin;
        } else {
            switch (GroupOf(lastPack)) {
                case Group::Coin: pick = rule.afterCoin; break;
                case Group::Gem: pick = rule.afterGem; break;
                case Group::Ally: pick = rule.afterAlly; break;
                case Group::Item: pick = rule.afterItem; break;
                case Group::Other: pick = rule.afterOther; break;
            }
        }
    }
    // The two negative markers are resolved only now, so the ally draw and the zone check happen
    // just for the pack that was really picked.
    row.packID = pick == kAllyPack ? AllyPack() : pick == kItemPack ? ItemPack() : pick;
}

// clang-format off
void SaleOffManager::GetPackNoCoinsNewUser(Row& r, const Row* l) { Choose({15, 300, 302, kItemPack, 300, kAllyPack, 300, true}, r, l); }
// The choosers differ only in their tables, whose numbers follow Rule's field order: user type,
// opening, then after coin, gem, ally, item and other. The trailing bound is left at false here.
void SaleOffManager::GetPackNoGemNewUser(Row& r, const Row* l) { Choose({14, 302, 302, kItemPack, 300, kAllyPack, 302}, r, l); }
void SaleOffManager::GetPackLessItemNewUser(Row& r, const Row* l) { Choose({17, kItemPack, 302, kItemPack, 300, kAllyPack, kItemPack}, r, l); }
void SaleOffManager::GetPackLessAlliesNewUser(Row& r, const Row* l) { Choose({16, kAllyPack, 302, kItemPack, 300, kAllyPack, kAllyPack}, r, l); }
void SaleOffManager::GetPackNoGemNormal(Row& r, const Row* l) { Choose({14, 302, kAllyPack, kItemPack, 302, 300, 302}, r, l); }
void SaleOffManager::GetPackLessItemNormal(Row& r, const Row* l) { Choose({17, kItemPack, kAllyPack, kItemPack, 302, 300, kItemPack}, r, l); }
void SaleOffManager::GetPackNoCoinsNormal(Row& r, const Row* l) { Choose({15, 300, kAllyPack, kItemPack, 302, 300, 300}, r, l); }
void SaleOffManager::GetPackLessAlliesNormal(Row& r, const Row* l) { Choose({15, kAllyPack, kAllyPack, kItemPack, 302, 300, kAllyPack}, r, l); }
void SaleOffManager::GetPackLessAlliesHigh(Row& r, const Row* l) { Choose({16, kAllyPack, kAllyPack, 300, kItemPack, 302, kAllyPack}, r, l); }
void SaleOffManager::GetPackLessItemHigh(Row& r, const Row* l) { Choose({17, kItemPack, kAllyPack, 300, kItemPack, 302, kItemPack}, r, l); }
void SaleOffManager::GetPackNoGemHigh(Row& r, const Row* l) { Choose({14, 302, kAllyPack, 300, kItemPack, 302, 302}, r, l); }
void SaleOffManager::GetPackNoCoinsHigh(Row& r, const Row* l) { Choose({14, 300, kAllyPack, 300, kItemPack, 302, 300}, r, l); }
void SaleOffManager::GetPackLessItemSuperHigh(Row& r, const Row* l) { Choose({17, kItemPack, kItemPack, 300, 302, kAllyPack, kItemPack}, r, l); }
void SaleOffManager::GetPackLessAlliesSuperHigh(Row& r, const Row* l) { Choose({16, kAllyPack, kItemPack, 300, 302, kAllyPack, kAllyPack}, r, l); }
void SaleOffManager::GetPackNoGemSuperHigh(Row& r, const Row* l) { Choose({14, 302, kItemPack, 300, 302, kAllyPack, 302}, r, l); }
void SaleOffManager::GetPackNoCoinsSuperHigh(Row& r, const Row* l) { Choose({15, 300, kItemPack, 300, 302, kAllyPack, 300}, r, l); }
// clang-format on

void SaleOffManager::CreateSaleOffPack() {
    // Gathers what the player is short of, then lets the zone decide which shortage counts first.
    // Without a profile the zone is 1, and only the NoGemCount preference can report missing gems.
    const data::PlayerDataModel* p = kit::Profile();
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    const int zone = p ? p->zoneID : 1;
    const bool noGems = kit::Prefs().GetInt("NoGemCount") > 10 || (p && p->diamond < 100);
    // The coin limit grows with the zone: in zone 3 a player with less than 60000 is short.
    const bool noCoins = p && p->money < zone * 20000;
    const bool lessAllies = zone >= 3 && store && store->GetNumbAlliesEpic() < 2;
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    // Fewer epic items than the zone number counts as short, so zone 4 asks for at least four.
    const bool lessItems = dm && dm->playerData && dm->playerData->GetNumbEpicItem() < zone;

    Row row;
    row.id = GetPackSaleID();
    row.dateCreate = TodayText();
    row.buy = 0;
    row.finish = 0;
    // Points into the list, so it must be used before the push_back below, which may move the
    // rows.
    const Row* last = listSaleOffDBModel.empty() ? nullptr : &listSaleOffDBModel.back();
    using Chooser = void (SaleOffManager::*)(Row&, const Row*);
    // For a player with no pressing shortage: one of three choosers at random. Range leaves out
    // its upper bound, so the index is 0, 1 or 2.
    auto pick = [&](Chooser a, Chooser b, Chooser c) {
        const Chooser three[] = {a, b, c};
        (this->*three[engine::Random::Shared().Range(0, 3)])(row, last);
    };
    // The order of the tests is the priority, and it changes by zone band: coins come first up to
    // zone 2, gems in 3 and 4, allies in 5 and 6, items from 7 on. A zone 4 player short of both
    // gems and items therefore gets the gem chooser.
    if (zone <= 2) {
        if (noCoins)
            GetPackNoCoinsNewUser(row, last);
        else if (noGems)
            GetPackNoGemNewUser(row, last);
        else if (lessItems)
            GetPackLessItemNewUser(row, last);
        else if (lessAllies)
            GetPackLessAlliesNewUser(row, last);
        else
            pick(&SaleOffManager::GetPackNoCoinsNewUser, &SaleOffManager::GetPackNoGemNewUser,
                 &SaleOffManager::GetPackLessItemNewUser);
    } else if (zone <= 4) {
        if (noGems)
            GetPackNoGemNormal(row, last);
        else if (lessItems)
            GetPackLessItemNormal(row, last);
        else if (noCoins)
            GetPackNoCoinsNormal(row, last);
        else if (lessAllies)
            GetPackLessAlliesNormal(row, last);
        else
            pick(&SaleOffManager::GetPackNoGemNormal, &SaleOffManager::GetPackLessItemNormal,
                 &SaleOffManager::GetPackNoCoinsNormal);
    } else if (zone <= 6) {
        if (lessAllies)
            GetPackLessAlliesHigh(row, last);
        else if (lessItems)
            GetPackLessItemHigh(row, last);
        else if (noGems)
            GetPackNoGemHigh(row, last);
        else if (noCoins)
            pick(&SaleOffManager::GetPackNoCoinsHigh, &SaleOffManager::GetPackLessAlliesHigh,
                 &SaleOffManager::GetPackLessItemHigh);
        // Otherwise no chooser: the row keeps pack 0.
    } else {
        if (lessItems)
            GetPackLessItemSuperHigh(row, last);
        else if (lessAllies)
            GetPackLessAlliesSuperHigh(row, last);
        else if (noGems)
            GetPackNoGemSuperHigh(row, last);
        else if (!noCoins)
            pick(&SaleOffManager::GetPackNoCoinsSuperHigh, &SaleOffManager::GetPackNoGemSuperHigh,
                 &SaleOffManager::GetPackLessItemSuperHigh);
        else
            GetPackNoCoinsSuperHigh(row, last);
    }
    // The row is stored even when it has no pack, so the next load finds today's date and doesn't
    // create another.
    if (ds) ds->Insert(row);
    listSaleOffDBModel.push_back(row);
    // A separate copy, so later growth of the list can't invalidate the current offer.
    curSaleOffDBModel = std::make_shared<Row>(row);
}

// A missing database and a failed update are both only logged; the caller isn't told.
void SaleOffManager::SaveSaleOffDBModel(const Row& row) {
    if (!ds || !ds->Update(row)) engine::Log::Error("error save PackSaleOffDBModel");
}

// A finished offer hides the button. Players who have spent something see it only if the remote
// spendUserSaleOff allows it.
bool SaleOffManager::ButtonShown() const {
    if (!saleOff || !curSaleOffDBModel || curSaleOffDBModel->finish != 0) return false;
    return kit::Prefs().GetFloat(PurchaseGrants::kTotalMoneyBuy) == 0 || spendUserSaleOff;
}

// ---- player segments ------------------------------------------------------------------

UserDetailManager* UserDetailManager::GetInstance() {
    // The segments are computed once at creation; later changes show up only when GetUserDetail
    // runs again.
    if (auto* found = shell::GameSession::Current().Find<UserDetailManager>()) return found;
    auto manager = std::make_shared<UserDetailManager>();
    shell::GameSession::Current().Set(manager);
    manager->GetUserDetail();
    return manager.get();
}

// Works out six independent categories and one group from preferences and the profile. Without a
// profile it assumes VIP level 1, login day 1, zone 1 and stage 0.
void UserDetailManager::GetUserDetail() {
    auto& prefs = kit::Prefs();
    const data::PlayerDataModel* p = kit::Profile();
    const int vip = p ? p->vipLevel : 1, loginDay = p ? p->loginDay : 1, zone = p ? p->zoneID : 1;
    const int stage = p ? p->stageID : 0;
    totalUserAds = prefs.GetInt("luckySpinNumb") + prefs.GetInt("x2CoinsOnWin") + prefs.GetInt("x2CoinsOnLose") +
                   prefs.GetInt("x2CoinsOffline") + prefs.GetInt("x2CoinsPush");
    engine::Log::Info("UserDetail: ads " + std::to_string(totalUserAds));
    // 31 views make an AdsUser, 16 to 30 a TrendADS, 15 or fewer stay Normal.
    _userCatalog2 = totalUserAds > 30   ? UserCatalogDetail::AdsUser
                    : totalUserAds > 15 ? UserCatalogDetail::TrendADS
                                        : UserCatalogDetail::Normal;
    const float spend = prefs.GetFloat(PurchaseGrants::kTotalMoneyBuy);
    engine::Log::Info("UserDetail: spend " + std::to_string(spend));
    // The first match wins, so VIP outranks spending and spending outranks login days. Days 3 and
    // 4 are what remains for Normal.
    if (vip >= 2)
        _userCatalog1 = UserCatalogDetail::VipUser;
    else if (spend > 0)
        _userCatalog1 = UserCatalogDetail::IAPUser;
    else if (loginDay >= 5)
        _userCatalog1 = UserCatalogDetail::OldUser;
    else if (loginDay <= 2)
        _userCatalog1 = UserCatalogDetail::NewUser;
    else
        _userCatalog1 = UserCatalogDetail::Normal;
    // Zone 2 already counts when stage 8 is reached within two login days. Otherwise more login
    // days than zones means slow progress: day 4 in zone 2 gives PlayLessUser.
    if (zone >= 3 || (zone == 2 && loginDay <= 2 && stage >= 8))
        _userCatalog3 = UserCatalogDetail::HardCodeUSer;
    else if (loginDay > zone)
        _userCatalog3 = UserCatalogDetail::PlayLessUser;
    else
        _userCatalog3 = UserCatalogDetail::Normal;
    // These three are only set here, not put back to another value, so they stay once reached for
    // as long as this object lives.
    if (prefs.GetInt("NumbOpenShop") > 10) _userCatalog4 = UserCatalogDetail::TrendIAP;
    if (prefs.GetInt("NoGemCount") > 10) _userCatalog5 = UserCatalogDetail::NoGem;
    if (prefs.GetInt("NoCoinsCount") > 10) _userCatalog6 = UserCatalogDetail::NoCoins;
    using G = UserGroupTypeDetail;
    // The group rests on VIP level first, then spending, then ad views. For VIP players the bounds
    // differ: exactly 10 is still MuchPaySub1, and 20 already reaches MuchPaySub3.
    if (vip >= 2) {
        userGroupTypeDetail = spend >= 20 ? G::MuchPaySub3 : spend > 10 ? G::MuchPaySub2 : G::MuchPaySub1;
    } else if (spend >= 40) {
        userGroupTypeDetail = G::MuchPaySub3;
    } else if (spend >= 20) {
        userGroupTypeDetail = G::MuchPaySub2;
    } else if (spend >= 10) {
        userGroupTypeDetail = G::MuchPaySub3;
    } else if (spend >= 5) {
        userGroupTypeDetail = G::PaySub3;
    } else if (spend >= 2) {
        userGroupTypeDetail = G::PaySub2;
    } else if (spend > 0) {
        userGroupTypeDetail = G::PaySub1;
    } else if (totalUserAds > 5) {
        userGroupTypeDetail = G::NoPaySub3;
    } else if (totalUserAds >= 1) {
        userGroupTypeDetail = G::NoPaySub2;
    } else {
        userGroupTypeDetail = G::NoPaySub1;
        auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
        // In zone 1 the stored subgroup replaces NoPaySub1. The clamp keeps the cast within 0 to
        // 8, so a stored 12 becomes 8.
        if (zone == 1 && store)
            userGroupTypeDetail = static_cast<G>(std::clamp(store->GetGameStatsDBModel()->userSubGroup, 0, 8));
    }
    engine::Log::Info("UserDetail: group " + std::to_string(static_cast<int>(userGroupTypeDetail)));
}

// Refreshes the segments first, since ad views and spending may have changed. The tests run from
// payers to ad watchers to progress, so a paying player with 40 ad views gets the purchase value.
// Without remote settings the result is 1.
float UserDetailManager::GetLuckySpinValue() {
    GetUserDetail();
    auto* remote = online::RemoteSettingSaveGame::GetInstance();
    if (!remote) return 1;
    if (_userCatalog1 == UserCatalogDetail::VipUser || _userCatalog1 == UserCatalogDetail::IAPUser)
        return remote->LuckySpinPurchaseUser;
    if (_userCatalog2 == UserCatalogDetail::AdsUser) return remote->LuckySpinADSUser;
    if (_userCatalog3 == UserCatalogDetail::HardCodeUSer) return remote->LuckySpinHardCoreUser;
    if (_userCatalog3 == UserCatalogDetail::PlayLessUser) return remote->LuckySpinPlayLessUser;
    return remote->LuckySpinNormalUser;
}

// ---- the button ----------------------------------------------------------------------------

void SaleOffUI::Awake() {
    engine::Ref<SaleOffUI> self(this);
    // The handler goes through a Ref and checks it, as the button may be gone. It uses Find
    // instead of GetInstance, so a grant doesn't create the manager and with it an offer. The
    // built-in grants raise the spending total before this signal, so a first payment can hide the
    // button here.
    grantToken_ = PurchaseGrants::onGranted.Connect([self](int) {
        SaleOffUI* button = self.get();
        auto* manager = shell::GameSession::Current().Find<SaleOffManager>();
        if (button && manager && !manager->ButtonShown()) button->gameObject()->SetActive(false);
    });
}

// Ends the subscription made in Awake, so destroyed buttons leave no handlers behind on the static
// signal.
void SaleOffUI::OnDestroy() { PurchaseGrants::onGranted.Disconnect(grantToken_); }

// Creates the manager if needed, so showing the button can be what makes today's offer.
void SaleOffUI::OnEnable() {
    SaleOffManager* manager = SaleOffManager::GetInstance();
    if (!manager->saleOff || !manager->curSaleOffDBModel) {
        gameObject()->SetActive(false);
        return;
    }
    const InAppModel* pack = ListIAPManager::GetInstance()->GetInAppModelWithPackID(manager->curSaleOffDBModel->packID);
    if (!pack) return;  // the button stays as it was
    if (auto* t = lblSaleOff.get()) {
        char buf[32];
        // %g drops trailing zeros: 50 shows as "50%", 12.5 as "12.5%".
        std::snprintf(buf, sizeof buf, "%g%%", static_cast<double>(pack->salePecent));
        t->text = buf;
    }
}

void SaleOffUI::ShowPopupSale() {
    SaleOffManager* manager = SaleOffManager::GetInstance();
    if (!manager->curSaleOffDBModel) return;
    // A row left without a pack is offered as 300. The change is made on the current model, so
    // buying pack 300 then matches in the grant handler and closes the offer.
    if (manager->curSaleOffDBModel->packID == 0) manager->curSaleOffDBModel->packID = 300;
    if (auto& show = StoreServices::Get().showSaleOffPopup) show(manager->curSaleOffDBModel->packID);
    shell::ApplicationHelper::PostAnalyticsEvent("saleoff_pack_acvite");
}

}  // namespace quorvel::store
