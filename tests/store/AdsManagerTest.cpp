// The ads manager on the local stand-in: each switch, the time scale and
// volume afterwards, and the interstitial's gap.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioManager.h"
#include "store/AdPanel.h"
#include "store/AdsManager.h"
#include "store/LocalAdsService.h"

using quorvel::store::AdPanel;
using quorvel::store::AdsManager;
using quorvel::store::LocalAdsService;

namespace {

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WallClock::SetUtcProvider([this] { return now; });
        engine::Time::SetTimeScale(1);
        engine::AudioManager::Shared().SetListenerVolume(1);
    }
    void TearDown() override {
        LocalAdsService::Shared().ClearMode();
        engine::WallClock::ResetUtcProvider();
        engine::Time::SetTimeScale(1);
        engine::AudioManager::Shared().SetListenerVolume(1);
    }
    // A scene's manager component makes the run's manager and its first loads.
    AdsManager* Start(LocalAdsService::Mode mode) {
        LocalAdsService::Shared().SetMode(mode);
        engine::GameObject::Create("Scene")->AddComponent<AdsManager>();
        engine.RunFrames(40);
        return engine::SceneInstance<AdsManager>::Get();
    }
    engine::DateTime now{2026, 5, 1, 12, 0, 0};
    engine::Engine engine;
    engine::LogCapture log;
};

TEST_F(AdsTest, RewardedAdByMode) {
    struct Case {
        LocalAdsService::Mode mode;
        bool completes, fails;
        const char* line;
    } cases[] = {
        {LocalAdsService::Mode::Fill, true, false, "Rewarded ad full screen content closed."},
        {LocalAdsService::Mode::ClosedEarly, false, true, "Rewarded ad full screen content closed."},
        {LocalAdsService::Mode::FailToOpen, false, true,
         "Rewarded ad failed to open full screen content with error : The ad could not open"},
        {LocalAdsService::Mode::NoFill, false, true, "Rewarded ad failed to load an ad with error : No fill"},
    };
    for (const auto& c : cases) {
        log.Clear();
        AdsManager* ads = Start(c.mode);
        ASSERT_NE(ads, nullptr);
        engine::Time::SetTimeScale(1.5f);  // double speed in battle
        int completed = 0, failed = 0;
        ads->ShowRewardVideoAds([&] { ++completed; }, [&] { ++failed; });
        if (c.mode == LocalAdsService::Mode::Fill || c.mode == LocalAdsService::Mode::ClosedEarly) {
            EXPECT_EQ(engine::Time::timeScale(), 0) << "paused while the ad plays";
            EXPECT_EQ(engine::AudioManager::Shared().listenerVolume(), 0);
        }
        engine.RunFrames(60 * 7);
        EXPECT_EQ(completed, c.completes ? 1 : 0) << LocalAdsService::ModeName(c.mode);
        EXPECT_EQ(failed, c.fails ? 1 : 0) << LocalAdsService::ModeName(c.mode);
        EXPECT_EQ(engine::Time::timeScale(), 1.5f) << "the saved time scale comes back";
        EXPECT_EQ(engine::AudioManager::Shared().listenerVolume(), 1);
        EXPECT_TRUE(log.Has(c.line)) << LocalAdsService::ModeName(c.mode);
        EXPECT_EQ(AdPanel::GetInstance(), nullptr);
        engine::Destroy(ads->gameObject());
        engine.RunFrames(2);
    }
}

TEST_F(AdsTest, ClosingTheRewardedPanelEarlyPaysNothing) {
    AdsManager* ads = Start(LocalAdsService::Mode::Fill);
    int completed = 0, failed = 0;
    ads->ShowRewardVideoAds([&] { ++completed; }, [&] { ++failed; });
    engine.RunFrames(60);
    ASSERT_NE(AdPanel::GetInstance(), nullptr);
    EXPECT_GT(AdPanel::GetInstance()->remaining(), 3.0f);
    AdPanel::GetInstance()->Close();
    engine.RunFrames(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(failed, 1) << "an ad that ends unpaid says so, once";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::AudioManager::Shared().listenerVolume(), 1);
    engine.RunFrames(40);
    EXPECT_TRUE(ads->IsRewardedReady()) << "a close loads the next ad";
}

TEST_F(AdsTest, InterstitialsKeepThreeMinutesApartUnlessForced) {
    AdsManager* ads = Start(LocalAdsService::Mode::Fill);
    ads->ShowInterstitialAds(false);
    EXPECT_EQ(AdPanel::GetInstance(), nullptr) << "the first gap starts when the manager is made";
    now = now.AddSeconds(181);
    ads->ShowInterstitialAds(false);
    EXPECT_NE(AdPanel::GetInstance(), nullptr);
    engine.RunFrames(60 * 4);
    EXPECT_EQ(AdPanel::GetInstance(), nullptr);
    now = now.AddSeconds(60);
    ads->ShowInterstitialAds(false);
    EXPECT_EQ(AdPanel::GetInstance(), nullptr) << "one minute later: not again";
    ads->ShowInterstitialAds(true);
    EXPECT_NE(AdPanel::GetInstance(), nullptr) << "forced";
    LocalAdsService::Shared().SetMode(LocalAdsService::Mode::NoFill);  // the reload after this one finds none
    engine.RunFrames(60 * 5);
    log.Clear();
    ads->ShowInterstitialAds(true);
    EXPECT_TRUE(log.Has("Interstitial ad is not ready yet."));
}

// One no-fill never ends ads for the run: the load is tried again after
// 15 s, 30 s, then every 60 s, until an ad comes; then the series starts over.
TEST_F(AdsTest, AFailedLoadIsTriedAgainWithBackOff) {
    EXPECT_EQ(AdsManager::RetryDelay(0), 15.0f);
    EXPECT_EQ(AdsManager::RetryDelay(1), 30.0f);
    EXPECT_EQ(AdsManager::RetryDelay(2), 60.0f);
    EXPECT_EQ(AdsManager::RetryDelay(7), 60.0f);
    AdsManager* ads = Start(LocalAdsService::Mode::NoFill);
    EXPECT_FALSE(ads->IsRewardedReady());
    EXPECT_TRUE(ads->RetryPending(true));
    EXPECT_TRUE(ads->RetryPending(false));
    const auto loads = [&] { return log.Count("Loading the rewarded ad."); };
    const size_t first = loads();
    engine.RunFrames(60 * 14);
    EXPECT_EQ(loads(), first) << "not before 15 s";
    engine.RunFrames(60 * 2);
    EXPECT_EQ(loads(), first + 1) << "again after 15 s";
    engine.RunFrames(60 * 28);
    EXPECT_EQ(loads(), first + 1) << "the next wait is 30 s";
    engine.RunFrames(60 * 2);
    EXPECT_EQ(loads(), first + 2);
    EXPECT_TRUE(log.Has("Rewarded ad: loading again in 60 s."));
    EXPECT_EQ(log.Count("Rewarded ad failed to load an ad with error : No fill"), 3u);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    LocalAdsService::Shared().SetMode(LocalAdsService::Mode::Fill);  // the ads service has ads again
    engine.RunFrames(60 * 61);
    EXPECT_TRUE(ads->IsRewardedReady()) << "a later load succeeds";
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_FALSE(ads->RetryPending(true));
    LocalAdsService::Shared().SetMode(LocalAdsService::Mode::NoFill);
    log.Clear();
    int failed = 0;
    ads->ShowRewardVideoAds(nullptr, [&] { ++failed; });  // shown; the reload after it finds none
    engine.RunFrames(60 * 7);
    EXPECT_TRUE(log.Has("Rewarded ad: loading again in 15 s.")) << "a success starts the series over";
}

}  // namespace
