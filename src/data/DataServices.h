#pragma once
// What the data layer needs from the rooms above it: the managers built on
// the static data (the recipe catalogue, the loot boxes, the black market),
// the loot boxes' open counters, and the boss PvP line-up. The app fills
// every slot at start-up (app/Wiring.h); a call of an empty slot reports
// itself.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/ItemModel.h"
#include "data/LootBoxDBModel.h"
#include "engine/ServiceSlot.h"

namespace quorvel::data {

struct DataServices {
    // The start-up steps of the managers built on the static data and the
    // roster, in order; the static-data routine runs them after the roster
    // loads and waits a moment after each.
    engine::ServiceSlot<std::vector<std::function<void()>>()> featureStartUps{"data.featureStartUps"};
    // Those managers' part of the reset of all progress (each manager's own reset).
    engine::ServiceSlot<void()> resetFeatures{"data.resetFeatures"};
    // The loot-box store's counter row of a box (made when missing), and its save.
    engine::ServiceSlot<std::shared_ptr<LootBoxDBModel>(int lootBoxID)> lootBoxCounterRow{"data.lootBoxCounterRow"};
    engine::ServiceSlot<void(const LootBoxDBModel& row)> saveLootBoxCounterRow{"data.saveLootBoxCounterRow"};
    // The kind of the loot box with an id (its picture index), if the store knows it.
    engine::ServiceSlot<std::optional<int>(int lootBoxID)> lootBoxKind{"data.lootBoxKind"};
    // Whether a boss PvP fight is on, and the items its line-up lists for an
    // ally (fresh copies at the line-up's levels).
    engine::ServiceSlot<bool()> isInBossPvp{"data.isInBossPvp"};
    engine::ServiceSlot<std::vector<std::shared_ptr<ItemModel>>(int charID)> pvpAllyItems{"data.pvpAllyItems"};

    static DataServices& Get() {
        static DataServices services;
        return services;
    }
};

}  // namespace quorvel::data
