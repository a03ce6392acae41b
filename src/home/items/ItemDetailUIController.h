#pragma once
// The detail panel of one item: icon and rarity frame, name, rarity, level,
// class, stats with their growth per level, the equip, upgrade and sell
// buttons with the sell price, and the hero that wears the item. Every
// widget is optional: the item popup, the craft tab and the reward detail
// each build the parts they show.
#include <memory>
#include <vector>

#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class GameItemDetail;
class ItemUpgradeController;
class IHeroPanel;
class IMaterialSources;

class ItemDetailUIController : public engine::Component {
public:
    engine::Ref<GameItemDetail> gameItemDetail;
    engine::Ref<engine::GameObject> bloodObj, damageObj, armorObj, atkSpeedObj, critObj;
    engine::Ref<engine::ui::Image> imgCenter, imgBoder, imgItems;
    engine::Ref<engine::ui::Text> lblItemName, lblItemDes, lblRare, lvlLevel, lblHeroType;
    engine::Ref<engine::ui::Text> lblDamage, lblAttachSpeed, lblCrit, lblAmor, lblBlood;
    engine::Ref<engine::ui::Button> btnSell, btnUpgrade, btnEquip;
    engine::Ref<engine::GameObject> mapCollectOBj, detailObj, btnObj;
    engine::Ref<ItemUpgradeController> _itemUpgrade;
    std::shared_ptr<data::ItemModel> curItem;
    engine::Ref<engine::ui::Text> lblSellMoney, lblSellMaterialMoney;
    engine::Ref<engine::ui::Image> imgCoinsGem, imgMaterialCoinsGem;
    int sellCoins = 0, sellGems = 0;
    engine::Ref<engine::ui::Text> lblEquip;
    engine::Ref<engine::ui::Image> imgClassInfo, imgHeroUsing;
    engine::Ref<engine::GameObject> objUsing;
    engine::Ref<engine::ui::Text> langUpgrade, langUpgradeMax, langSell, langMapCollect, langSell2;

    void SetItemDetail(std::shared_ptr<data::ItemModel> item, const data::ItemModel* compare);
    void ReloadItem();
    void UpdateHeroUsing();
    void EquipAction();
    void UpgradeAction();
    void SellItemAction();
    void LoadLanguage();

    // The hero panel an equip from this detail acts on: the heroes tab's open
    // side; null when the panel shows no hero.
    static IHeroPanel* EquipTarget(bool* heroesTabOpen = nullptr);

private:
    void ShowStatRows(const data::ItemModel& item);
    void ShowSellPrice(const data::ItemModel& item);
};

}  // namespace quorvel::home
