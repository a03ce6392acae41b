#pragma once
// A list of packs with the countdown of its window (the starter packs, or
// the bonus pack of the half hour), and its pack cells.
#include <vector>

#include "data/BonusPackDBModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "store/InAppModel.h"
#include "store/Tariff.h"

namespace quorvel::store {

// One pack of a list: what it gives, its price and discount, buy and details.
class BonusPackUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblDes, lblPrice, lblPriceSale, lblSales, lblName;
    InAppModel* bonusModel = nullptr;
    engine::Ref<engine::ui::Text> langDescription, langMoreDetail;

    void SetItemBonus(InAppModel* pack);
    void BuyPackBonus();
    void ShowPackInfo();
    void OnIapSuccess(const Tariff& tariff);

protected:
    void OnEnable() override;
};

class ListBonusPackUI : public engine::Component {
public:
    enum class BonusPackType { StartPack = 0, SpecialPack = 1, BonusPack = 2 };
    static constexpr float kFirstStarterWindow = 259200, kStarterWindow = 18000, kOtherWindow = 1800;

    engine::Ref<engine::ui::Text> lblTime, lblName;
    std::vector<InAppModel*> listInAppModel;
    BonusPackType bonusType = BonusPackType::StartPack;
    std::vector<engine::Ref<BonusPackUI>> listItemBonus;
    data::BonusPackDBModel* curBonusPack = nullptr;
    float _timeCounterReset = -1;
    engine::RoutineHandle _counterTimer;
    engine::Ref<engine::ui::Text> langEndIn, langNoteStarterPack;

    // Ends the current window: one second is left.
    void FinishBuyItem();
    void ClosePopup();
    // The special-pack choice: the rotation's pack, passing over bought ones.
    InAppModel* ChooseSpecialPack();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void FillCells();
    void StartWindow();
    engine::Routine Countdown();
    bool started_ = false;
    uint64_t grantToken_ = 0;
};

}  // namespace quorvel::store
