#pragma once
// The shop's feature box: two pack cards and their window timers. Until a
// starter pack is bought they show the starter packs 20 and 21; after, the
// bonus packs in rotation, moving on by one pack with each purchase and
// with each window that ends.
#include "data/BonusPackDBModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/ui/Text.h"
#include "store/PopupBonusPackUI.h"

namespace quorvel::store {

// The countdown of a pack window (starter packs, or bonus packs).
class StartPackUI : public engine::Component {
public:
    static constexpr float kFirstStarterWindow = 259200, kStarterWindow = 18000;
    static constexpr float kFirstBonusWindow = 1800, kBonusWindow = 300;

    data::BonusPackDBModel* curBonusPack = nullptr;
    engine::Ref<engine::ui::Text> lblName, lblTime;
    float _timeCounterReset = -1;
    engine::RoutineHandle _counterTimer;
    int packType = 0;  // 0 starter, any other value bonus
    // Raised when a window start finds the window over.
    engine::Signal<> OnTimeCounterEnd;

    void SetPackType(int type);
    // Ends the window: one second is left.
    void FinishBuyItem();
    // Opens the popup of the packs this timer counts for.
    void ShowStartPack();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void TakeRow();
    void StartWindow();
    engine::Routine Countdown();
    bool started_ = false;
    uint64_t grantToken_ = 0;
};

class ShopFeatureBoxUI : public engine::Component {
public:
    engine::Ref<PopupBonusPackUI> iapPack1, iapPack2;
    engine::Ref<StartPackUI> startPackUI1, startPackUI2;

    // What the box shows now, by the starter-pack flag.
    void Refresh(bool resetIndex);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnBought();
    bool started_ = false;
    uint64_t tokens_[4] = {0, 0, 0, 0};
};

}  // namespace quorvel::store
