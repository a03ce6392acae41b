#pragma once
// Where a material drops: one cell per stage of the level cache's drop table
// for that material, as many as the list has cells.
#include <memory>
#include <vector>

#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "home/HomeNames.h"

namespace quorvel::battle {
class ItemEndGameRewardUI;
}  // namespace quorvel::battle

namespace quorvel::home {

class MapCollectCell;

class MapCollectController : public engine::Component, public IMaterialSources {
public:
    std::vector<MapCollectCell*> listCollectCell;
    std::shared_ptr<data::ItemModel> curItemModel;
    // The material the list is for: its picture and its name.
    battle::ItemEndGameRewardUI* itemCell = nullptr;
    engine::Ref<engine::ui::Text> lblItemName;

    void SetItemId(const data::ItemModel& material) override;
};

}  // namespace quorvel::home
