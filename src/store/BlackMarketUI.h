#pragma once
// The black market section of the shop tab: the offers on show in their
// slots, the timed and the paid redraw, buying an offer (from its cell or
// from its detail popup) and buying an extra slot; VIP players pay 20 % less.
// The list rules are BlackMarketList's.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "store/BlackMarketManager.h"

namespace quorvel::store {

class BlackMarket;
class DetailBlackMarketItem;

class ItemBlackMarketUI : public engine::Component {
public:
    // The offer view.
    engine::Ref<engine::GameObject> infoObj, gemObj, coinObj, saleObj;
    engine::Ref<engine::ui::Text> lblName, lblNumb, lblGems, lblCoins, lblSale;
    engine::Ref<engine::ui::Image> imgItem, _imgBG, imgCenter, imgBoder;
    // The slot-purchase view.
    engine::Ref<engine::GameObject> exPandObj, gemExpand, coinExpand;
    engine::Ref<engine::ui::Text> lblGemsExpand, lblCoinsExpand;
    // The sold-out view (no offer left to draw).
    engine::Ref<engine::GameObject> soldOutObj;
    engine::Ref<DetailBlackMarketItem> popupItemDetail;
    engine::Ref<engine::GameObject> vipSale;
    int slotID = 1;
    std::shared_ptr<BlackMarketItemModel> curItem;
    engine::Ref<BlackMarket> section;

    void SetBlackMarketItem(const std::shared_ptr<BlackMarketItemModel>& item);
    void SetAddSlot(const BlackMarketModel& model, const data::BlackMarketDBModel& row);
    void SetSoldOut();
    void UnlockSlot();
    void BuyItem();
    void ShowItemInfo();
    // Replaces the sold offer with the section's next one.
    void ResetItemAfterBuy();

    // Takes the price of `offer` (gems, or coins for a coin-only offer) and
    // grants it; the money checks and the confirmation come first. `done`
    // runs after the grant.
    static void Purchase(const std::shared_ptr<BlackMarketItemModel>& offer, bool events,
                         const std::function<void()>& done);
};

class DetailBlackMarketItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> itemDetailObj, heroDetailObj, alliesDetailObj, lootBoxDetail, recipeDetail;
    std::vector<engine::Ref<engine::GameObject>> gemObj, coinObj, saleObj;
    std::vector<engine::Ref<engine::ui::Text>> lblGems, lblCoins, lblSale;
    engine::Ref<engine::ui::Text> lblName, lblDescription;
    engine::Ref<engine::ui::Image> imgItem, imgBoder;
    engine::Ref<ItemBlackMarketUI> itemSelect;
    std::shared_ptr<BlackMarketItemModel> curItem;

    void ShowGameItemDetail(const std::shared_ptr<BlackMarketItemModel>& blackMarketItem, ItemBlackMarketUI* from);
    void BuyItem();
    void ClosePopup();
};

class BlackMarket : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblTitle, lblResetTime, lblResetCost, lblReset;
    engine::Ref<engine::GameObject> listItemUI;
    float _timeCounterReset = -1;
    std::vector<engine::Ref<ItemBlackMarketUI>> listItemBlackMarketUI;
    std::function<ItemBlackMarketUI*(engine::GameObject* parent, int index)> makeCell;
    data::BlackMarketDBModel* _blackmarketDBModel = nullptr;
    BlackMarketModel* blackMarketModel = nullptr;
    bool isLoadListItem = false;
    engine::RoutineHandle _counterTimer;

    static BlackMarket* Current();

    void ResetBlackMarketAction();
    void LoadListNewBlackMarket();
    void LoadListSaveBlackMarket();
    std::shared_ptr<BlackMarketItemModel> ResetItemAfterBuy(const std::shared_ptr<BlackMarketItemModel>& oldItem);
    void UnlockNewSlot();
    BlackMarketList* list() { return list_.get(); }
    int RedrawPrice() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    bool started_ = false;
    ItemBlackMarketUI* Cell(size_t index);
    void ShowCells();
    void RestartCountdown();
    void NewTimedList();
    engine::Routine CounterTimerReset();
    std::unique_ptr<BlackMarketList> list_;
};

}  // namespace quorvel::store
