/*
 * Changes the player's items and the hero rows that wear them, checking the rules before anything
 * is spent or written. A hero's row records each worn item by counter id, and the item carries an
 * equip mark as a second record; Equip and Unequip keep the two in step. Upgrades price the item
 * at its present level, spend, raise the level and then save through FinishUpgrade. Equip, Unequip
 * and both upgrades refuse an item that is not the very model its roster row holds, which RowOf
 * decides.
 */
#include "home/items/ItemOperations.h"

#include <algorithm>

#include "data/CurrencyDestination.h"
#include "data/PlayerData.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerManager.h"
#include "home/HeroRows.h"

namespace quorvel::home {

namespace {

constexpr int kUpgradeItems = 2;

// A counter of 0 or less means an empty slot, so it must not match: otherwise 0 would seem worn by
// a hero with a free slot.
template <class Row>
bool Wears(const Row& row, int counterID) {
    return counterID > 0 &&
           (row.itemWeapon == counterID || row.itemArmor == counterID || row.itemArtifact == counterID);
}

template <class Row>
int SlotCounter(const Row& row, data::ItemType type) {
    switch (type) {
        case data::ItemType::Weapon: return row.itemWeapon;
        case data::ItemType::Armor: return row.itemArmor;
        case data::ItemType::Artifact: return row.itemArtifact;
        default: return 0;
    }
}

// The mark lives both in the model and in its row. A model without a row changes in memory only
// and nothing is saved.
void SetWorn(data::ItemModel& item, int worn) {
    item.equip = worn;
    if (auto row = ItemOperations::RowOf(item)) {
        row->equip = worn;
        data::PlayerManager::GetInstance()->SaveItems(row);
    }
}

}  // namespace

// Searches the hero rows rather than trusting the item's equip mark. Main heroes come first and
// the first match ends the search, so at most one of the two pointers is set.
ItemOperations::Wearer ItemOperations::WornBy(int counterID) {
    Wearer w;
    data::PlayerData* roster = Roster();
    if (!roster || counterID <= 0) return w;
    for (const auto& [id, row] : roster->listMainHeroesDB)
        if (row && Wears(*row, counterID)) {
            w.main = row;
            return w;
        }
    for (const auto& [index, row] : roster->listAllyHeroesDB)
        if (row && Wears(*row, counterID)) {
            w.ally = row;
            return w;
        }
    return w;
}

std::shared_ptr<data::ItemsDBModel> ItemOperations::RowOf(const data::ItemModel& item) {
    data::PlayerData* roster = Roster();
    if (!roster || item.isTest) return nullptr;
    auto it = roster->listAllItemsDB.find(item.counterID);
    // Compares addresses, not ids: a copy carrying the same counterID is not the owned item, and
    // changing it must not reach the saved row.
    if (it == roster->listAllItemsDB.end() || !it->second || it->second->_itemModel.get() != &item) return nullptr;
    return it->second;
}

bool ItemOperations::IsGear(data::ItemType type) {
    return type == data::ItemType::Weapon || type == data::ItemType::Armor || type == data::ItemType::Artifact;
}

bool ItemOperations::FitsClass(const data::ItemModel& item, const data::CharacterModel* hero) {
    return !hero || item.characterType == data::CharacterType::All || item.characterType == hero->characterTypes;
}

std::shared_ptr<data::ItemModel> ItemOperations::WornItem(const data::CharacterModel& hero, data::ItemType type) {
    data::PlayerData* roster = Roster();
    if (!roster) return nullptr;
    int counter = 0;
    if (auto row = HeroRows::MainRow(hero)) counter = SlotCounter(*row, type);
    if (auto row = HeroRows::AllyRow(hero)) counter = SlotCounter(*row, type);
    auto it = roster->listAllItemsDB.find(counter);
    if (counter <= 0 || it == roster->listAllItemsDB.end() || !it->second) return nullptr;
    return it->second->_itemModel;
}

Purchase ItemOperations::Equip(const data::CharacterModel& hero, data::ItemModel& item,
                               std::shared_ptr<data::ItemModel>* replaced) {
    if (replaced) replaced->reset();
    if (!IsGear(item.itemType)) return Purchase::NotAllowed;
    auto mainRow = HeroRows::MainRow(hero);
    auto allyRow = HeroRows::AllyRow(hero);
    if (!mainRow && !allyRow) return Purchase::NotOwned;
    if (!FitsClass(item, &hero)) return Purchase::NotAllowed;
    if (!RowOf(item)) return Purchase::NotOwned;
    // An item worn by anyone, this hero included, is refused, so the item replaced below can never
    // be the one being put on.
    if (item.numb < 1 || WornBy(item.counterID)) return Purchase::NotAllowed;

    // Read before the row is rewritten, because WornItem finds the old item through the counter
    // still in that slot.
    std::shared_ptr<data::ItemModel> old = WornItem(hero, item.itemType);
    if (mainRow)
        data::PlayerManager::GetInstance()->EquipItem(mainRow, &item, old.get());
    else
        data::PlayerManager::GetInstance()->EquipItem(allyRow, &item, old.get());
    if (old) SetWorn(*old, 0);
    SetWorn(item, 1);
    if (replaced) *replaced = old;
    return Purchase::Done;
}

Purchase ItemOperations::Unequip(data::ItemModel& item) {
    if (!RowOf(item)) return Purchase::NotOwned;
    // The row that really holds the counter decides whose slot is emptied, so the caller need not
    // know the hero.
    const Wearer wearer = WornBy(item.counterID);
    if (!wearer) {
        if (item.equip == 0) return Purchase::NotAllowed;
        // A worn mark that no hero backs: cleared.
        SetWorn(item, 0);
        return Purchase::Done;
    }
    if (wearer.main)
        data::PlayerManager::GetInstance()->UnEquipItem(wearer.main, &item);
    else
        data::PlayerManager::GetInstance()->UnEquipItem(wearer.ally, &item);
    SetWorn(item, 0);
    return Purchase::Done;
}

Price ItemOperations::UpgradePrice(const data::ItemModel& item) {
    // A level below 1 is priced as level 1, so the upgrade is not free. With lvUpGold 50 at level
    // 3 the step costs 150 coins; the 64-bit type keeps the product from overflowing an int.
    const int64_t level = std::max(1, item.level);
    return Price{static_cast<int64_t>(item.lvUpGold) * level, static_cast<int64_t>(item.lvUpGem) * level};
}

ItemOperations::Levels ItemOperations::MaxUpgrade(const data::ItemModel& item, int64_t coins, int64_t gems) {
    Levels best;
    const int level = std::max(1, item.level);
    // With a single step left there is nothing to buy in bulk: at level 9 of 10 the result stays
    // empty and Upgrade handles that step.
    if (level + 1 >= item.maxLevelUpgrade) return best;
    Price total;
    // Adds one step at a time until the purse fails. With lvUpGold 100, level 3, no gem price and
    // 1000 coins, the totals are 300, 700 and 1200; the third stops the loop, leaving 2 levels for
    // 700.
    for (int k = 0; k < item.maxLevelUpgrade - level; ++k) {
        total.coins += static_cast<int64_t>(item.lvUpGold) * (level + k);
        total.gems += static_cast<int64_t>(item.lvUpGem) * (level + k);
        // Coins must stay above the total, while gems may be spent to the last one. A coin total
        // of 0 skips the test, so an item priced in gems alone can be raised with an empty coin
        // purse.
        if (total.coins > 0 && total.coins >= coins) break;
        if (total.gems > gems) break;
        // Recorded only after both tests pass, so a break leaves the last total that was covered.
        best.count = k + 1;
        best.price = total;
    }
    return best;
}

// Sums the same steps as MaxUpgrade but without looking at the purse or the level cap, so the
// caller must limit `count`.
Price ItemOperations::UpgradeManyPrice(const data::ItemModel& item, int count) {
    Price total;
    const int level = std::max(1, item.level);
    for (int k = 0; k < count; ++k) {
        total.coins += static_cast<int64_t>(item.lvUpGold) * (level + k);
        total.gems += static_cast<int64_t>(item.lvUpGem) * (level + k);
    }
    return total;
}

// Shared end of both upgrades, called once the currency is spent and the level raised. The new
// level is copied into the row before the row is saved, or the old level would be stored.
void ItemOperations::FinishUpgrade(data::ItemModel& item) {
    auto* store = data::PlayerManager::GetInstance();
    store->SavePlayerData();
    if (auto row = RowOf(item)) {
        row->level = item.level;
        store->SaveItems(row);
    }
    store->SaveCurrentUpgradeQuest(kUpgradeItems, 1);
}

Purchase ItemOperations::Upgrade(data::ItemModel& item) {
    data::PlayerDataModel* profile = Profile();
    if (!profile) return Purchase::NotAllowed;
    if (!RowOf(item)) return Purchase::NotOwned;
    if (item.level >= item.maxLevelUpgrade) return Purchase::AtCap;
    // Taken before UpgradeLevel, since the price depends on the level being left.
    const Price price = UpgradePrice(item);
    // Any answer but Done goes straight back to the caller, before either currency is touched.
    if (Purchase p = CanPay(*profile, price); p != Purchase::Done) return p;
    if (price.coins > 0)
        data::PlayerManager::GetInstance()->SpendMoney(*profile, AsAmount(price.coins),
                                                       data::CurrencyDestination::UpgradingItem);
    if (price.gems > 0)
        data::PlayerManager::GetInstance()->SpendDiamond(*profile, AsAmount(price.gems),
                                                         data::CurrencyDestination::UpgradingItem);
    item.UpgradeLevel(1);
    FinishUpgrade(item);
    return Purchase::Done;
}

Purchase ItemOperations::UpgradeMany(data::ItemModel& item, int offered, int* bought) {
    if (bought) *bought = 0;
    data::PlayerDataModel* profile = Profile();
    if (!profile) return Purchase::NotAllowed;
    if (!RowOf(item)) return Purchase::NotOwned;
    if (item.level >= item.maxLevelUpgrade) return Purchase::AtCap;
    // The offer may be older than the item's level, so it is cut to the steps left: 5 offered at
    // level 7 of 10 becomes 3.
    int count = std::min(offered, item.maxLevelUpgrade - std::max(1, item.level));
    Price price = UpgradeManyPrice(item, count);
    // Offers are worked out to leave at least one coin; a purse that no
    // longer does so gets the offer it covers now.
    if (count < 2 || (price.coins > 0 && profile->money <= price.coins) || profile->diamond < price.gems) {
        const Levels now = MaxUpgrade(item, profile->money, profile->diamond);
        count = now.count;
        price = now.price;
    }
    if (count < 2) {
        // Two levels are the smallest bulk purchase, so their price picks the refusal: gems are
        // named only when they fall short while the coins would do, and coins otherwise.
        const Price two = UpgradeManyPrice(item, 2);
        return two.gems > profile->diamond && two.coins < profile->money ? Purchase::NoGems : Purchase::NoCoins;
    }
    if (price.coins > 0)
        data::PlayerManager::GetInstance()->SpendMoney(*profile, AsAmount(price.coins),
                                                       data::CurrencyDestination::UpgradingItem);
    if (price.gems > 0)
        data::PlayerManager::GetInstance()->SpendDiamond(*profile, AsAmount(price.gems),
                                                         data::CurrencyDestination::UpgradingItem);
    item.UpgradeLevel(count);
    FinishUpgrade(item);
    // Written only on success; a refusal leaves the 0 set at the start.
    if (bought) *bought = count;
    return Purchase::Done;
}

// Does not check which slot an item belongs to, so `owned` has to be limited to the wanted kind by
// the caller.
std::shared_ptr<data::ItemModel> ItemOperations::BestFor(const data::CharacterModel& hero,
                                                         const std::vector<std::shared_ptr<data::ItemModel>>& owned,
                                                         const data::ItemModel* current) {
    std::vector<std::shared_ptr<data::ItemModel>> sorted;
    for (const auto& item : owned)
        if (item) {
            // Called for its effect on itemCP, which the sort and the comparison below read.
            item->GetItemCP();
            sorted.push_back(item);
        }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->itemCP > b->itemCP; });
    // Works on a copy, so the worn item itself is left unchanged.
    const int64_t currentCP = current ? data::ItemModel(*current).GetItemCP() : 0;
    for (const auto& item : sorted) {
        // Checks both records of being worn, the mark and the hero rows, so an item flagged by
        // either one is passed over.
        if (item->equip != 0 || item->numb < 1 || WornBy(item->counterID)) continue;
        if (item->characterType != data::CharacterType::All && item->characterType != hero.characterTypes) continue;
        if (!current || item->itemCP > currentCP) return item;
    }
    return nullptr;
}

}  // namespace quorvel::home
