#pragma once
// Special offers: a few discounted rewards sold for gems or coins, drawn at
// random from "data/SpecialPack" and kept for a while; the drawn set and its
// start time live in one stored row. SpecialOfferController is the panel.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/BonusItems.h"
#include "data/DataService.h"
#include "data/GameEnums.h"
#include "data/SpecialOfferDBModel.h"
#include "engine/Component.h"
#include "engine/JsonMapping.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/GameSession.h"

namespace quorvel::store {

class SpecialOfferModel {
public:
    int id{};
    data::GameItemsType itemRates{data::GameItemsType::Common};
    data::BonusItems items;
    void CopyFormOther(const SpecialOfferModel& other) {
        id = other.id;
        itemRates = other.itemRates;
        items.CopyDataFromOther(other.items);
    }
};

class ListSpecialOfferModel {
public:
    int timeReset{};
    int numbItem{};
    std::vector<std::shared_ptr<SpecialOfferModel>> listSpecialModel;
};

class SpecialOfferManager {
public:
    static constexpr const char* kResource = "data/SpecialPack";
    std::shared_ptr<data::DataService> ds;
    ListSpecialOfferModel listSpecialOfferModel;
    std::shared_ptr<data::SpecialOfferDBModel> specialOfferDBModel;

    static SpecialOfferManager* GetInstance();
    static SpecialOfferManager* Install(ListSpecialOfferModel model);
    void Init();
    int SaveSpecialDBModel(const data::SpecialOfferDBModel& row);

    // Halves to even, as the store rounds sale prices.
    static int Rounded(double v);
    // The prices a cell shows and the buyer pays, for gems and for coins:
    // plain, then after the sale; `box` for loot boxes (null otherwise).
    struct Prices {
        int gem = 0, gemSale = 0, coin = 0, coinSale = 0;
    };
    static Prices PricesOf(const SpecialOfferModel& offer);

private:
    void LoadRow();
};

class SpecialOfferItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblName, lblNumb, lblGems, lblSafeGems, lblCoins, lblSaleCoins, lblSale;
    engine::Ref<engine::ui::Image> imgItem, imgCenter, imgBoder;
    engine::Ref<engine::GameObject> gemObj, coinObj, saleObj, boughtObj;
    std::shared_ptr<SpecialOfferModel> curItem;

    void SetSpecialOfferData(const std::shared_ptr<SpecialOfferModel>& item);
    void ShowItemInfo();
    void BuyItem();
    void BuyItem(const data::BonusItems& item);

private:
    void BuyLootBox();
};

class SpecialOfferController : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblResetTime;
    std::vector<engine::Ref<SpecialOfferItemUI>> listSpecialOfflerUI;
    std::function<SpecialOfferItemUI*(engine::GameObject* parent, int index)> makeCell;
    engine::Ref<engine::GameObject> cellParent;
    ListSpecialOfferModel* _listSpecialOfferModel = nullptr;
    data::SpecialOfferDBModel* _specialOfferDBModel = nullptr;
    float _timeCounterReset = -1;
    bool isLoadListItem = false;
    std::vector<std::shared_ptr<SpecialOfferModel>> listItemsRemain;
    engine::RoutineHandle _counterTimer;

    void loadListNewSepcialOfferItem();
    // Restores the stored set; false when it named an offer that is gone,
    // in which case a new set was drawn (and saved).
    bool loadListSaveSepcialOfferItem();
    std::shared_ptr<SpecialOfferModel> GetSpecialOfferItemWithID(int itemID) const;

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Show();
    bool started_ = false;
    SpecialOfferItemUI* Cell(size_t index);
    void NewSet();
    engine::Routine CounterTimerReset();
};

}  // namespace quorvel::store

QUORVEL_JSON_FIELDS(quorvel::store::SpecialOfferModel, QJF(id) QJF(itemRates) QJF(items))
QUORVEL_JSON_FIELDS(quorvel::store::ListSpecialOfferModel, QJF(timeReset) QJF(numbItem) QJF(listSpecialModel))
