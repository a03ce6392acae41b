#pragma once
// One cell of the shop's loot-box row: the chest, its name, the prices of
// one and of ten, and for the coin and gem boxes the free box of the day
// with its wait. ShopLootBoxController fills the row from the definitions.
#include <memory>
#include <vector>

#include "data/TreaSureModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::store {

class LootBoxItemUI : public engine::Component {
public:
    enum class LootBoxType { Coins = 0, Gem = 1, Allies = 2, Other = 3 };
    static constexpr int kGemWait = 600, kCoinWait = 300;

    engine::Ref<engine::ui::Text> lblName;
    engine::Ref<engine::ui::Image> imgLootBox;
    engine::Ref<engine::GameObject> gemObj, CoinsObj, gemX10Obj, coinX10Obj;
    engine::Ref<engine::ui::Text> _txtGemCost, _txtCoinCost, _txtGemCostx10, _txtCoinCostx10;
    engine::Ref<engine::ui::Text> lblTime;
    LootBoxType curLootboxType = LootBoxType::Other;
    engine::Ref<engine::GameObject> btnFree;
    engine::Ref<engine::ui::Text> txtFree, lblOpenBoxesX1, lblOpenBoxesX10;
    std::shared_ptr<data::TreaSureModel> treasureModel;
    engine::RoutineHandle _counterTimer;
    bool canOpen = true;
    float _timeCounterReset = -1;
    int numbLootBoxOpen = 0;
    bool lootBoxTutorial = false;

    void SetLootBoxData(const std::shared_ptr<data::TreaSureModel>& lootBox);
    const std::shared_ptr<data::TreaSureModel>& GetCurrentTreasureModel() const { return treasureModel; }
    void LoadLanguage();
    void ReloadData();
    void LootBoxInfo();
    void BuyLootBoxes() { LootBoxInfo(); }
    void OpenFreeLootBox();
    void OpenLootBox(int numb);
    void OpenLootBox();
    void OpenLootBoxTutorial();

protected:
    void OnEnable() override;

private:
    void StartCountdown(float seconds);
    engine::Routine CounterTimer();
};

class ShopLootBoxController : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblTitle;
    std::vector<engine::Ref<LootBoxItemUI>> listLootboxItemUI;

protected:
    void Start() override;
};

}  // namespace quorvel::store
