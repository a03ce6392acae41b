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
    engine::SceneInstance<AdsManager>::Publish(manager, *manager);
    return manager;
}

void AdsManager::Awake() { lastShowAdsInter = NowUtc(); }

void AdsManager::Start() {
    if (engine::SceneInstance<AdsManager>::Get()) return;
    AdsManager* manager = GetInstance();
    manager->LoadInterstitialAd();
    manager->LoadRewardedAd();
}

bool AdsManager::IsRewardedReady() const { return rewardedLoaded_ && !LocalAdsService::Shared().Showing(); }

void AdsManager::LoadInterstitialAd() {
    interstitialLoaded_ = false;
    engine::Log::Info("Loading the interstitial ad.");
    LocalAdsService::Shared().Load(
        this, AdKind::Interstitial, [self = engine::Ref<AdsManager>(this)](bool ok, const std::string& text) {
            AdsManager* m = self.get();
            if (!m) return;
            if (!ok) {
                engine::Log::Error("interstitial ad failed to load an ad with error : " + text);
                return;
            }
            engine::Log::Info("Interstitial ad loaded with response : " + text);
            m->interstitialLoaded_ = true;
        });
}

void AdsManager::LoadRewardedAd() {
    rewardedLoaded_ = false;
    engine::Log::Info("Loading the rewarded ad.");
    LocalAdsService::Shared().Load(this, AdKind::Rewarded,
                                   [self = engine::Ref<AdsManager>(this)](bool ok, const std::string& text) {
                                       AdsManager* m = self.get();
                                       if (!m) return;
                                       if (!ok) {
                                           engine::Log::Error("Rewarded ad failed to load an ad with error : " + text);
                                           return;
                                       }
                                       engine::Log::Info("Rewarded ad loaded with response : " + text);
                                       m->rewardedLoaded_ = true;
                                   });
}

void AdsManager::RestoreAfterRewarded() {
    if (!rewardedShowing_) return;
    rewardedShowing_ = false;
    engine::Time::SetTimeScale(lastTimeScale);
    engine::AudioManager::Shared().SetListenerVolume(1);
}

void AdsManager::ShowRewardVideoAds(std::function<void()> onComplete, std::function<void()> onFailed) {
    if (!IsRewardedReady()) {
        if (onFailed) onFailed();
        return;
    }
    rewardedLoaded_ = false;  // one show per loaded ad
    lastTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    engine::AudioManager::Shared().SetListenerVolume(0);
    rewardedShowing_ = true;
    engine::Ref<AdsManager> self(this);
    LocalAdsService::Callbacks cb;
    cb.paid = [](double value, const std::string& currency) {
        engine::Log::Info("Rewarded ad paid " + engine::numfmt::UpToTwoDecimals(value) + " " + currency + ".");
    };
    cb.impression = [] { engine::Log::Info("Rewarded ad recorded an impression."); };
    cb.clicked = [] { engine::Log::Info("Rewarded ad was clicked."); };
    cb.opened = [] { engine::Log::Info("Rewarded ad full screen content opened."); };
    cb.rewarded = [self, onComplete] {
        AdsManager* m = self.get();
        if (m) m->RestoreAfterRewarded();
        if (onComplete) onComplete();
    };
    cb.closed = [self] {
        engine::Log::Info("Rewarded ad full screen content closed.");
        AdsManager* m = self.get();
        if (!m) return;
        m->RestoreAfterRewarded();  // closed before paying: the game comes back as it was
        m->LoadRewardedAd();
    };
    cb.failedToOpen = [self](const std::string& error) {
        engine::Log::Error("Rewarded ad failed to open full screen content with error : " + error);
        AdsManager* m = self.get();
        if (!m) return;
        m->RestoreAfterRewarded();
        m->LoadRewardedAd();
    };
    LocalAdsService::Shared().Show(AdKind::Rewarded, std::move(cb));
}

void AdsManager::ShowInterstitialAds(bool force) {
    if (!interstitialLoaded_ || LocalAdsService::Shared().Showing()) {
        engine::Log::Error("Interstitial ad is not ready yet.");
        return;
    }
    const engine::DateTime now = NowUtc();
    if (force || now.SecondsSince(lastShowAdsInter) >= 180.0) {
        interstitialLoaded_ = false;
        lastShowAdsInter = now;
        engine::Ref<AdsManager> self(this);
        LocalAdsService::Callbacks cb;
        cb.closed = [self] {
            engine::Log::Info("Interstitial Ad full screen content closed.");
            if (auto* m = self.get()) m->LoadInterstitialAd();
        };
        cb.failedToOpen = [self](const std::string& error) {
            engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error);
            if (auto* m = self.get()) m->LoadInterstitialAd();
        };
        LocalAdsService::Shared().Show(AdKind::Interstitial, std::move(cb));
    }
    engine::Log::Info("Showing interstitial ad.");
}

}  // namespace quorvel::store
