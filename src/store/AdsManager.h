#pragma once
// The game's one ads manager: keeps one interstitial and one rewarded ad
// loaded, shows interstitials at most once every three minutes unless
// forced, and shows rewarded ads with the game paused and muted.
//
// A rewarded ad that ends without paying (closed early, or failing to open)
// gives back the saved time scale and the volume as a paid one does;
// `onComplete` runs only when the reward is earned.
#include <functional>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"

namespace quorvel::store {

class AdsManager : public engine::Component {
public:
    static AdsManager* GetInstance();

    std::function<void()> onCompleteVideoAdsEvent, onFailedVideoAdsEvent;
    bool getRewarded = false;
    float lastTimeScale = 1;
    engine::DateTime lastShowAdsInter;

    void ShowRewardVideoAds(const std::function<void()>& onComplete, const std::function<void()>& onFailed);
    void ShowInterstitialAds(bool force);
    bool IsRewardedReady() const;
    bool IsInterstitialReady() const { return interstitialLoaded_; }
    void LoadInterstitialAd();
    void LoadRewardedAd();

    // A rewarded ad is on screen (the game is paused for it).
    bool rewardedShowing() const { return rewardedShowing_; }

    // A load that found no ad is tried again after 15 s, then 30 s, then
    // every 60 s until one loads (real time); a load that succeeds starts
    // the series again. The delay before retry number `attempt` (from 0).
    static float RetryDelay(int attempt);
    // True while a retry of that kind waits.
    bool RetryPending(bool rewarded) const {
        return rewarded ? rewardedRetry_.IsRunning() : interstitialRetry_.IsRunning();
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void RestoreAfterRewarded();
    void RetryLoad(bool rewarded);
    engine::Routine LoadLater(bool rewarded, float seconds);
    int interstitialFailures_ = 0;
    int rewardedFailures_ = 0;
    engine::RoutineHandle interstitialRetry_, rewardedRetry_;
    bool interstitialLoaded_ = false;
    bool rewardedLoaded_ = false;
    bool rewardedShowing_ = false;
};

}  // namespace quorvel::store
