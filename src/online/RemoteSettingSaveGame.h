#pragma once
// The remote tuning values of the run. Each value is mirrored into the
// preferences, so a start begins with the last values received before the
// service has answered.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Signal.h"

namespace quorvel::online {

class RemoteSettingSaveGame : public engine::Component {
public:
    static constexpr const char* kDefaultSpinList = "20#15#10#5#5#5#5#5#5#5";

    // The instance; made on first use as a persistent object.
    static RemoteSettingSaveGame* GetInstance();

    bool speedX2 = false;
    int speedUpLevel = 20;
    float LuckySpinPurchaseUser = 0;
    float LuckySpinNormalUser = 0;
    float LuckySpinADSUser = 0;
    float LuckySpinHardCoreUser = 0;
    float LuckySpinPlayLessUser = 0;
    std::vector<int> listNumbLuckySpinByZone;
    bool adsHardCorePlayer = true;
    bool saleOff = false;
    bool spendUserSaleOff = false;
    bool showOfflineCoins = true;
    float replayValue = 1;
    int bossHunterDaily = 0;
    int gemResetBossHunter = 0;
    int numbAdsBossHunter = 0;
    int day1CoinsGift = 20000;
    bool adsBanner = false;  // no setting turns the banner on

    // Fills every value from its preference cache and subscribes to the service.
    void LoadDefault();
    void HandleRemoteSettings(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);

    // "a#b#c" as integers. A text with a piece that is not an integer is
    // refused as a whole (false, `out` untouched), so zone positions never shift.
    static bool ParseSpinList(const std::string& text, std::vector<int>& out);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::SignalToken token_ = 0;
    bool subscribed_ = false;
};

}  // namespace quorvel::online
