#pragma once
// What the item screens do to the player's items, each operation checking
// its own rules: putting an item on a hero and taking it off (the item must
// be owned, of a kind a slot takes, for the hero's class, and not worn by
// anyone already; taking off acts on whoever really wears it), raising its
// level for coins and gems, and the auto-equip choice.
#include <memory>
#include <vector>

#include "data/AllyHeroesDBModel.h"
#include "data/CharacterModel.h"
#include "data/ItemModel.h"
#include "data/ItemsDBModel.h"
#include "data/MainHeroesDBModel.h"
#include "home/Purchase.h"

namespace quorvel::home {

class ItemOperations {
public:
    // The hero row that wears an item (by counter id): a main hero's or an
    // ally's; both empty when nobody does.
    struct Wearer {
        std::shared_ptr<data::MainHeroesDBModel> main;
        std::shared_ptr<data::AllyHeroesDBModel> ally;
        explicit operator bool() const { return main || ally; }
        int charID() const { return main ? main->charID : ally ? ally->charID : 0; }
    };
    static Wearer WornBy(int counterID);

    // The player's row of this very item model, or null (a preview copy or a
    // definition has none).
    static std::shared_ptr<data::ItemsDBModel> RowOf(const data::ItemModel& item);
    // Weapon, armor and artifact go into a slot.
    static bool IsGear(data::ItemType type);
    // An item for any class, or for the hero's; any item when no hero is given.
    static bool FitsClass(const data::ItemModel& item, const data::CharacterModel* hero);
    // The item the hero wears in the slot of `type`, from its row.
    static std::shared_ptr<data::ItemModel> WornItem(const data::CharacterModel& hero, data::ItemType type);

    // Puts `item` on the hero; the item it replaces (or null) goes to `replaced`.
    static Purchase Equip(const data::CharacterModel& hero, data::ItemModel& item,
                          std::shared_ptr<data::ItemModel>* replaced = nullptr);
    // Takes `item` off its wearer.
    static Purchase Unequip(data::ItemModel& item);

    // One level from level L costs lvUpGold x L coins and lvUpGem x L gems.
    static Price UpgradePrice(const data::ItemModel& item);
    // The levels bought at once: steps L, L + 1, ..., at most maxLevelUpgrade
    // - L of them, while the coin total stays strictly below the coins held
    // and the gem total within the gems held; none when at most one level is
    // left. Offered for two levels or more.
    struct Levels {
        int count = 0;
        Price price;
        bool Offered() const { return count >= 2 && (price.coins > 0 || price.gems > 0); }
    };
    static Levels MaxUpgrade(const data::ItemModel& item, int64_t coins, int64_t gems);
    static Price UpgradeManyPrice(const data::ItemModel& item, int count);
    static Purchase Upgrade(data::ItemModel& item);
    // As the hero's multi-level purchase: the offer shown when still
    // covered, else worked out again; fewer than two levels are refused.
    static Purchase UpgradeMany(data::ItemModel& item, int offered, int* bought = nullptr);

    // The first item, by combat power (highest first, ties in list order),
    // that nobody wears, that is held, fits the hero's class and beats the
    // current item's combat power (any, when the slot is empty); null when none.
    static std::shared_ptr<data::ItemModel> BestFor(const data::CharacterModel& hero,
                                                    const std::vector<std::shared_ptr<data::ItemModel>>& owned,
                                                    const data::ItemModel* current);

private:
    static void FinishUpgrade(data::ItemModel& item);
};

}  // namespace quorvel::home
