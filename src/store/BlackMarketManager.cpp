/*
 * Loads the offer definition and the one saved row, works out prices, and draws the list of offers
 * on show. The manager holds the definition and the row; BlackMarketList reaches both through its
 * reference and moves offers from `listItemsRemain` to `listCurItem`, which keeps an offer from
 * showing twice. The lists share their offer objects with the definition, so the `coinsOnly` mark
 * set by a draw is what the price functions later read. New draws and replacements end in
 * SaveList, whose text LoadListSaveBlackMarket turns back into a list.
 */
#include "store/BlackMarketManager.h"

#include <algorithm>
#include <cmath>

#include "data/FileUtils.h"
#include "data/PlayerManager.h"
#include "engine/Random.h"
#include "store/StoreTime.h"

namespace quorvel::store {

using Offer = std::shared_ptr<BlackMarketItemModel>;

namespace {

// "12#7_1#30" -> "12", "7_1", "30" (empty parts dropped).
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        // After the last "#", find returns npos and min brings it down to the text's size. For
        // "12#7" the parts end at 2 and 4, then `start` becomes 5 and the loop stops.
        const size_t end = std::min(text.find('#', start), text.size());
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

// ---- the manager -----------------------------------------------------------------

BlackMarketManager* BlackMarketManager::GetInstance() {
    if (auto* found = shell::GameSession::Current().Find<BlackMarketManager>()) return found;
    auto manager = std::make_shared<BlackMarketManager>();
    // Published before Init, so a lookup made while it loads finds this manager instead of
    // starting another.
    shell::GameSession::Current().Set(manager);
    try {
        manager->Init();
    } catch (...) {
        // Taken out again on failure, so the next GetInstance call tries the load afresh instead
        // of returning a half-filled manager.
        shell::GameSession::Current().Set<BlackMarketManager>(nullptr);
        throw;
    }
    return manager.get();
}

BlackMarketManager* BlackMarketManager::Install(BlackMarketModel model) {
    auto manager = std::make_shared<BlackMarketManager>();
    manager->blackMarketModel = std::move(model);
    shell::GameSession::Current().Set(manager);
    manager->LoadRow();
    return manager.get();
}

void BlackMarketManager::Init() {
    blackMarketModel = data::FileUtils::LoadJsonFile<BlackMarketModel>(kResource);
    LoadRow();
}

void BlackMarketManager::LoadRow() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    // Without a PlayerManager `ds` stays null: the row then lives in memory only and
    // SaveBlackMarketDBModel does nothing.
    ds = store ? store->ds : nullptr;
    if (ds)
        if (auto row = ds->First<data::BlackMarketDBModel>())
            blackmarketDBModel = std::make_shared<data::BlackMarketDBModel>(std::move(*row));
    if (!blackmarketDBModel) {
        // No stored row (a save without the default rows): one in memory,
        // written with its first change.
        blackmarketDBModel = std::make_shared<data::BlackMarketDBModel>();
        blackmarketDBModel->id = 1;
    }
}

void BlackMarketManager::SaveBlackMarketDBModel(const data::BlackMarketDBModel& row) {
    if (!ds) return;
    int matches = 0;
    for (const auto& stored : ds->GetAll<data::BlackMarketDBModel>())
        if (stored.id == row.id) ++matches;
    data::BlackMarketDBModel copy = row;
    if (matches == 1)
        ds->Update(copy);
    else
        ds->Insert(copy);
}

Offer BlackMarketManager::GetBlackMarketItemWithID(int id) const {
    for (const Offer& o : blackMarketModel.listItems)
        if (o && o->itemID == id) return o;
    return nullptr;
}

Offer BlackMarketManager::GetBlackMarketItemWithItem(const data::ItemModel& item) const {
    for (const Offer& o : blackMarketModel.listItems)
        if (o && o->items.itemID == item.itemID) return o;
    return nullptr;
}

Offer BlackMarketManager::GetBlackMarketRecipe(int recipeID) const {
    // Tests the reward's kind as well as its number, so it can return a different offer from
    // GetBlackMarketItemWithItem for the same number.
    for (const Offer& o : blackMarketModel.listItems)
        if (o && o->items.itemID == recipeID && o->items.bonusItemTypes == data::BonusItems::BonusItemType::Recipe)
            return o;
    return nullptr;
}

void BlackMarketManager::ResetData() {
    // Only the row is changed here. A BlackMarketList already in use keeps its offers until it
    // loads or draws again.
    if (!blackmarketDBModel) return;
    blackmarketDBModel->numbReset = 0;
    blackmarketDBModel->numbOpen = 0;
    blackmarketDBModel->slotExpand = 0;
    blackmarketDBModel->listItemID = std::string();
    blackmarketDBModel->openTime = std::string();
    SaveBlackMarketDBModel(*blackmarketDBModel);
}

// The VIP share is taken from the full price, not from the price after the sale. With 99 gems, a
// sale of 10 and VIP 2, the share is 19.8, cut to 19, so 70 is charged while ShownPrice gives
// 69.2.
int BlackMarketManager::ChargedPrice(const BlackMarketItemModel& offer, int vipLevel) {
    const double v = vipLevel >= 2 ? 0.2 : 0.0;
    if (offer.coinsOnly) return offer.coins - (offer.coinSale + static_cast<int>(std::floor(v * offer.coins)));
    return offer.gem - (offer.gemSale + static_cast<int>(std::floor(v * offer.gem)));
}

double BlackMarketManager::ShownPrice(const BlackMarketItemModel& offer, int vipLevel) {
    const double v = vipLevel >= 2 ? 0.2 : 0.0;
    const double price = offer.coinsOnly ? offer.coins : offer.gem;
    const double sale = offer.coinsOnly ? offer.coinSale : offer.gemSale;
    return price - sale - v * price;
}

// With resetCost 10 and nextResetCost 2, the first redraw (numbReset 0) costs 10 and the fourth
// (numbReset 3) costs 80.
int BlackMarketManager::RedrawPrice(const BlackMarketModel& model, int numbReset) {
    return static_cast<int>(std::floor(static_cast<double>(model.resetCost) *
                                       std::pow(static_cast<double>(model.nextResetCost), numbReset)));
}

// ---- the list on show ---------------------------------------------------------------

int BlackMarketList::SlotCount() const {
    const auto& model = manager_.blackMarketModel;
    const int bought = manager_.blackmarketDBModel ? manager_.blackmarketDBModel->slotExpand : 0;
    // Never more slots than offers, and never below 0: a default of 6 with 2 bought gives 8 slots
    // over 12 offers, but 5 over 5 offers.
    return std::max(0, std::min(static_cast<int>(model.listItems.size()), model.defaultSlot + bought));
}

bool BlackMarketList::CanBuySlot() const {
    const int bought = manager_.blackmarketDBModel ? manager_.blackmarketDBModel->slotExpand : 0;
    // `bought` is also the index of the next slot's entry in `listSlotPruchase`, so with 2 bought
    // the list needs at least 3 entries, besides staying under the limit in `slotExpand`.
    return bought < manager_.blackMarketModel.slotExpand && bought >= 0 &&
           bought < static_cast<int>(manager_.blackMarketModel.listSlotPruchase.size());
}

Offer BlackMarketList::GetRandomBlackMakretItem(const std::vector<Offer>& list) const {
    std::vector<Offer> eligible;
    // Offers with neither price are left out of the draw but stay in the list they came from.
    for (const Offer& o : list)
        if (o && (o->coins > 0 || o->gem > 0)) eligible.push_back(o);
    if (eligible.empty()) return nullptr;
    return eligible[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(eligible.size())))];
}

Offer BlackMarketList::GetBlackItemWithID(int itemID) const {
    for (const Offer& o : listItemsRemain)
        if (o && o->itemID == itemID) return o;
    return nullptr;
}

void BlackMarketList::ApplyMark(BlackMarketItemModel& offer, Mark mark) const {
    // Without a coin price the offer cannot be sold for coins, so its mark is left as it is.
    if (offer.coins <= 0) return;
    const int r = engine::Random::Shared().RangeInclusive(1, 9);
    // Of the numbers 1 to 9, a new list marks 3, 6 and 9, a chance of one in three; a replacement
    // marks 4 and 8, two in nine.
    offer.coinsOnly = mark == Mark::NewList ? r % 3 == 0 : r % 4 == 0;
}

void BlackMarketList::Take(const Offer& offer) {
    // Compares pointers, not ids, so it must be given the same shared object the list holds.
    listItemsRemain.erase(std::remove(listItemsRemain.begin(), listItemsRemain.end(), offer), listItemsRemain.end());
}

std::string BlackMarketList::ListText() const {
    std::string text;
    for (const Offer& o : listCurItem) {
        if (!o) continue;
        if (!text.empty()) text += "#";
        text += std::to_string(o->itemID);
        if (o->coinsOnly) text += "_1";
    }
    return text;
}

void BlackMarketList::SaveList() {
    if (!manager_.blackmarketDBModel) return;
    manager_.blackmarketDBModel->listItemID = ListText();
    manager_.SaveBlackMarketDBModel(*manager_.blackmarketDBModel);
}

void BlackMarketList::LoadListNewBlackMarket() {
    // Starts from the full definition, so offers sold or shown before can be drawn again.
    listItemsRemain = manager_.blackMarketModel.listItems;
    listCurItem.clear();
    const int n = SlotCount();
    for (int slot = 0; slot < n; ++slot) {
        Offer offer = GetRandomBlackMakretItem(listItemsRemain);
        if (!offer) break;  // nothing left to draw: the rest of the slots show sold out
        ApplyMark(*offer, Mark::NewList);
        // Taken out before the next pass, or the same offer could be drawn for two slots.
        Take(offer);
        listCurItem.push_back(offer);
    }
    SaveList();
}

bool BlackMarketList::LoadListSaveBlackMarket() {
    listItemsRemain = manager_.blackMarketModel.listItems;
    listCurItem.clear();
    const std::string text = manager_.blackmarketDBModel && manager_.blackmarketDBModel->listItemID
                                 ? *manager_.blackmarketDBModel->listItemID
                                 : std::string();
    for (const std::string& part : SplitIds(text)) {
        // For "7_1" the mark is at 1 and the id is "7". Without a mark find gives npos, and substr
        // then takes the whole part.
        const size_t mark = part.find('_');
        Offer offer;
        try {
            // stoi throws when the part is no number or too large for an int; the handler treats
            // that like an unknown id. Offers restored earlier in the loop have left
            // `listItemsRemain`, so a repeated id is not found either.
            offer = GetBlackItemWithID(std::stoi(part.substr(0, mark)));
        } catch (const std::exception&) {
            offer = nullptr;
        }
        if (!offer) {
            if (auto& row = manager_.blackmarketDBModel) {
                // Set before the new draw because that draw saves the row, which stores the new
                // time and count along with the list.
                row->openTime = StoreTime::NowText();
                row->numbReset = 0;
            }
            LoadListNewBlackMarket();
            return false;
        }
        offer->coinsOnly = mark != std::string::npos;
        Take(offer);
        listCurItem.push_back(offer);
    }
    return true;
}

Offer BlackMarketList::ResetItemAfterBuy(const Offer& oldItem) {
    // The sold offer is not put back in `listItemsRemain`, so it cannot return until the list is
    // loaded or drawn again.
    Offer next = GetRandomBlackMakretItem(listItemsRemain);
    if (next) {
        ApplyMark(*next, Mark::Replacement);
        Take(next);
    }
    listCurItem.erase(std::remove(listCurItem.begin(), listCurItem.end(), oldItem), listCurItem.end());
    // The replacement goes to the end, not into the gap: selling B from A, B, C leaves A, C, D.
    if (next) listCurItem.push_back(next);
    SaveList();
    return next;
}

Offer BlackMarketList::UnlockNewSlot() {
    Offer next = GetRandomBlackMakretItem(listItemsRemain);
    if (next) {
        ApplyMark(*next, Mark::Replacement);
        Take(next);
        listCurItem.push_back(next);
    }
    // Saved even when nothing was drawn, because the row's raised `slotExpand` has to be stored as
    // well.
    SaveList();
    return next;
}

}  // namespace quorvel::store
