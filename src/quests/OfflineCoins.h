#pragma once
// Offline and push coins. While the player is away coins accrue per minute
// (up to six hours): the hub's button shows them and its claim popup pays
// them, or twice as many after a rewarded ad. A push message may leave
// coins, gems and stamina in three preferences: the host's push popup pays
// them, the coins doubled after an ad.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace quorvel::quests {

// The preferences of this part.
inline constexpr const char* kOfflineMinutesKey = "OflineMinutes";
inline constexpr const char* kX2CoinsOfflineKey = "x2CoinsOffline";
inline constexpr const char* kPushGemsKey = "GemsBonusFromPushMsg";
inline constexpr const char* kPushCoinsKey = "CoinBonusFromPushMsg";
inline constexpr const char* kPushStaminaKey = "StaminasBonusFromPushMsg";
inline constexpr const char* kX2CoinsPushKey = "x2CoinsPush";

// The hub's offline-coin button.
class OfflineCoinManager : public engine::Component {
public:
    static constexpr const char* kTemplate = "HomeOfflineCoins";
    static constexpr int kMaxMinutes = 360;

    engine::Ref<engine::ui::Text> lblCoins;
    int bonusCoins = 0;      // coins a minute
    int offLineminutes = 0;  // minutes counted, at most 360

    static OfflineCoinManager* GetInstance() { return engine::SceneInstance<OfflineCoinManager>::Get(); }

    // The base rate of a zone: `pastTen` when the player's stage in the zone
    // is 10 or more; `hard` / `normal`: the mode flags of the stage-10 record
    // consulted (none: both false). 0 in zone 1 below stage 10 and outside 1 to 10.
    static int BaseRate(int zone, bool pastTen, bool normal, bool hard);
    // The zone and stage of the stage-10 record a player's rate looks at.
    static void RecordOf(int zone, bool pastTen, int& recordZone, int& recordStage);

    void ClaimCoinOffline();
    void Hide();

protected:
    void Awake() override;
};

// The offline-coin claim popup of the home popup hub.
class OfflineCoinsClaim : public engine::Component {
public:
    static constexpr const char* kTemplate = "PopupOfflineCoinInfo";
    static constexpr float kDoubleDelay = 0.5f;

    engine::Ref<engine::ui::Text> lblCoins, lblTimes, lblCurCoins;
    engine::Ref<engine::ui::Button> btnX2;
    int coinsBonus = 0;
    int bonusMinutes = 0;
    bool isClaim = false;

    void SetOfflineCoinData(int coinsBonus, int bonusMinutes);
    void ClaimCoinsAction();
    void X2CoinAction();
    void ClaimOfflineCoins();

protected:
    void Awake() override;

private:
    void Pay(int coins, bool doubled);
};

// The push-reward popup of the popup host.
class NotificationMoneyControl : public engine::Component {
public:
    static constexpr const char* kTemplate = "popupNotificationMoney";
    static constexpr float kDoubleDelay = 1.0f;
    // The largest amounts a push message may leave; more is cut to these.
    static constexpr int kMaxCoins = 1'000'000;
    static constexpr int kMaxGems = 10'000;
    static constexpr int kMaxStamina = 1'000;

    engine::Ref<engine::ui::Text> lblCoins, lblGems, lblStaminas;
    engine::Ref<engine::GameObject> itemCoins, itemGems, itemStaminas;
    int curCoinsBonus = 0, curGemsBonus = 0, curStaminasBonus = 0;
    engine::Ref<engine::ui::Button> btnX2;
    bool isClaim = false;

    // The three keys as a push message left them, each cut to 0 .. its cap.
    static int ReadKey(const char* key, int cap);
    // True when any key holds something to pay.
    static bool HasReward();

    void Load();
    void ClaimCoinsAction();
    void X2CoinAction();
    void RequestRewardBasedVideo() {}

protected:
    void OnEnable() override;
};

void RegisterOfflineCoinTemplates();

}  // namespace quorvel::quests
