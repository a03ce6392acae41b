/*
 * Draws the black market section and carries out its purchases. BlackMarket::Show takes the saved
 * row and the definition from BlackMarketManager and decides between a new timed list and the
 * stored one; ShowCells then lays the offers out on cells made on demand. Buying from a cell or
 * from the detail popup goes through the one Purchase, whose callback asks the section for a
 * replacement offer. The countdown and the paid redraw both end in LoadListNewBlackMarket. Show
 * builds list_, and until it has, the section's list calls do nothing.
 */
#include "store/BlackMarketUI.h"

#include <cmath>

#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/GameEnums.h"
#include "data/PlayerManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "rewards/GameItemManager.h"
#include "shell/ApplicationHelper.h"
#include "shell/PopupController.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"
#include "store/ItemBonusPackUI.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"
#include "store/StoreTime.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;
using Offer = std::shared_ptr<BlackMarketItemModel>;
using Type = data::BonusItems::BonusItemType;

namespace {

void Show(const Ref<GameObject>& g, bool on) { shell::ApplicationHelper::SetActive(g.get(), on); }
void Set(const Ref<Text>& t, const std::string& text) {
    if (Text* label = t.get()) label->text = text;
}

// %g drops trailing zeros, so 20 gives "-20%" and 12.5 gives "-12.5%"; the doubled percent sign
// prints one.
std::string Percent(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "-%g%%", static_cast<double>(v));
    return buf;
}

const char* RarityName(data::GameItemsType t) {
    switch (t) {
        case data::GameItemsType::Common: return "Common";
        case data::GameItemsType::Rare: return "Rare";
        case data::GameItemsType::Epic: return "Epic";
        case data::GameItemsType::Legendary: return "Legendary";
    }
    // A value outside the four named rarities still gets a name, so callers never receive a null
    // pointer.
    return "Common";
}

// The type is "1" for an offer sold for coins and "2" for one sold for gems, by the same coinsOnly
// flag that decides the currency in Purchase.
shell::AnalyticsService::Parameters Params(const BlackMarketItemModel& offer) {
    return {{"id", std::to_string(offer.itemID)},
            {"type", offer.coinsOnly ? "1" : "2"},
            {" item_rare", RarityName(offer.gameItemRate)}};
}

}  // namespace

// ---- a slot cell ------------------------------------------------------------------------

void ItemBlackMarketUI::SetBlackMarketItem(const Offer& item) {
    // Set ahead of the empty check, so the VIP mark is right on a sold-out cell too; it shows from
    // VIP level 2 up.
    Show(vipSale, kit::Vip() > 1);
    Show(infoObj, true);
    Show(exPandObj, false);
    Show(soldOutObj, false);
    curItem = item;
    // An empty offer is a normal input here: it is how ResetItemAfterBuy reports that nothing came
    // back for the slot.
    if (!item) {
        SetSoldOut();
        return;
    }
    Set(lblNumb, "X" + std::to_string(item->items.numbItems));
    if (Image* icon = imgItem.get()) {
        icon->sprite = ItemBonusPackUI::IconFor(item->items);
        icon->preserveAspect = true;
    }
    Set(lblName, item->items.itemName);
    const std::string shown = shell::VqHelper::FormatGameMoney(BlackMarketManager::ShownPrice(*item, kit::Vip()));
    // Exactly one currency block is on, and only that block's label is written below; the hidden
    // one keeps its old text.
    Show(coinObj, item->coinsOnly);
    Show(gemObj, !item->coinsOnly);
    Set(item->coinsOnly ? lblCoins : lblGems, shown);
    Show(saleObj, item->sale > 0);
    if (item->sale > 0) Set(lblSale, Percent(item->sale));
    // The frame and both colours follow the rarity of the reward itself, not the offer's
    // gameItemRate, which only the analytics use here.
    const int rarity = kit::Rarity(item->items);
    if (Image* b = imgBoder.get()) b->sprite = "ui/" + kit::RarityFrame(rarity);
    if (Image* c = imgCenter.get()) c->color = kit::RarityColor(rarity);
    if (Image* bg = _imgBG.get()) bg->color = kit::RarityColor(rarity);
}

// Clearing curItem is what disables the cell: BuyItem, ShowItemInfo and ResetItemAfterBuy all
// return at once without an offer.
void ItemBlackMarketUI::SetSoldOut() {
    curItem = nullptr;
    Show(infoObj, false);
    Show(exPandObj, false);
    Show(soldOutObj, true);
}

// Turns the cell into the "buy a slot" cell. The row's slotExpand counts the extra slots bought so
// far and doubles as the index of the next price: after two purchases the price is
// listSlotPruchase[2].
void ItemBlackMarketUI::SetAddSlot(const BlackMarketModel& model, const data::BlackMarketDBModel& row) {
    curItem = nullptr;
    Show(infoObj, false);
    Show(soldOutObj, false);
    Show(exPandObj, true);
    // With no price left for that index the labels stay as they were, and the vector is not read
    // out of range.
    if (row.slotExpand < 0 || row.slotExpand >= static_cast<int>(model.listSlotPruchase.size())) return;
    const auto& price = model.listSlotPruchase[static_cast<size_t>(row.slotExpand)];
    Show(gemExpand, price.gem > 0);
    Show(coinExpand, price.gem <= 0);
    Set(lblGemsExpand, shell::VqHelper::FormatGameMoney(price.gem));
    Set(lblCoinsExpand, shell::VqHelper::FormatGameMoney(price.coins));
}

// Asks before it sells the next extra slot. The price is looked up by slotExpand, the same index
// SetAddSlot showed, and CanBuySlot has to agree before the vector is read.
void ItemBlackMarketUI::UnlockSlot() {
    BlackMarket* market = section.get();
    auto* manager = shell::GameSession::Current().Find<BlackMarketManager>();
    if (!market || !manager || !manager->blackmarketDBModel || !market->list() || !market->list()->CanBuySlot()) return;
    const auto& price =
        manager->blackMarketModel.listSlotPruchase[static_cast<size_t>(manager->blackmarketDBModel->slotExpand)];
    const bool gems = price.gem > 0;
    if (gems ? !kit::HasGems(price.gem) : !kit::HasCoins(price.coins)) return;
    const std::string text =
        gems ? kit::Fmt("buy_slot_black_market_gem", {shell::VqHelper::FormatGameMoney(price.gem)})
             : kit::Fmt("buy_slot_black_market_coins", {shell::VqHelper::FormatGameMoney(price.coins)});
    // The answer comes later, when the section may be gone, so the callback holds a Ref and tests
    // it. The price is captured by value and does not depend on the definition staying in place.
    Ref<BlackMarket> ref(market);
    kit::Confirm(text, kit::Tr("buy"), [ref, gems, price] {
        BlackMarket* m = ref.get();
        auto* bm = shell::GameSession::Current().Find<BlackMarketManager>();
        data::PlayerDataModel* p = kit::Profile();
        if (!m || !bm || !p || !bm->blackmarketDBModel) return;
        // Checked again: the money may have gone since the question.
        if (gems ? p->diamond < price.gem : p->money < price.coins) {
            kit::CloseConfirm();
            return;
        }
        if (gems)
            data::PlayerManager::GetInstance()->SpendDiamond(*p, price.gem, data::CurrencyDestination::BlackMarket);
        else
            data::PlayerManager::GetInstance()->SpendMoney(*p, price.coins, data::CurrencyDestination::BlackMarket);
        kit::SaveProfile();
        kit::RefreshCurrency();
        // Raised before UnlockNewSlot, because that call redraws the cells and SetAddSlot reads
        // slotExpand to show the following price.
        bm->blackmarketDBModel->slotExpand += 1;
        m->UnlockNewSlot();
        kit::CloseConfirm();
        kit::Sound(shell::SoundManager::OpenBox);
    });
}

// Static, and given the offer as a shared pointer, so the cell and the detail popup sell in the
// same way and the offer outlives whatever the cell shows meanwhile. Only the cell passes `events`
// as true.
void ItemBlackMarketUI::Purchase(const Offer& offer, bool events, const std::function<void()>& done) {
    if (!offer) return;
    if (events) shell::ApplicationHelper::PostAnalyticsEvent("buy_black_market", Params(*offer));
    // Worked out once and captured below, so the amount named in the question is the amount taken,
    // even if the VIP level changes while the question is open.
    const int price = BlackMarketManager::ChargedPrice(*offer, kit::Vip());
    const bool coins = offer->coinsOnly;
    if (coins ? !kit::HasCoins(price) : !kit::HasGems(price)) {
        if (events) shell::ApplicationHelper::PostAnalyticsEvent("buy_black_market_fail", Params(*offer));
        return;
    }
    const std::string text =
        kit::Fmt(coins ? "buy_item_coins_msg" : "buy_item_gem_msg", {shell::VqHelper::FormatGameMoney(price)});
    kit::Confirm(text, kit::Tr("buy"), [offer, price, coins, events, done] {
        data::PlayerDataModel* p = kit::Profile();
        // The balance is compared anew at the moment of the answer; if it is too low the question
        // closes with nothing taken or granted.
        if (!p || (coins ? p->money < price : p->diamond < price)) {
            kit::CloseConfirm();
            return;
        }
        if (coins)
            data::PlayerManager::GetInstance()->SpendMoney(*p, price, data::CurrencyDestination::BlackMarket);
        else
            data::PlayerManager::GetInstance()->SpendDiamond(*p, price, data::CurrencyDestination::BlackMarket);
        // The granter gets a copy, not the record inside the shared offer, which the list still
        // holds.
        data::BonusItems reward = offer->items;
        if (auto* granter = rewards::GameItemManager::GetInstance()) granter->ClaimBlackMarketItem(reward);
        kit::CloseConfirm();
        // Comes after both the payment and the grant, so one save covers the two.
        kit::SaveProfile();
        kit::RefreshCurrency();
        kit::Sound(shell::SoundManager::OpenBox);
        // The callback may already have put another offer in the cell; the success event still
        // reports the sold one, since the lambda holds its own pointer to it.
        if (done) done();
        if (events) shell::ApplicationHelper::PostAnalyticsEvent("buy_black_market_success", Params(*offer));
    });
}

// The cell may be destroyed while the question is open, so the callback reaches it through a Ref;
// the sale goes through either way and only the cell's refresh is skipped.
void ItemBlackMarketUI::BuyItem() {
    if (!curItem) return;
    Ref<ItemBlackMarketUI> self(this);
    Purchase(curItem, true, [self] {
        if (auto* cell = self.get()) cell->ResetItemAfterBuy();
    });
}

void ItemBlackMarketUI::ResetItemAfterBuy() {
    BlackMarket* market = section.get();
    if (!market || !curItem) return;
    // The section needs the sold offer to find its replacement, so curItem is passed on before
    // SetBlackMarketItem overwrites it. An empty result shows the cell as sold out.
    SetBlackMarketItem(market->ResetItemAfterBuy(curItem));
}

void ItemBlackMarketUI::ShowItemInfo() {
    if (!curItem) return;
    if (DetailBlackMarketItem* detail = popupItemDetail.get()) {
        // The popup object is made active first, then opened, then filled; `this` goes along so
        // that a purchase made there can refresh this cell.
        detail->gameObject()->SetActive(true);
        if (auto* pc = detail->GetComponent<shell::PopupController>()) pc->ShowPopup();
        detail->ShowGameItemDetail(curItem, this);
        return;
    }
    // A cell without its own popup falls back on the shop's shared hook, and nothing happens if
    // that hook is not set.
    if (auto& show = StoreServices::Get().showPopupItemDetail) show(curItem->items);
}

// ---- the detail popup ------------------------------------------------------------------

void DetailBlackMarketItem::ShowGameItemDetail(const Offer& offer, ItemBlackMarketUI* from) {
    // Both fields are stored before the empty check, so an empty offer also replaces the previous
    // one and BuyItem then refuses.
    curItem = offer;
    itemSelect = Ref<ItemBlackMarketUI>(from);
    if (!offer) return;
    const std::string shown = shell::VqHelper::FormatGameMoney(BlackMarketManager::ShownPrice(*offer, kit::Vip()));
    // The popup may show the price in several places, hence lists of objects and labels. They all
    // switch together on coinsOnly, and only the labels of the currency in use are written.
    for (auto& g : coinObj) Show(g, offer->coinsOnly);
    for (auto& g : gemObj) Show(g, !offer->coinsOnly);
    for (auto& t : offer->coinsOnly ? lblCoins : lblGems) Set(t, shown);
    for (auto& g : saleObj) Show(g, offer->items.sale > 0);
    for (auto& t : lblSale) Set(t, Percent(offer->items.sale));
    Set(lblName, offer->items.itemName);
    if (Image* icon = imgItem.get()) {
        icon->sprite = ItemBonusPackUI::IconFor(offer->items);
        icon->preserveAspect = true;
    }
    if (Image* b = imgBoder.get()) b->sprite = "ui/" + kit::RarityFrame(kit::Rarity(offer->items));
    // One panel by the reward's kind.
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    // Stays empty for the kinds without a text and for an item whose definition is not found. It
    // is written to the label regardless, so the description of the offer shown before does not
    // linger.
    std::string about;
    const auto& items = offer->items;
    switch (items.bonusItemTypes) {
        case Type::ItemWeapon:
        case Type::ItemArmor:
        case Type::ItemArtifact:
        case Type::Material:
            if (auto def = dm ? dm->GetItemWithId(items.itemID) : nullptr) about = def->description;
            break;
        case Type::AllyHero:
        case Type::MainHero: about = kit::Tr("store_detail_hero"); break;
        case Type::LootBox: about = kit::Tr("store_detail_lootbox"); break;
        case Type::Recipe: about = kit::Tr("store_detail_recipe"); break;
        default: break;
    }
    Set(lblDescription, about);
}

void DetailBlackMarketItem::BuyItem() {
    if (!curItem) return;
    // The popup closes first, then the cell it was opened from takes the next offer; either may be
    // gone by then, so each is tested on its own.
    Ref<DetailBlackMarketItem> self(this);
    ItemBlackMarketUI::Purchase(curItem, false, [self] {
        DetailBlackMarketItem* d = self.get();
        if (!d) return;
        d->ClosePopup();
        if (ItemBlackMarketUI* cell = d->itemSelect.get()) cell->ResetItemAfterBuy();
    });
}

void DetailBlackMarketItem::ClosePopup() {
    if (auto* pc = GetComponent<shell::PopupController>())
        pc->ClosePopup();
    else
        gameObject()->SetActive(false);
}

// ---- the section -------------------------------------------------------------------------

BlackMarket* BlackMarket::Current() {
    Engine* e = Engine::Current();
    return e ? e->FindObjectOfType<BlackMarket>() : nullptr;
}

// Follows the count of paid redraws in the saved row, so the label has to be set again after each
// change of numbReset. Without a manager or a row it is 0.
int BlackMarket::RedrawPrice() const {
    auto* bm = shell::GameSession::Current().Find<BlackMarketManager>();
    if (!bm || !bm->blackmarketDBModel) return 0;
    return BlackMarketManager::RedrawPrice(bm->blackMarketModel, bm->blackmarketDBModel->numbReset);
}

// Makes cells in order until `index` exists: with three cells, Cell(4) adds numbers 3 and 4. Each
// new cell learns its section here, which its purchase calls depend on. Returns null when no cell
// can be made.
ItemBlackMarketUI* BlackMarket::Cell(size_t index) {
    while (listItemBlackMarketUI.size() <= index) {
        ItemBlackMarketUI* cell = makeCell && listItemUI
                                      ? makeCell(listItemUI.get(), static_cast<int>(listItemBlackMarketUI.size()))
                                      : nullptr;
        if (!cell) return nullptr;
        cell->section = Ref<BlackMarket>(this);
        listItemBlackMarketUI.emplace_back(cell);
    }
    return listItemBlackMarketUI[index].get();
}

// Lays out offers, then the purchase cell, then hides the rest. With four slots, three offers and
// a slot for sale, cells 0 to 2 show offers, cell 3 is sold out, cell 4 sells a slot and any from
// 5 on are switched off.
void BlackMarket::ShowCells() {
    if (!list_) return;
    auto* bm = shell::GameSession::Current().Find<BlackMarketManager>();
    const size_t slots = static_cast<size_t>(list_->SlotCount());
    for (size_t k = 0; k < slots; ++k) {
        ItemBlackMarketUI* cell = Cell(k);
        if (!cell) break;
        cell->gameObject()->SetActive(true);
        if (k < list_->listCurItem.size())
            cell->SetBlackMarketItem(list_->listCurItem[k]);
        else
            cell->SetSoldOut();
    }
    size_t next = slots;
    if (bm && bm->blackmarketDBModel && list_->CanBuySlot()) {
        if (ItemBlackMarketUI* buy = Cell(next)) {
            buy->gameObject()->SetActive(true);
            buy->SetAddSlot(bm->blackMarketModel, *bm->blackmarketDBModel);
        }
        ++next;
    }
    // Cells are kept for reuse, not destroyed, so those left from a longer layout must be hidden.
    for (size_t k = next; k < listItemBlackMarketUI.size(); ++k)
        if (auto* c = listItemBlackMarketUI[k].get()) c->gameObject()->SetActive(false);
}

void BlackMarket::LoadListNewBlackMarket() {
    if (!list_) return;
    list_->LoadListNewBlackMarket();
    ShowCells();
}

void BlackMarket::LoadListSaveBlackMarket() {
    if (!list_) return;
    // Show has already set the time left; when the stored list is not taken, the countdown starts
    // from a full resetTime instead.
    if (!list_->LoadListSaveBlackMarket()) _timeCounterReset = blackMarketModel ? blackMarketModel->resetTime : 0;
    ShowCells();
}

Offer BlackMarket::ResetItemAfterBuy(const Offer& oldItem) {
    if (!list_) return nullptr;
    return list_->ResetItemAfterBuy(oldItem);
}

// The caller must have paid and raised slotExpand first, since the redraw takes the next slot's
// price from it.
void BlackMarket::UnlockNewSlot() {
    if (!list_) return;
    list_->UnlockNewSlot();
    ShowCells();
}

// Starts a new window: a full countdown, the start time in the row and numbReset back to 0, so the
// paid redraw returns to its first price. The row is set before the list is drawn.
void BlackMarket::NewTimedList() {
    _timeCounterReset = blackMarketModel ? static_cast<float>(blackMarketModel->resetTime) : 0;
    if (_blackmarketDBModel) {
        _blackmarketDBModel->openTime = StoreTime::NowText();
        _blackmarketDBModel->numbReset = 0;
    }
    LoadListNewBlackMarket();
}

// The section is filled once it has its cells (the first frame), then each time it shows.
void BlackMarket::Start() {
    started_ = true;
    Show();
}

void BlackMarket::OnEnable() {
    if (started_) Show();
}

void BlackMarket::Show() {
    Set(lblTitle, kit::Tr("black_market"));
    Set(lblReset, kit::Tr("reset"));
    BlackMarketManager* bm = nullptr;
    // Getting the manager can throw; the section then shows its two captions and stops, with no
    // list and no countdown.
    try {
        bm = BlackMarketManager::GetInstance();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Black market: ") + e.what());
        return;
    }
    // These are plain pointers into the manager, so the manager has to outlive their use. The list
    // is built once and kept, which lets later calls redraw the offers without loading them.
    _blackmarketDBModel = bm->blackmarketDBModel.get();
    blackMarketModel = &bm->blackMarketModel;
    if (!list_) list_ = std::make_unique<BlackMarketList>(*bm);
    try {
        const std::string open = _blackmarketDBModel->openTime.value_or("");
        if (open.empty()) {
            NewTimedList();
        } else {
            const auto since = StoreTime::SecondsSince(open);
            // With a resetTime of 3600 and a start 600 seconds ago, 3000 seconds are left. A start
            // that cannot be read counts as 0 left and so leads to a new list.
            const float left = since ? static_cast<float>(blackMarketModel->resetTime - *since) : 0;
            if (left <= 0) {
                NewTimedList();
            } else if (!isLoadListItem) {
                // The stored list is read once; after that, showing the section again only redraws
                // the list in memory. Set before the load, so a load that throws is not tried
                // again.
                isLoadListItem = true;
                _timeCounterReset = left;
                LoadListSaveBlackMarket();
            } else {
                _timeCounterReset = left;
                ShowCells();
            }
        }
    } catch (const std::exception& e) {
        // A failure here does not end Show: the countdown and the redraw price are still set up
        // below.
        engine::Log::Error(std::string("Black market: the list could not be shown: ") + e.what());
    }
    RestartCountdown();
    Set(lblResetCost, shell::VqHelper::FormatGameMoney(RedrawPrice()));
}

// The counter stands still while hidden, but no time is lost: the next Show works it out again
// from openTime.
void BlackMarket::OnDisable() { StopCoroutine(_counterTimer); }

void BlackMarket::RestartCountdown() {
    // The old routine must stop first, or two would take seconds off the same counter.
    StopCoroutine(_counterTimer);
    if (gameObject()->activeInHierarchy()) _counterTimer = StartCoroutine(CounterTimerReset());
}

Routine BlackMarket::CounterTimerReset() {
    for (;;) {
        while (_timeCounterReset > 0) {
            co_await WaitSeconds(1);
            _timeCounterReset -= 1;
            // The counter can hold a fraction, so the last step may go below 0, such as 0.4 to
            // -0.6; the clamp shows that as 0.
            Set(lblResetTime, "Reset in " + data::GameDataManager::ForMatTimeCounter(
                                                static_cast<int>(std::max(0.0f, _timeCounterReset))));
        }
        // Refills the counter as well, so the outer loop goes straight on with the next window in
        // the same routine.
        NewTimedList();
        Set(lblResetCost, shell::VqHelper::FormatGameMoney(RedrawPrice()));
        // Without this exit a resetTime of 0 would make the outer loop draw lists endlessly, as
        // the wait sits in the inner loop.
        if (_timeCounterReset <= 0) co_return;  // a definition without a redraw time
    }
}

void BlackMarket::ResetBlackMarketAction() {
    // Read before numbReset goes up, so the player pays the price on the label and the next redraw
    // gets the new one.
    const int price = RedrawPrice();
    if (!kit::HasGems(price)) return;
    data::PlayerDataModel* p = kit::Profile();
    if (!p || !_blackmarketDBModel) return;
    data::PlayerManager::GetInstance()->SpendDiamond(*p, price, data::CurrencyDestination::BlackMarket);
    kit::SaveProfile();
    kit::RefreshCurrency();
    // Only the count changes; openTime and the countdown are left alone, so a paid redraw does not
    // put off the next timed one.
    _blackmarketDBModel->numbReset += 1;
    LoadListNewBlackMarket();
    Set(lblResetCost, shell::VqHelper::FormatGameMoney(RedrawPrice()));
    kit::Sound(shell::SoundManager::LevelUpItem);
}

}  // namespace quorvel::store
