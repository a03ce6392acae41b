#include "store/LootBoxManager.h"

#include "data/DataService.h"
#include "data/FileUtils.h"
#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "data/PlayerManager.h"

namespace quorvel::store {

LootBoxManager* LootBoxManager::GetInstance() {
    if (_instance) return _instance.get();
    _instance = std::make_shared<LootBoxManager>();
    auto keep = _instance.shared();
    keep->Init();
    return keep.get();
}

void LootBoxManager::Init() {
    listLootBoxes = data::FileUtils::LoadJsonFileWithtextAsset<ListTreaSureModelSave>(
        data::GameDataManager::Assets().GetTreasureBox(), "TreasureBox");
    GetlistLootBoxDbModel();
}

void LootBoxManager::GetlistLootBoxDbModel() {
    ds = data::PlayerManager::GetInstance()->ds;
    listLootBoxDBModel.clear();
    if (!ds) return;
    for (auto& row : ds->GetAll<data::LootBoxDBModel>()) {
        listLootBoxDBModel[row.id] = std::make_shared<data::LootBoxDBModel>(row);
    }
}

std::shared_ptr<TreaSureModel> LootBoxManager::GetTreaSureModelWithID(int id) const {
    for (const auto& box : listLootBoxes.listTreaSureModel) {
        if (box && box->id == id) return box;
    }
    return nullptr;
}

int LootBoxManager::SaveLootBoxDbModel(const data::LootBoxDBModel& row) {
    if (!ds) return 0;
    int matches = 0;
    for (const auto& stored : ds->GetAll<data::LootBoxDBModel>()) {
        if (stored.id == row.id) ++matches;
    }
    data::LootBoxDBModel copy = row;
    if (matches == 1) {
        ds->Update(copy);
    } else {
        ds->Insert(copy);
    }
    return 0;
}

void LootBoxManager::ResetData() {
    for (auto& [id, row] : listLootBoxDBModel) {
        if (!row) continue;
        row->numbOpen = 0;
        row->numbMediumOpen = 0;
        row->numbHardOpen = 0;
        row->numbSuperHardOpen = 0;
        SaveLootBoxDbModel(*row);
    }
}

}  // namespace quorvel::store
