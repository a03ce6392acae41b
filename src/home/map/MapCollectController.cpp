/*
 * Shows where one material drops: the call keeps its own copy of the material, draws the header
 * picture and name, then gives one cell to each stage number that MapManager lists for it. Stages
 * beyond the last cell are dropped.
 */
#include "home/map/MapCollectController.h"

#include "battle/ItemEndGameRewardUI.h"
#include "data/LevelModel.h"
#include "data/MapManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "home/map/MapCollectCell.h"

namespace quorvel::home {

void MapCollectController::SetItemId(const data::ItemModel& material) {
    curItemModel = std::make_shared<data::ItemModel>(material);
    if (auto* t = lblItemName.get()) t->text = material.name;
    if (itemCell) {
        data::BonusMaterial shown;
        shown.materialId = material.itemID;
        itemCell->gameObject()->SetActive(itemCell->ShowItemBonusDetail(shown));
        itemCell->ShowCount("");
        if (itemCell->lblName) itemCell->lblName->text.clear();
    }
    // Cells from an earlier material are hidden first; with five cells and two stages, the last
    // three stay off.
    for (MapCollectCell* cell : listCollectCell)
        if (cell) cell->gameObject()->SetActive(false);
    const std::vector<int>& stages = data::MapManager::GetInstance()->GetMaterialLevels(material.itemID);
    for (size_t i = 0; i < stages.size() && i < listCollectCell.size(); ++i) {
        MapCollectCell* cell = listCollectCell[i];
        if (!cell) continue;
        // A cell that throws is logged and the loop goes on, so one bad stage doesn't cost the
        // others.
        try {
            cell->gameObject()->SetActive(true);
            cell->SetLevelData(stages[i]);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Material source cell: ") + e.what());
        }
    }
}

}  // namespace quorvel::home
