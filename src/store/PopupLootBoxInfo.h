#pragma once
// The loot-box popup: a box's details with its paid-open buttons, the free
// opening of the coin and gem boxes, and the opening itself: the chest
// shakes and bursts open, then one card per box turns over with its reward.
//
// Every box of an opening is rolled and granted (and the payment or the
// free box used up, and saved) when the opening starts; the reveal only
// shows what came, so a game closed during the reveal loses nothing.
#include <functional>
#include <memory>
#include <vector>

#include "data/TreaSureModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::store {

class LootBoxItemUI;

// One reward cell of a box: a possible reward, or a reward just revealed.
class ItemBonusUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblName, lblNumb;
    engine::Ref<engine::ui::Image> imgItem, imgCenter, imgBoder;
    std::shared_ptr<data::TreasureItemModel> _itemBonus;

    void SetLootBoxData(const std::shared_ptr<data::TreasureItemModel>& item, int rare);
    void SelectItemInfo();
};

class PopupLootBoxInfo : public engine::Component {
public:
    static constexpr float kStartDelay = 0.7f, kOpenAnim = 1.6f, kCardDelay = 0.3f, kCloseDelay = 1.0f;
    static constexpr int kListSize = 8;

    engine::Ref<LootBoxItemUI> lootBoxItemUI;
    std::vector<engine::Ref<ItemBonusUI>> listItemBonus;
    std::shared_ptr<data::TreaSureModel> curLootBox;
    int numbLootBoxOpen = 0;
    engine::Ref<engine::GameObject> openLootBoxObj;
    // What the opening's full-screen layer hides: the popup's dim and its
    // detail panel; they are not drawn while the opening shows.
    engine::Ref<engine::ui::Image> coveredDim;
    engine::Ref<engine::GameObject> coveredPanel;
    engine::Ref<engine::ui::Image> imgLootBoxOpen;
    engine::Ref<engine::GameObject> listItemLootBoxRevice;
    std::vector<engine::Ref<ItemBonusUI>> listItemRevice;
    engine::Ref<engine::ui::Button> btnClose;
    // The two paid-open buttons and the free-open button.
    engine::Ref<engine::GameObject> btnOpen[3];
    engine::Ref<engine::ui::Text> lblFreeInfo;
    engine::Ref<LootBoxItemUI> _lootBoxFree;
    bool isOpenFreelootbox = false;
    bool lootBoxTutorial = false;
    int CountItem = 0;
    engine::Ref<engine::ui::Text> langClaim;
    // The burst behind the opened chest, and how a reveal cell is made when more are needed.
    engine::Ref<engine::GameObject> burst;
    std::function<ItemBonusUI*(engine::GameObject*parent, int index)> makeRevealCell, makeListCell;
    // Places the first `count` reveal cells before they turn over.
    std::function<void(int count)> arrangeReveal;
    engine::Ref<engine::GameObject> listParent;

    // Detail mode for a box; `numbOpen` > 0 then makes a paid opening of that many.
    void SetLootBoxData(const std::shared_ptr<data::TreaSureModel>& lootBox, int numbOpen, bool isTutorial);
    // A granted opening of `numbOpen` boxes: nothing is paid.
    void OpenLootBox(const std::shared_ptr<data::TreaSureModel>& lootBox, int numbOpen);
    // The reveal of boxes opened and granted already (nothing is rolled).
    void ShowRewards(const std::shared_ptr<data::TreaSureModel>& lootBox,
                     const std::vector<std::shared_ptr<data::TreasureItemModel>>& rewards);
    // The free opening of a shop cell's box.
    void SetLootBoxFreeData(const std::shared_ptr<data::TreaSureModel>& lootBox, LootBoxItemUI* lootBoxFree);
    void OpenFreeLootBox();
    // The paid opening inside the popup (its buttons): checks the money, then pays and opens.
    void OpenLootBox(int numb);
    void OpenLootBoxAction();
    void OpenLootboxTutorial();
    void ShowListITem(const std::vector<std::shared_ptr<data::TreasureItemModel>>& listItems);
    void ClosePopupReward();

    // The rewards of the last opening, in reveal order.
    const std::vector<std::shared_ptr<data::TreasureItemModel>>& lastRewards() const { return rewards_; }
    bool revealing() const { return revealing_; }
    // Rolls and grants `count` boxes (the tutorial's scripted first one when
    // `tutorial`); the rewards in order.
    static std::vector<std::shared_ptr<data::TreasureItemModel>> RollAndGrant(data::TreaSureModel& box, int count,
                                                                              bool tutorial);

protected:
    void OnEnable() override;

private:
    void ResetFor(const std::shared_ptr<data::TreaSureModel>& lootBox);
    void StartReveal(float delay);
    engine::Routine Reveal(float delay);
    engine::Routine Shake();
    ItemBonusUI* RevealCell(size_t index);
    std::vector<std::shared_ptr<data::TreasureItemModel>> rewards_;
    engine::RoutineHandle reveal_;
    bool revealing_ = false;
};

}  // namespace quorvel::store
