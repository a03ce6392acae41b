/*
 * Keeps a timed set of special offers on sale: draws it at random, shows it in cells, sells from
 * it and replaces it when its time is up. The manager holds the offer list and one saved row with
 * the set's ids and creation time; the panel borrows both each time it shows. From the row's age
 * the panel decides between restoring the stored set and drawing a new one, then a countdown takes
 * over. Each cell draws one offer and handles its purchase through a confirm dialog, checking the
 * balance before the dialog and again inside it.
 */
#include "store/SpecialOfferManager.h"

#include <cmath>

#include "data/CurrencyDestination.h"
#include "data/FileUtils.h"
#include "data/GameDataManager.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "rewards/GameItemManager.h"
#include "shell/ApplicationHelper.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"
#include "store/BlackMarketManager.h"
#include "store/ItemBonusPackUI.h"
#include "store/LootBoxManager.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"
#include "store/StoreTime.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;
using Offer = std::shared_ptr<SpecialOfferModel>;
using Type = data::BonusItems::BonusItemType;

namespace {

void Show(const Ref<GameObject>& g, bool on) { shell::ApplicationHelper::SetActive(g.get(), on); }
void Set(const Ref<Text>& t, const std::string& text) {
    if (Text* label = t.get()) label->text = text;
}

// %g drops trailing zeros, so a sale of 20 reads "20" and one of 12.5 reads "12.5".
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

// ---- the manager -------------------------------------------------------------------------

SpecialOfferManager* SpecialOfferManager::GetInstance() {
    if (auto* found = shell::GameSession::Current().Find<SpecialOfferManager>()) return found;
    auto manager = std::make_shared<SpecialOfferManager>();
    shell::GameSession::Current().Set(manager);
    // The manager is in the session before it is loaded. If loading throws, it is taken out again,
    // so the next call makes a new attempt instead of finding a manager without offers.
    try {
        manager->Init();
    } catch (...) {
        shell::GameSession::Current().Set<SpecialOfferManager>(nullptr);
        throw;
    }
    return manager.get();
}

// Takes a ready offer list in place of the JSON resource; the saved row is still read from the
// player's data.
SpecialOfferManager* SpecialOfferManager::Install(ListSpecialOfferModel model) {
    auto manager = std::make_shared<SpecialOfferManager>();
    manager->listSpecialOfferModel = std::move(model);
    shell::GameSession::Current().Set(manager);
    manager->LoadRow();
    return manager.get();
}

void SpecialOfferManager::Init() {
    listSpecialOfferModel = data::FileUtils::LoadJsonFile<ListSpecialOfferModel>(kResource);
    LoadRow();
}

// Leaves specialOfferDBModel set in every case, which the panel relies on when it reads the row
// unchecked. Without a data service or a stored row it is a new row with id 1 and no creation
// time, which the panel takes as a call for a new set.
void SpecialOfferManager::LoadRow() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    ds = store ? store->ds : nullptr;
    if (ds)
        if (auto row = ds->First<data::SpecialOfferDBModel>())
            specialOfferDBModel = std::make_shared<data::SpecialOfferDBModel>(std::move(*row));
    if (!specialOfferDBModel) {
        specialOfferDBModel = std::make_shared<data::SpecialOfferDBModel>();
        specialOfferDBModel->id = 1;
    }
}

int SpecialOfferManager::SaveSpecialDBModel(const data::SpecialOfferDBModel& row) {
    // Without a data service the row lives in memory only, and the set is not kept.
    if (!ds) return 0;
    int matches = 0;
    for (const auto& stored : ds->GetAll<data::SpecialOfferDBModel>())
        if (stored.id == row.id) ++matches;
    data::SpecialOfferDBModel copy = row;
    // Exactly one stored row with this id leads to an update; any other count leads to an insert.
    if (matches == 1)
        ds->Update(copy);
    else
        ds->Insert(copy);
    return 0;
}

// nearbyint follows the current rounding mode, by default halves to the even number: 2.5 gives 2
// and 3.5 gives 4.
int SpecialOfferManager::Rounded(double v) { return static_cast<int>(std::nearbyint(v)); }

// Gives the price of the whole offer before and after its sale, in both currencies. A loot box or
// black-market offer that can't be found yields the Prices as constructed.
SpecialOfferManager::Prices SpecialOfferManager::PricesOf(const SpecialOfferModel& offer) {
    Prices p;
    const auto& items = offer.items;
    const double keep = 1.0 - static_cast<double>(items.sale) / 100.0;
    if (items.bonusItemTypes == Type::LootBox) {
        auto* boxes = LootBoxManager::GetInstance();
        auto box = boxes ? boxes->GetTreaSureModelWithID(items.itemID) : nullptr;
        if (!box) return p;
        // Per box after the sale (rounded), times the count.
        p.gem = box->x1Gem * items.numbItems;
        p.coin = box->x1Coin * items.numbItems;
        // Rounding per box changes the total: three boxes at 5 gems with 50 percent off cost 2 * 3
        // = 6, while rounding the sum of 7.5 would give 8. BuyLootBox must round the same way for
        // label and charge to agree.
        p.gemSale = Rounded(box->x1Gem * keep) * items.numbItems;
        p.coinSale = Rounded(box->x1Coin * keep) * items.numbItems;
        return p;
    }
    if (items.bonusItemTypes == Type::BlackMarketItem) {
        auto* bm = shell::GameSession::Current().Find<BlackMarketManager>();
        auto named = bm ? bm->GetBlackMarketItemWithID(items.itemID) : nullptr;
        if (!named) return p;
        // In the black-market model gemSale is an amount taken off, not a price. The offer's own
        // sale then comes on top: two items at 100 less 20 make 160, and 25 percent off that
        // leaves 120.
        p.gem = items.numbItems * (named->gem - named->gemSale);
        p.coin = items.numbItems * (named->coins - named->coinSale);
    } else {
        // These prices already cover the whole offer, so numbItems is not multiplied in.
        p.gem = items.gemBuy;
        p.coin = items.coinBuy;
    }
    p.gemSale = Rounded(p.gem * keep);
    p.coinSale = Rounded(p.coin * keep);
    return p;
}

// ---- a cell ------------------------------------------------------------------------------

void SpecialOfferItemUI::SetSpecialOfferData(const Offer& item) {
    // An offer already in the cell is not drawn again. Callers that need a redraw, such as a new
    // set that drew the same offer, clear curItem first.
    if (!item || item == curItem) return;
    curItem = item;
    // The cell may have been hidden by an earlier set or an owned ally, so it is switched on
    // before the ally check below can hide it again.
    gameObject()->SetActive(true);
    Show(boughtObj, false);
    const auto& items = item->items;
    Set(lblNumb, "X" + std::to_string(items.numbItems));
    if (Image* icon = imgItem.get()) {
        icon->sprite = ItemBonusPackUI::IconFor(items);
        icon->preserveAspect = true;
    }
    Set(lblName, items.itemName);
    Show(saleObj, items.sale > 0);
    Set(lblSale, Number(items.sale) + "%");
    const double keep = 1.0 - static_cast<double>(items.sale) / 100.0;
    // An offer is sold in one currency, and gems win when both prices are set. Loot boxes and
    // black-market items get their labels written again below, since their prices come from other
    // models.
    Show(gemObj, items.gemBuy > 0);
    Show(coinObj, items.gemBuy <= 0);
    Set(lblGems, shell::VqHelper::FormatGameMoney(items.gemBuy));
    Set(lblSafeGems, shell::VqHelper::FormatGameMoney(std::floor(items.gemBuy * keep)));
    Set(lblCoins, shell::VqHelper::FormatGameMoney(items.coinBuy));
    Set(lblSaleCoins, shell::VqHelper::FormatGameMoney(std::floor(items.coinBuy * keep)));
    int rarity = 0;
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    switch (items.bonusItemTypes) {
        case Type::AllyHero: {
            rarity = kit::Rarity(items);
            // An ally the player has already is not offered.
            if (store)
                for (const auto& [index, ally] : store->listAlliesHeroes)
                    if (ally && ally->charID == items.itemID) {
                        // The offer still counts as part of the stored set; just its cell is
                        // hidden, so fewer cells can show than the set has ids.
                        gameObject()->SetActive(false);
                        return;
                    }
            break;
        }
        case Type::LootBox: {
            auto box = LootBoxManager::GetInstance()->GetTreaSureModelWithID(items.itemID);
            if (box) {
                if (Image* icon = imgItem.get()) icon->sprite = kit::ChestSprite(*box, false);
                // Treasure types 2 and 3 share rarity 2, and the clamp keeps a type outside 0 to 4
                // within the table.
                static const int kRarity[] = {0, 1, 2, 2, 3};
                rarity = kRarity[std::clamp(static_cast<int>(box->treasureType), 0, 4)];
            }
            // Loot boxes share the price labels of the next case; the type test inside it keeps
            // them out of the black-market lookup.
            [[fallthrough]];
        }
        case Type::BlackMarketItem: {
            const auto prices = SpecialOfferManager::PricesOf(*item);
            Show(gemObj, prices.gem > 0);
            Show(coinObj, prices.gem <= 0);
            Set(lblGems, shell::VqHelper::FormatGameMoney(prices.gem));
            Set(lblSafeGems, shell::VqHelper::FormatGameMoney(prices.gemSale));
            Set(lblCoins, shell::VqHelper::FormatGameMoney(prices.coin));
            Set(lblSaleCoins, shell::VqHelper::FormatGameMoney(prices.coinSale));
            if (items.bonusItemTypes == Type::BlackMarketItem) {
                auto* bm = shell::GameSession::Current().Find<BlackMarketManager>();
                if (auto named = bm ? bm->GetBlackMarketItemWithID(items.itemID) : nullptr) {
                    if (Image* icon = imgItem.get()) icon->sprite = ItemBonusPackUI::IconFor(named->items);
                } else {
                    engine::Log::Error("get sprite error: " + std::to_string(items.itemID) + "  :  BlackMarketItem");
                }
                if (auto def = dm ? dm->GetItemWithId(items.itemID) : nullptr)
                    rarity = static_cast<int>(def->gameItemType);
            }
            break;
        }
        default: rarity = kit::Rarity(items); break;
    }
    if (Image* b = imgBoder.get()) b->sprite = "ui/" + kit::RarityFrame(rarity);
    if (Image* c = imgCenter.get()) c->color = kit::RarityColor(rarity);
}

void SpecialOfferItemUI::ShowItemInfo() {
    if (!curItem) return;
    if (auto& show = StoreServices::Get().showPopupItemDetail) show(curItem->items);
}

// Routes the offer by type. Loot boxes have their own path because they round per box and are
// opened rather than granted as an item.
void SpecialOfferItemUI::BuyItem() {
    if (!curItem) return;
    const auto& items = curItem->items;
    switch (items.bonusItemTypes) {
        case Type::LootBox: BuyLootBox(); return;
        case Type::BlackMarketItem: {
            auto* bm = shell::GameSession::Current().Find<BlackMarketManager>();
            auto named = bm ? bm->GetBlackMarketItemWithID(items.itemID) : nullptr;
            if (!named) return;
            // The copy gets the black-market price but keeps the offer's sale, which the overload
            // then takes off once. The shared offer itself must stay unchanged.
            data::BonusItems copy = items;
            copy.gemBuy = items.numbItems * (named->gem - named->gemSale);
            copy.coinBuy = items.numbItems * (named->coins - named->coinSale);
            BuyItem(copy);
            return;
        }
        case Type::ItemWeapon:
        case Type::ItemArmor:
        case Type::ItemArtifact:
        case Type::Material:
        case Type::AllyHero:
        case Type::MainHero:
        case Type::Recipe: BuyItem(items); return;
        default: return;  // not for sale
    }
}

void SpecialOfferItemUI::BuyLootBox() {
    const auto& items = curItem->items;
    auto box = LootBoxManager::GetInstance()->GetTreaSureModelWithID(items.itemID);
    if (!box) return;
    const double keep = 1.0 - static_cast<double>(items.sale) / 100.0;
    const int gems = SpecialOfferManager::Rounded(box->x1Gem * keep) * items.numbItems;
    const int coins = SpecialOfferManager::Rounded(box->x1Coin * keep) * items.numbItems;
    // The choice is made on the price after the sale, and the dialog text, both balance checks and
    // the payment all follow it.
    const bool byGems = gems > 0;
    if (byGems ? !kit::HasGems(gems) : !kit::HasCoins(coins)) return;
    const std::string text = "Do you want open  " + box->name + " with price " + std::to_string(byGems ? gems : coins) +
                             (byGems ? " gem?" : " coins?");
    const int count = items.numbItems;
    // The dialog captures the box and the prices by value and nothing of the cell, so a confirmed
    // purchase doesn't depend on the cell still being there.
    kit::Confirm(text, "Open", [box, gems, coins, byGems, count] {
        kit::CloseConfirm();
        data::PlayerDataModel* p = kit::Profile();
        // The balance can change while the dialog is open, so it is checked again just before the
        // payment.
        if (!p || (byGems ? p->diamond < gems : p->money < coins)) return;
        if (byGems)
            data::PlayerManager::GetInstance()->SpendDiamond(*p, gems, data::CurrencyDestination::Shop);
        else
            data::PlayerManager::GetInstance()->SpendMoney(*p, coins, data::CurrencyDestination::Shop);
        // The payment is saved before the boxes open.
        kit::SaveProfile();
        if (!byGems) kit::RefreshCurrency();
        if (auto& open = StoreServices::Get().openLootBox) open(*box, count);
    });
}

// Charges for one offer and grants it. The item comes with its full price in gemBuy or coinBuy and
// its sale not yet taken off; a gemBuy of 0 or less means coins.
void SpecialOfferItemUI::BuyItem(const data::BonusItems& item) {
    const bool byCoins = item.gemBuy <= 0;
    const double keep = 1.0 - static_cast<double>(item.sale) / 100.0;
    const int price = SpecialOfferManager::Rounded((byCoins ? item.coinBuy : item.gemBuy) * keep);
    if (byCoins ? !kit::HasCoins(price) : !kit::HasGems(price)) return;
    Ref<SpecialOfferItemUI> self(this);
    const std::string text = "Buy items with price " + std::to_string(price) + (byCoins ? " coins?" : " gem?");
    // The item is captured by value because the black-market path passes a local copy that is gone
    // by the time the player confirms. The cell is held by a Ref and checked, as it may be gone
    // too.
    kit::Confirm(text, "Buy", [self, item, price, byCoins] {
        data::PlayerDataModel* p = kit::Profile();
        if (!p || (byCoins ? p->money < price : p->diamond < price)) {
            kit::CloseConfirm();
            return;
        }
        data::BonusItems reward = item;
        auto* granter = rewards::GameItemManager::GetInstance();
        if (byCoins) data::PlayerManager::GetInstance()->SpendMoney(*p, price, data::CurrencyDestination::Shop);
        if (granter) {
            if (reward.bonusItemTypes == Type::BlackMarketItem) {
                // The named black-market offer's reward, as many times as the offer says.
                auto* bm = shell::GameSession::Current().Find<BlackMarketManager>();
                if (auto named = bm ? bm->GetBlackMarketItemWithID(reward.itemID) : nullptr) {
                    data::BonusItems inner = named->items;
                    // A count of 0 on either side is taken as 1: 2 items in a bundle bought 3
                    // times give 6, and 0 bought 3 times give 3.
                    inner.numbItems = std::max(1, inner.numbItems) * std::max(1, reward.numbItems);
                    granter->ClaimBlackMarketItem(inner);
                }
            } else {
                granter->ClaimBonusItem(reward, true);
            }
        }
        kit::CloseConfirm();
        if (!byCoins) data::PlayerManager::GetInstance()->SpendDiamond(*p, price, data::CurrencyDestination::Shop);
        engine::Log::Info("Special offer: " + item.itemName + " bought for " + std::to_string(price) +
                          (byCoins ? " coins" : " gems"));
        // The save follows both the grant and the payment, whichever came first, so the two are
        // stored together.
        kit::SaveProfile();
        kit::RefreshCurrency();
        if (SpecialOfferItemUI* cell = self.get()) {
            // The cell of a bought ally or main hero is hidden at once; cells of other types stay
            // in view.
            if (item.bonusItemTypes == Type::AllyHero || item.bonusItemTypes == Type::MainHero)
                cell->gameObject()->SetActive(false);
            else
                shell::ApplicationHelper::SetActive(cell->boughtObj.get(), false);
        }
        kit::Sound(shell::SoundManager::OpenBox);
    });
}

// ---- the panel -----------------------------------------------------------------------------

SpecialOfferItemUI* SpecialOfferController::Cell(size_t index) {
    while (listSpecialOfflerUI.size() <= index) {
        SpecialOfferItemUI* cell =
            makeCell && cellParent ? makeCell(cellParent.get(), static_cast<int>(listSpecialOfflerUI.size())) : nullptr;
        if (!cell) return nullptr;
        listSpecialOfflerUI.emplace_back(cell);
    }
    return listSpecialOfflerUI[index].get();
}

// Searches the offers not yet placed in the set, not the full list, so an id taken by an earlier
// cell is no longer found.
Offer SpecialOfferController::GetSpecialOfferItemWithID(int itemID) const {
    for (const Offer& o : listItemsRemain)
        if (o && o->id == itemID) return o;
    return nullptr;
}

// Draws without repeats by moving each pick out of listItemsRemain: three picks from five offers
// leave two there. The ids are joined as in "4#9#2" and put in the row, but saving is left to
// NewSet.
void SpecialOfferController::loadListNewSepcialOfferItem() {
    if (!_listSpecialOfferModel || !_specialOfferDBModel) return;
    listItemsRemain = _listSpecialOfferModel->listSpecialModel;
    std::string ids;
    const size_t n =
        std::min(listItemsRemain.size(), static_cast<size_t>(std::max(0, _listSpecialOfferModel->numbItem)));
    for (size_t k = 0; k < n; ++k) {
        // The pick is used as an index, so it must stay below the list's size, which shrinks with
        // each round.
        const int pick = engine::Random::Shared().Range(0, static_cast<int>(listItemsRemain.size()));
        Offer offer = listItemsRemain[static_cast<size_t>(pick)];
        listItemsRemain.erase(listItemsRemain.begin() + pick);
        ids += (ids.empty() ? "" : "#") + std::to_string(offer->id);
        if (SpecialOfferItemUI* cell = Cell(k)) {
            cell->curItem = nullptr;
            cell->SetSpecialOfferData(offer);
        }
    }
    _specialOfferDBModel->listItem = ids;
    // Cells left from a larger set are hidden, not destroyed, and can be filled again later.
    for (size_t k = n; k < listSpecialOfflerUI.size(); ++k)
        if (auto* c = listSpecialOfflerUI[k].get()) c->gameObject()->SetActive(false);
}

// Rebuilds the stored set from the row's ids. It returns false when the set had to be replaced by
// a new one, and true otherwise, also when the row names no offers and the cells are all hidden.
bool SpecialOfferController::loadListSaveSepcialOfferItem() {
    if (!_listSpecialOfferModel || !_specialOfferDBModel) return true;
    listItemsRemain = _listSpecialOfferModel->listSpecialModel;
    const std::string text = _specialOfferDBModel->listItem.value_or("");
    std::vector<Offer> shown;
    size_t start = 0;
    while (start < text.size()) {
        // For "12#7" the parts run from 0 to 2 and from 3 to 4; start then becomes 5 and the loop
        // ends. Empty parts, as in "12##7", are skipped.
        const size_t end = std::min(text.find('#', start), text.size());
        const std::string part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        Offer offer;
        // stoi throws on text without a leading number and on one too large for int; both count as
        // an offer that can't be found.
        try {
            offer = GetSpecialOfferItemWithID(std::stoi(part));
        } catch (const std::exception&) {
            offer = nullptr;
        }
        if (!offer) {
            // The stored set names an offer that is gone: a new set.
            NewSet();
            return false;
        }
        // Taking the offer out means an id stored twice is not found the second time, which brings
        // a new set unless another offer has the same id.
        listItemsRemain.erase(std::remove(listItemsRemain.begin(), listItemsRemain.end(), offer),
                              listItemsRemain.end());
        shown.push_back(offer);
    }
    // Cells are filled only after every id has been resolved, so a bad id never leaves half of an
    // old set on screen.
    for (size_t k = 0; k < shown.size(); ++k)
        if (SpecialOfferItemUI* cell = Cell(k)) {
            cell->curItem = nullptr;
            cell->SetSpecialOfferData(shown[k]);
        }
    // The configured count may be lower than when the set was stored: with six ids and a numbItem
    // of 4, the last two cells are filled and then hidden.
    const size_t keep = std::min(shown.size(), static_cast<size_t>(std::max(0, _listSpecialOfferModel->numbItem)));
    for (size_t k = keep; k < listSpecialOfflerUI.size(); ++k)
        if (auto* c = listSpecialOfflerUI[k].get()) c->gameObject()->SetActive(false);
    return true;
}

// Needs the model and row pointers that Show sets. The time and the drawn ids go into the row
// before the single save, so a stored set always comes with its own start.
void SpecialOfferController::NewSet() {
    _timeCounterReset = static_cast<float>(_listSpecialOfferModel->timeReset);
    _specialOfferDBModel->timeCreate = StoreTime::NowText();
    loadListNewSepcialOfferItem();
    SpecialOfferManager::GetInstance()->SaveSpecialDBModel(*_specialOfferDBModel);
}

// The section is filled once it has its cells (the first frame), then each time it shows.
void SpecialOfferController::Start() {
    started_ = true;
    Show();
}

void SpecialOfferController::OnEnable() {
    if (started_) Show();
}

// Takes the pointers from the manager again on each show, since the session can be given another
// manager in between. If the offers can't be loaded, the error is logged and the panel is left as
// it was.
void SpecialOfferController::Show() {
    SpecialOfferManager* manager = nullptr;
    try {
        manager = SpecialOfferManager::GetInstance();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Special offers: ") + e.what());
        return;
    }
    _listSpecialOfferModel = &manager->listSpecialOfferModel;
    _specialOfferDBModel = manager->specialOfferDBModel.get();
    const std::string created = _specialOfferDBModel->timeCreate.value_or("");
    if (created.empty()) {
        NewSet();
    } else {
        const auto since = StoreTime::SecondsSince(created);
        // A creation time that can't be read counts as expired. With a timeReset of 3600 and 3000
        // seconds gone, 600 are left and the stored set stays.
        const float left = since ? static_cast<float>(_listSpecialOfferModel->timeReset - *since) : 0;
        if (left <= 0) {
            NewSet();
        } else {
            // Set before the stored set is loaded: if loading has to draw a new set, NewSet writes
            // the full time, and that must not be overwritten by the old remainder.
            _timeCounterReset = left;
            // The stored set is loaded once per panel; later shows within its time keep the cells
            // and just correct the counter.
            if (!isLoadListItem) {
                isLoadListItem = true;
                loadListSaveSepcialOfferItem();
            }
        }
    }
    // Each show starts a countdown, so the one before is stopped first; two at once would take off
    // two seconds per second.
    StopCoroutine(_counterTimer);
    _counterTimer = StartCoroutine(CounterTimerReset());
}

Routine SpecialOfferController::CounterTimerReset() {
    co_await WaitSeconds(1);
    for (;;) {
        while (_timeCounterReset > 0) {
            co_await WaitSeconds(1);
            _timeCounterReset -= 1;
            Set(lblResetTime,
                "End in " + shell::VqHelper::ForMatTimeCounter(static_cast<int>(std::max(0.0f, _timeCounterReset))) +
                    "s");
        }
        // With no reset time NewSet would leave the counter at 0, and this loop would draw and
        // save sets without ever reaching a wait.
        if (!_listSpecialOfferModel || _listSpecialOfferModel->timeReset <= 0) co_return;
        NewSet();
    }
}

}  // namespace quorvel::store
