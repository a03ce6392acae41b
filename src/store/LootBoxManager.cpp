#include "store/LootBoxManager.h"

#include "data/DataService.h"
#include "data/FileUtils.h"
#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "data/PlayerManager.h"

namespace quorvel::DataManager {

LootBoxManager* LootBoxManager::GetInstance() {
    if (_instance) return _instance.get();
    _instance = std::make_shared<LootBoxManager>();
    auto keep = _instance;
    keep->Init();
    return keep.get();
}

void LootBoxManager::Init() {
    listLootBoxes = FileUtils::LoadJsonFileWithtextAsset<ListTreaSureModelSave>(
        GameDataManager::Assets().GetTreasureBox(), "TreasureBox");
    GetlistLootBoxDbModel();
}

void LootBoxManager::GetlistLootBoxDbModel() {
    ds = PlayerManager::GetInstance()->ds;
    listLootBoxDBModel.clear();
    if (!ds) return;
    for (auto& row : ds->GetAll<quorvel::model::LootBoxDBModel>()) {
        listLootBoxDBModel[row.id] = std::make_shared<quorvel::model::LootBoxDBModel>(row);
    }
}

std::shared_ptr<TreaSureModel> LootBoxManager::GetTreaSureModelWithID(int id) const {
    for (const auto& box : listLootBoxes.listTreaSureModel) {
        if (box && box->id == id) return box;
    }
    return nullptr;
}

int LootBoxManager::SaveLootBoxDbModel(const quorvel::model::LootBoxDBModel& row) {
    if (!ds) return 0;
    int matches = 0;
    for (const auto& stored : ds->GetAll<quorvel::model::LootBoxDBModel>()) {
        if (stored.id == row.id) ++matches;
    }
    quorvel::model::LootBoxDBModel copy = row;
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

}  // namespace quorvel::DataManager
