#pragma once
// The battle pass: the season's ladder of tiers, each with a free and a
// golden track of rewards, the claim of everything reached, the pass and
// its three packs (which raise the pass level, lift the points to a floor
// and add event quests), the candle shop that sells event points, and the
// season's countdown to its end and to its close.
//
// The store grants the pass, its packs and the candles when a purchase is
// delivered (RegisterPassGrants); the screens only redraw.
#include <string>
#include <vector>

#include "data/BonusItems.h"
#include "data/Event1YearDBModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "quests/QuestsUi.h"
#include "quests/SeasonData.h"

namespace quorvel::quests {

// The store's packs of the season.
inline constexpr int kPassPack = 4002;
inline constexpr int kPassPackSilver = 4004, kPassPackGold = 4005, kPassPackUpgrade = 4006;
inline constexpr int kCandlePack = 4010;
inline constexpr int kCandlePoints = 20;

// Applies a pass pack to a season record: the pass, the pass level and the
// points floor. True when the pass level rose to 2 or 3 (two more event
// quests today).
bool ApplyPassPack(data::Event1YearDBModel& record, int packID);
// The grants of the pass, its packs and the candles, for the store's
// dispatcher (a delivered purchase is granted whatever screen is open).
void RegisterPassGrants();
// Merges tier rewards: coins with coins, gems with gems, others by item id.
std::vector<data::BonusItems> MergeRewards(const std::vector<LevelBonusItemModel>& rewards);

class BattlePassCell : public engine::Component {
public:
    engine::Ref<engine::GameObject> claimedObj, lockObj, canClaimOBj;
    std::vector<RewardSlot> listBonusItem;
    bool isLock = true, isClaim = false, isGoldenPass = false;
    const BattlePassAssetModel* _battlePassAsset = nullptr;
    std::vector<LevelBonusItemModel> _listBattlPassItem;

    void SetData(const BattlePassAssetModel& tier, bool golden);
    void MarkClaimed();
};

class Event1YearBattlePassCell : public engine::Component {
public:
    static constexpr float kHeight = 300, kClaimHeight = 420;
    engine::Ref<BattlePassCell> goldenPassCell, freePassCell;
    engine::Ref<engine::ui::Image> _slProgreess;
    engine::Ref<engine::ui::Text> lblPoint;
    engine::Ref<engine::GameObject> canClaimOBj;
    const BattlePassAssetModel* _battlePassAssetModel = nullptr;

    void SetData(const BattlePassAssetModel& tier, const BattlePassAssetModel* next);
    void ShowClaim(bool show);
};

class Even1YearDetailUI : public engine::Component {
public:
    static constexpr const char* kTemplate = "PopupBattlePass";
    static constexpr const char* kPacksTemplate = "PopupBuyPass";
    static constexpr const char* kCandleTemplate = "PopupCandleShop";

    static Even1YearDetailUI* GetInstance() { return engine::SceneInstance<Even1YearDetailUI>::Get(); }

    engine::Ref<engine::ui::Text> lblTitle, lblSeasonTime, lblPoint, lblCurrentLevel, lblSeasonName, lblPrice;
    engine::Ref<engine::GameObject> btnBuyBattlePass, btnActiveBattlePass, btnUpgradePass, endObj, btnShopCandle;
    engine::Ref<engine::ui::Image> imgProgress;
    engine::Ref<engine::GameObject> contentPanel;
    std::vector<engine::Ref<Event1YearBattlePassCell>> listBattlePassCell;
    int packID = kPassPack;
    bool isBuyIAP = false;
    int curGiftID = -1;

    void LoadBattlePass();
    // Claims every reward reached and open; the rewards granted (merged).
    std::vector<data::BonusItems> ClaimListItem();
    void BuyIAPPack();
    void OnIapSuccess(int boughtPack);
    void ShowPopupBuyPass();
    void ShowCandleShop();
    void ClosePopup();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine SeasonCountdown();
    engine::Routine ClosingCountdown(int64_t seconds);
    void ShowCountdown(int64_t seconds);
};

// One pack offer of the pass-pack popup.
class Event1YearIAPPass : public engine::Component {
public:
    int packID = kPassPackSilver;
    engine::Ref<engine::GameObject> activeOBj, priceObj;
    engine::Ref<engine::ui::Text> lblName, lblDes, lblPrice;
    bool isActived = false;

    void ReloadData();
    void BuyPackBonus();
    void OnIapSuccess();
};

// The candle shop's offer: event points for a purchase.
class CandleShopCell : public engine::Component {
public:
    int packID = kCandlePack;
    int candle = kCandlePoints;
    engine::Ref<engine::ui::Text> lblPrice;

    void BuyIApPack();
    void OnIapSuccess();

protected:
    void Awake() override;
};

// The template of one tier row.
const char* kRowTemplate();
void RegisterBattlePassTemplates();

}  // namespace quorvel::quests
