#pragma once
// The lucky-spin wheels. The normal wheel has twelve slots (coins scaled by
// the zone and the player's segment, gems, two items and two allies drawn
// anew each time it opens); it spins once a day for free and after a
// rewarded ad, with a three-minute wait between ad spins. The golden wheel
// has eight slots and is bought (one spin per purchase); its slot advances
// by one with each golden spin.
//
// The prize is drawn before the wheel turns and granted at once (so a game
// closed while the wheel turns keeps it); the wheel is a physics body that
// gets the one spin that brings it to rest on the drawn slot, and the prize
// is shown when it stops.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/ItemModel.h"
#include "data/TreaSureModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "store/InAppModel.h"
#include "store/ItemBonusPackUI.h"
#include "store/Tariff.h"

namespace quorvel::store {

class LuckySpinWheel : public engine::Component {
public:
    static constexpr int TIME_WAITING = 180;
    static constexpr int kSlots = 12, kGoldenSlots = 8;
    static constexpr int kGoldenPack = 50;
    static constexpr float kAngularDrag = 0.75f;
    // Below this (degrees per second) the wheel is at rest: a few degrees are left, and it settles on its slot.
    static constexpr float kStopSpeed = 6.0f;

    std::array<float, 12> luckySpinForce{-1720, -1712, -1704, -1696, -1688, -1680,
                                         -1672, -1664, -1656, -1650, -1642, -1634};
    std::array<float, 12> luckySpinForceGolden{-1902, -1891, -1880, -1867, -1855, -1843,
                                               -1832, -1821, -1809, -1804, -1795, -1784};
    std::array<int, 4> coinsLucky{5000, 12000, 8000, 100000};
    std::array<int, 2> staminaLucky{10, 60};
    bool isWheel = false;
    engine::Ref<engine::Rigidbody2D> _rigbody;
    engine::Ref<engine::GameObject> wheelView;  // the picture that turns with the body
    float force = 0;
    int _curSpinItem = 0;
    std::vector<engine::Ref<engine::ui::Text>> lblCoinsLucky;
    engine::Ref<engine::ui::Button> btnSpin;
    engine::Ref<engine::ui::Text> lblBigWin;
    engine::Ref<engine::GameObject> timeSpin;
    engine::Ref<engine::ui::Text> lblTime;
    int _timeCounterReset = -1;
    engine::RoutineHandle _counterTimer;
    engine::Ref<engine::AudioSource> FidgetSound;
    std::array<engine::Ref<engine::ui::Image>, 2> imgAllies;
    std::array<engine::Ref<engine::ui::Image>, 2> imgItemUnlock;
    std::array<engine::Ref<engine::ui::Text>, 2> lblItemPrize;
    bool goldenSpin = false;
    engine::Ref<engine::GameObject> popupClaim;
    std::vector<engine::Ref<ItemBonusPackUI>> listItemBonusClaim;
    engine::Ref<engine::GameObject> claimParent;
    std::function<ItemBonusPackUI*(engine::GameObject* parent, int index)> makeClaimCell;
    engine::Ref<engine::ui::Button> btnGoldSpin;
    engine::Ref<engine::GameObject> btnFreeSpin;
    engine::Ref<engine::ui::Text> lblFreeSpin;
    int totalSpin = 1;
    int totalSpinToday = 0;
    int heroUnlockSlot3 = 5, heroUnlockSlot5 = 8;
    int itemUnlockSlot1 = 5, itemUnlockSlot6 = 8;
    std::array<int, 7> listITemKnight{3, 4, 5, 6, 7, 204, 205};
    std::array<int, 7> listITemArcher{12, 13, 14, 15, 16, 211, 212};
    std::array<int, 7> listITemMage{21, 22, 23, 24, 25, 218, 219};
    std::array<int, 5> listITemArtifact{401, 402, 403, 404, 405};
    float remoteConfigPrize = 1;
    std::string timeOpen;
    std::shared_ptr<data::ItemModel> _itemsSlot1, _itemsSlot6;
    engine::Ref<engine::ui::Text> langSpin;

    // The draw's bounds (slot 0 up to a, 1 up to 0.4, ...) for the two item rarities.
    static int SlotForDraw(float r, int rarity1, int rarity6);
    // The pity rule: a low slot on every d-th spin is replaced.
    static int ApplyPity(int slot, int totalSpin);
    // Coins of a coin slot: the whole part of M x base x (zone / 2 + 1).
    static int CoinPrize(float m, int base, int zone);
    // The golden slot after `previous` (wrapping 7 -> 0; the first lands on 1).
    static int NextGoldenSlot(int previous) { return (previous + 1) % kGoldenSlots; }
    // Slot k sits k sectors clockwise from the pointer at rotation 0, and a
    // growing rotation turns the wheel clockwise on screen, so slot k is under
    // the pointer at rotation -k sectors (mod 360). The rotation a clockwise
    // spin of `turns` turns and a bit from `current` ends at, with `slot`
    // under the pointer (`jitter` in sectors, within the slot).
    static float FinalRotation(float current, int slot, int slots, int turns, float jitter);

    void SpinFreeAction();
    void SpinAction();
    void GoldenSpinAction();
    void SpinLuckySpin();
    // The golden spin of a purchase granted with `slot`.
    void SpinGoldLuckyspin(int slot);
    void startWheel(int curSpinItem);
    void finishWheel();
    void CheckPrizeLuckySpin();
    void CheckCounterLuckySpin();
    void ShowItem1Detail();
    void ShowItem2Detail();
    void RewardedVideoAdRewardedEvent();
    bool waitingForGolden() const { return waitingGolden_; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    // What a slot of the normal wheel holds: coins (the base the zone
    // scales), gems, one of the two drawn items, or an ally by its id.
    struct NormalPrize {
        enum class Kind { Coins, Gems, Item, Ally } kind = Kind::Coins;
        int amount = 0;
        std::shared_ptr<data::ItemModel> item;
    };
    NormalPrize NormalPrizeOf(int slot) const;
    void GrantNormal(int slot);
    void ShowNormal(int slot);
    void ShowFreeLabel(bool shortForm);
    engine::Routine CounterTimerReset();
    bool started_ = false;
    bool waitingGolden_ = false;
    float turnTarget_ = 0;
};

// The golden wheel's purchase: one golden spin per purchase of its pack.
class LuckyspinGoldController : public engine::Component {
public:
    InAppModel* bonusModel = nullptr;
    int packID = LuckySpinWheel::kGoldenPack;
    engine::Ref<engine::ui::Text> lblPrice;
    engine::Ref<LuckySpinWheel> _spinWheel;

    void SetBonusPackData(InAppModel* pack);
    void BuyluckyspinGold();
    void OnIapSuccess(const Tariff& tariff);
    void ClosePopup();

    // The grant of a golden spin (the store's dispatcher calls it): the slot
    // after the last, its prize granted now; the wheel shows it.
    struct Prize {
        int slot = 0;
        int coins = 0, gems = 0;
        std::vector<data::BonusItems> items;
        std::shared_ptr<data::TreaSureModel> box;
        std::vector<std::shared_ptr<data::TreasureItemModel>> boxRewards;
    };
    static void GrantGoldenSpin(const InAppModel* pack, const Tariff& tariff);
    // The golden slot of the run, and the prize not shown yet.
    static inline int lastGoldenSlot = 0;
    static inline std::shared_ptr<Prize> pendingPrize;
    // The prize of a golden slot (the pack contents by the draw j).
    static Prize PrizeOf(int slot, int j);
    // Shows a granted prize where no wheel turns (a purchase delivered at start).
    static void ShowPrize(const Prize& prize);

protected:
    void Start() override;
};

}  // namespace quorvel::store
