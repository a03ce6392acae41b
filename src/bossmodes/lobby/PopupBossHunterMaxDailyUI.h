#pragma once
// The lobby's popup when a player without VIP has used the day's fights: the
// VIP subscription, a reset of the day's counters for gems, or one more fight
// for a rewarded ad (while the day's ads last).
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace quorvel::bossmodes {

class BossSceneControl;

class PopupBossHunterMaxDailyUI : public engine::Component {
public:
    engine::ui::Text* lblAdsNotes = nullptr;
    engine::ui::Text* lblResetPrice = nullptr;
    engine::ui::Button* btnAds = nullptr;
    BossSceneControl* lobby = nullptr;

    void BeComeVip();
    void ResetDailyPlay();
    void ShowAdsPlay();
    void AdsFinised();
    // Ads left today: the remote count less the ones watched.
    static int AdsLeft();
    // The gems the reset costs (the remote setting).
    static int ResetPrice();
    void Refresh();

protected:
    void OnEnable() override;
};

}  // namespace quorvel::bossmodes
