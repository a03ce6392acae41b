#pragma once
// The upgrade panel of the item popup: one level for coins and gems, or as
// many levels as the coins allow in one press. After an upgrade it refreshes
// the detail panel, the currency bar and, for a worn item, the wearer's hero
// panel.
#include <memory>

#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class ItemDetailUIController;

class ItemUpgradeController : public engine::Component {
public:
    bool maxUpdateEnable = true;
    engine::Ref<engine::GameObject> btnUpgrade, goldUpgrade, gemUpgrade, upgradeParticle;
    std::shared_ptr<data::ItemModel> curItem;
    engine::Ref<ItemDetailUIController> _itemDetail;
    engine::Ref<engine::ui::Text> lblUpgradeMaxPrice;
    engine::Ref<engine::GameObject> btnUpgradeMax;
    int numbMaxLevelCanUpgrade = 0;
    int64_t coinsLvUpMax = 0;

    void SetItemDetail(std::shared_ptr<data::ItemModel> item, ItemDetailUIController* itemDetail);
    void UpgradeAction();
    void UpgradeMaxLevel();
    void CaculatorUpgradeLevel();

private:
    void Finish();
    void SetButtonText(const std::string& text);
};

}  // namespace quorvel::home
