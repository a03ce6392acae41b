/*
 * Opens loot boxes in two steps: a roll for the tier, then a pick from that tier's list. The tier
 * roll keeps counters per box of the openings since the medium, hard and super hard tiers last
 * came up. They raise the odds of those tiers, and are saved after every roll.
 */
#include "data/TreaSureModel.h"

#include <algorithm>

#include "data/DataServices.h"
#include "engine/Random.h"

namespace quorvel::data {

std::shared_ptr<TreasureItemModel> TreaSureModel::GetItemLootBox() {
    switch (GetRandomItem()) {
        case 1: return GetItemTreasure(listItemsNormal, raidTicketNormal);
        case 2: return GetItemTreasure(listItemsMedium, raidTicketMedium);
        case 3: return GetItemTreasure(listItemsHard, raidTicketHard);
        default: return GetItemTreasure(listItemsSuperHard, raidTicketSuperHard);
    }
}

int TreaSureModel::GetRandomItem() {
    _lootBoxDBModel = DataServices::Get().lootBoxCounterRow(id);
    // A box without a counter row gets a new one under its own id, which the save at the end
    // stores.
    if (!_lootBoxDBModel) {
        _lootBoxDBModel = std::make_shared<LootBoxDBModel>();
        _lootBoxDBModel->id = id;
    }
    LootBoxDBModel& row = *_lootBoxDBModel;
    row.numbOpen += 1;

    const float N = normalRare, M = mediumRare, H = hardRare, S = superHardRate;
    // The bonus grows with each opening that misses the tier: 0.5 per opening gives 5 points after
    // 10 misses.
    float bH = increaseHardRare * static_cast<float>(row.numbHardOpen);
    float bS = increasesuperHardRate * static_cast<float>(row.numbSuperHardOpen);
    float bM = 0.0f;
    const float n = N - bS - bH;
    float m2 = M, h2 = H;
    // When these bonuses exceed the normal rate, the excess comes out of medium and then hard. N
    // 10 with bonuses of 15 leaves -5, so M 20 drops to 15; an M of 3 would drop to 0 and take 2
    // from H.
    if (n < 0.0f) {
        m2 = M + n;
        bM = 0.0f;
        if (m2 < 0.0f) {
            h2 = H + m2;
            m2 = 0.0f;
        } else {
            h2 = H;
        }
    } else {
        bM = increaseMediumRare * static_cast<float>(row.numbMediumOpen);
    }
    // The caps hold for rate plus bonus and cut only the bonus: 20 + 15 with a maximum of 30
    // leaves a bonus of 10.
    if (m2 + bM > maxMediumRare) bM = maxMediumRare - m2;
    if (h2 + bH > MaxHardRare) bH = MaxHardRare - h2;
    if (S + bS > MaxsuperHardRate) bS = MaxsuperHardRate - S;

    auto& rng = engine::Random::Shared();
    int tier;
    const float r1 = rng.Value();
    // Tier 1 pays for the bonuses: N 70 with 10 points of bonus gives a limit of 0.6.
    if (r1 <= (N - bM - bH - bS) / 100.0f) {
        tier = 1;
        row.numbMediumOpen += 1;
        row.numbHardOpen += 1;
        row.numbSuperHardOpen += 1;
    } else {
        const float r2 = rng.Value();
        // Tier 1 is out, so medium is weighed against what remains: 30 against 8 and 2 gives 30 /
        // 40 = 0.75.
        if (r2 <= (m2 + bM) / (m2 + h2 + S + bM + bH + bS)) {
            tier = 2;
            row.numbMediumOpen = 0;
            row.numbHardOpen += 1;
            row.numbSuperHardOpen += 1;
        } else {
            const float r3 = rng.Value();
            // Medium was missed whichever way the last roll goes.
            row.numbMediumOpen += 1;
            if (r3 <= (h2 + bH) / (S + h2 + bH + bS)) {
                tier = 3;
                row.numbHardOpen = 0;
                row.numbSuperHardOpen += 1;
            } else {
                tier = 4;
                row.numbHardOpen += 1;
                row.numbSuperHardOpen = 0;
            }
        }
    }
    DataServices::Get().saveLootBoxCounterRow(row);
    return tier;
}

std::shared_ptr<TreasureItemModel> TreaSureModel::GetItemTreasure(const std::vector<TreasureItemModel>& listItem,
                                                                  int numbRaidTicket) {
    std::vector<const TreasureItemModel*> sorted;
    for (const auto& entry : listItem) sorted.push_back(&entry);
    // Highest rate first; the stable sort keeps equal rates in list order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->dropRate > b->dropRate; });
    const float r = engine::Random::Shared().Value();
    float sum = 0.0f;
    for (const auto* entry : sorted) {
        // Rates of 50 and 30 give limits of 0.5 and 0.8: a roll of 0.6 picks the second entry, and
        // 0.9 falls through to the tickets.
        sum += entry->dropRate / 100.0f;
        if (r <= sum) {
            // The whole entry, with a reward of its own.
            auto pick = std::make_shared<TreasureItemModel>(*entry);
            // Copying the entry copies only the shared pointer. Without this clone, a change to
            // the result would reach the box definition.
            if (entry->items) pick->items = std::make_shared<BonusItems>(*entry->items);
            return pick;
        }
    }
    auto ticket = std::make_shared<TreasureItemModel>();
    ticket->numb = numbRaidTicket;
    ticket->items->itemID = -1;
    ticket->items->itemName = "Raid Ticket";
    return ticket;
}

// Makes no roll and leaves the counters alone, so it has no effect on later odds.
std::shared_ptr<TreasureItemModel> TreaSureModel::GetItemLootBoxTutorial() {
    auto entry = std::make_shared<TreasureItemModel>();
    entry->items->bonusItemTypes = BonusItems::BonusItemType::AllyHero;
    entry->items->itemID = 1;
    entry->numb = 1;
    return entry;
}

}  // namespace quorvel::data
