/*
 * Keeps an interstitial and a rewarded ad loaded and passes them to LocalAdsService to be shown.
 * Each load answers through a callback that either marks its kind as ready or starts a delayed
 * retry, and the end of a show starts the next load. The callbacks that need the manager hold a
 * Ref and test it first, because it may be gone by the time they run. A rewarded show also pauses
 * and mutes the game, and RestoreAfterRewarded undoes both.
 */
#include "store/AdsManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Time.h"
#include "engine/audio/AudioManager.h"
#include "store/LocalAdsService.h"

namespace quorvel::store {
namespace {

engine::DateTime NowUtc() { return engine::WallClock::UtcNow(); }

}  // namespace

AdsManager* AdsManager::GetInstance() {
    if (auto* live = engine::SceneInstance<AdsManager>::Get()) return live;
    engine::GameObject* go = engine::GameObject::Create("AdsManager");
    engine::DontDestroyOnLoad(go);
    auto* manager = go->AddComponent<AdsManager>();
    // Published straight away, so the next GetInstance call finds this manager instead of creating
    // a second one.
    engine::SceneInstance<AdsManager>::Publish(manager, *manager);
    return manager;
}

// The interstitial gap counts from here, so an unforced one cannot show in the manager's first 180
// seconds.
void AdsManager::Awake() { lastShowAdsInter = NowUtc(); }

void AdsManager::Start() {
    if (engine::SceneInstance<AdsManager>::Get()) return;
    // Reached only when no manager is published. The first loads then run on the manager
    // GetInstance returns, not through `this`.
    AdsManager* manager = GetInstance();
    manager->LoadInterstitialAd();
    manager->LoadRewardedAd();
}

bool AdsManager::IsRewardedReady() const { return rewardedLoaded_ && !LocalAdsService::Shared().Showing(); }

float AdsManager::RetryDelay(int attempt) {
    if (attempt <= 0) return 15.0f;
    if (attempt == 1) return 30.0f;
    return 60.0f;
}

engine::Routine AdsManager::LoadLater(bool rewarded, float seconds) {
    // Real time keeps running while a rewarded ad holds the time scale at 0, so a pause does not
    // hold up the retry.
    co_await engine::WaitRealtime(seconds);
    if (rewarded)
        LoadRewardedAd();
    else
        LoadInterstitialAd();
}

void AdsManager::RetryLoad(bool rewarded) {
    int& failures = rewarded ? rewardedFailures_ : interstitialFailures_;
    engine::RoutineHandle& retry = rewarded ? rewardedRetry_ : interstitialRetry_;
    // Read before the count goes up: the first failure sees 0 and waits 15 s, the second sees 1
    // and waits 30 s, later ones wait 60 s.
    const float delay = RetryDelay(failures);
    ++failures;
    engine::Log::Info(std::string(rewarded ? "Rewarded" : "Interstitial") + " ad: loading again in " +
                      engine::numfmt::UpToTwoDecimals(delay) + " s.");
    // The old routine has to stop before its handle is overwritten, or two retries of one kind
    // could wait at once.
    retry.Stop();
    retry = StartCoroutine(LoadLater(rewarded, delay));
}

void AdsManager::LoadInterstitialAd() {
    // A load started directly replaces a waiting retry, which would otherwise fire later and clear
    // the ready flag again.
    interstitialRetry_.Stop();
    interstitialLoaded_ = false;
    engine::Log::Info("Loading the interstitial ad.");
    LocalAdsService::Shared().Load(
        this, AdKind::Interstitial, [self = engine::Ref<AdsManager>(this)](bool ok, const std::string& text) {
            AdsManager* m = self.get();
            if (!m) return;
            if (!ok) {
                // No ad this time: not a failure of the game, and not the end of ads for the run.
                engine::Log::Warning("interstitial ad failed to load an ad with error : " + text);
                m->RetryLoad(false);
                return;
            }
            engine::Log::Info("Interstitial ad loaded with response : " + text);
            // Back to 0, so the next failure starts again at 15 s.
            m->interstitialFailures_ = 0;
            m->interstitialLoaded_ = true;
        });
}

void AdsManager::LoadRewardedAd() {
    rewardedRetry_.Stop();
    rewardedLoaded_ = false;
    engine::Log::Info("Loading the rewarded ad.");
    LocalAdsService::Shared().Load(
        this, AdKind::Rewarded, [self = engine::Ref<AdsManager>(this)](bool ok, const std::string& text) {
            AdsManager* m = self.get();
            if (!m) return;
            if (!ok) {
                engine::Log::Warning("Rewarded ad failed to load an ad with error : " + text);
                // The rewarded kind has its own count and retry handle, so its failures do not
                // lengthen the interstitial's waits.
                m->RetryLoad(true);
                return;
            }
            engine::Log::Info("Rewarded ad loaded with response : " + text);
            m->rewardedFailures_ = 0;
            m->rewardedLoaded_ = true;
        });
}

void AdsManager::RestoreAfterRewarded() {
    // Both the reward and the close callback come here, and only the first call acts. If
    // `onComplete` sets a new time scale after the reward, the later close leaves it alone.
    if (!rewardedShowing_) return;
    rewardedShowing_ = false;
    engine::Time::SetTimeScale(lastTimeScale);
    engine::AudioManager::Shared().SetListenerVolume(1);
}

void AdsManager::ShowRewardVideoAds(const std::function<void()>& onComplete, const std::function<void()>& onFailed) {
    if (!IsRewardedReady()) {
        if (onFailed) onFailed();
        return;
    }
    rewardedLoaded_ = false;  // one show per loaded ad
    // Saved before the pause on the next line; read afterwards it would be 0, and restoring it
    // would leave the game frozen.
    lastTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    engine::AudioManager::Shared().SetListenerVolume(0);
    rewardedShowing_ = true;
    engine::Ref<AdsManager> self(this);
    // Told once: the reward, or `onFailed` when the ad ends without it.
    auto ended = std::make_shared<bool>(false);
    // The flag is a shared_ptr captured by value, so the copies of this lambda and the reward
    // callback all test the same bool. A close that follows a reward finds it true and does not
    // call `onFailed`.
    auto unpaid = [ended, onFailed] {
        if (*ended) return;
        *ended = true;
        if (onFailed) onFailed();
    };
    LocalAdsService::Callbacks cb;
    cb.paid = [](double value, const std::string& currency) {
        engine::Log::Info("Rewarded ad paid " + engine::numfmt::UpToTwoDecimals(value) + " " + currency + ".");
    };
    cb.impression = [] { engine::Log::Info("Rewarded ad recorded an impression."); };
    cb.clicked = [] { engine::Log::Info("Rewarded ad was clicked."); };
    cb.opened = [] { engine::Log::Info("Rewarded ad full screen content opened."); };
    cb.rewarded = [self, onComplete, ended] {
        AdsManager* m = self.get();
        // Restored first, so `onComplete` runs with the game's time and sound back on.
        if (m) m->RestoreAfterRewarded();
        if (*ended) return;
        *ended = true;
        if (onComplete) onComplete();
    };
    cb.closed = [self, unpaid] {
        engine::Log::Info("Rewarded ad full screen content closed.");
        AdsManager* m = self.get();
        if (m) m->RestoreAfterRewarded();  // closed before paying: the game comes back as it was
        unpaid();
        if (m) m->LoadRewardedAd();
    };
    cb.failedToOpen = [self, unpaid](const std::string& error) {
        engine::Log::Warning("Rewarded ad failed to open full screen content with error : " + error);
        AdsManager* m = self.get();
        if (m) m->RestoreAfterRewarded();
        unpaid();
        if (m) m->LoadRewardedAd();
    };
    LocalAdsService::Shared().Show(AdKind::Rewarded, std::move(cb));
}

void AdsManager::ShowInterstitialAds(bool force) {
    if (!interstitialLoaded_ || LocalAdsService::Shared().Showing()) {
        engine::Log::Warning("Interstitial ad is not ready yet.");
        return;
    }
    const engine::DateTime now = NowUtc();
    // `force` skips only the time gap, not the readiness test above. Unforced, 179 s since the
    // last show is too early and 180 s is enough.
    if (force || now.SecondsSince(lastShowAdsInter) >= 180.0) {
        interstitialLoaded_ = false;
        // A forced show restarts the gap too, so the next unforced one waits the full 180 s from
        // here.
        lastShowAdsInter = now;
        engine::Ref<AdsManager> self(this);
        LocalAdsService::Callbacks cb;
        cb.closed = [self] {
            engine::Log::Info("Interstitial Ad full screen content closed.");
            if (auto* m = self.get()) m->LoadInterstitialAd();
        };
        cb.failedToOpen = [self](const std::string& error) {
            engine::Log::Warning("Interstitial ad failed to open full screen content with error : " + error);
            if (auto* m = self.get()) m->LoadInterstitialAd();
        };
        LocalAdsService::Shared().Show(AdKind::Interstitial, std::move(cb));
    }
    engine::Log::Info("Showing interstitial ad.");
}

}  // namespace quorvel::store
