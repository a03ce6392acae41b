#pragma once
// The loot boxes of the run: their definitions and one counter row per box
// (opens since each higher tier last came up).
#include <map>
#include <memory>

#include "data/DataService.h"
#include "data/LootBoxDBModel.h"
#include "data/TreaSureModel.h"
#include "shell/GameSession.h"

namespace quorvel::store {

class LootBoxManager {
public:
    data::ListTreaSureModelSave listLootBoxes;
    std::shared_ptr<data::DataService> ds;
    std::map<int, std::shared_ptr<data::LootBoxDBModel>> listLootBoxDBModel;

    // Creates, publishes and initialises the manager on first use.
    static LootBoxManager* GetInstance();

    // Reads the definitions from the "TreasureBox" text asset and the rows.
    void Init();
    void GetlistLootBoxDbModel();
    data::ListTreaSureModelSave& GetListLootBoxes() { return listLootBoxes; }
    std::shared_ptr<data::TreaSureModel> GetTreaSureModelWithID(int id) const;
    // The counter row of a box, made (not yet stored) when missing.
    std::shared_ptr<data::LootBoxDBModel> CounterRow(int id);
    // Exactly one stored row with the id -> update, else insert. Returns 0.
    int SaveLootBoxDbModel(const data::LootBoxDBModel& row);
    std::shared_ptr<data::TreasureItemModel> GetItemLootBox(data::TreaSureModel& box) { return box.GetItemLootBox(); }
    // Zeroes and saves every known row.
    void ResetData();
};

}  // namespace quorvel::store
