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

// Runs the ads manager against the local ads service and checks what a show leaves behind: the
// callbacks, the time scale, the listener volume, the panel and the log. Start sets the service's
// mode before it adds the component, so the manager's first loads already meet that mode. Wall
// time comes from a field the tests move by hand, apart from the frames they run. The service,
// clock provider, time scale and volume are shared by the whole process, so TearDown puts them
// back.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The provider reads the field on each call, so assigning to it moves wall time at once.
        // It holds this fixture's pointer and has to be reset before the fixture goes.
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
    // Neither flag is set when the ad closes early or cannot open: those two show only in the log.
    // NoFill is the one mode that calls the failure callback.
    struct Case {
        LocalAdsService::Mode mode;
        bool completes, fails;
        const char* line;
    } cases[] = {
        {LocalAdsService::Mode::Fill, true, false, "Rewarded ad full screen content closed."},
        {LocalAdsService::Mode::ClosedEarly, false, false, "Rewarded ad full screen content closed."},
        {LocalAdsService::Mode::FailToOpen, false, false,
         "Rewarded ad failed to open full screen content with error : The ad could not open"},
        {LocalAdsService::Mode::NoFill, false, true, "Rewarded ad failed to load an ad with error : No fill"},
    };
    for (const auto& c : cases) {
        log.Clear();
        AdsManager* ads = Start(c.mode);
        ASSERT_NE(ads, nullptr);
        // A value other than the default 1 tells a restored time scale from one merely set to 1.
        engine::Time::SetTimeScale(1.5f);  // double speed in battle
        int completed = 0, failed = 0;
        ads->ShowRewardVideoAds([&] { ++completed; }, [&] { ++failed; });
        // Checked before another frame runs, so the pause has to happen inside the show call
        // itself.
        if (!c.fails && c.mode != LocalAdsService::Mode::FailToOpen) {
            EXPECT_EQ(engine::Time::timeScale(), 0) << "paused while the ad plays";
            EXPECT_EQ(engine::AudioManager::Shared().listenerVolume(), 0);
        }
        // The time scale is 0 while the ad plays, so its countdown cannot run on scaled time.
        engine.RunFrames(60 * 7);
        EXPECT_EQ(completed, c.completes ? 1 : 0) << LocalAdsService::ModeName(c.mode);
        EXPECT_EQ(failed, c.fails ? 1 : 0) << LocalAdsService::ModeName(c.mode);
        EXPECT_EQ(engine::Time::timeScale(), 1.5f) << "the saved time scale comes back";
        EXPECT_EQ(engine::AudioManager::Shared().listenerVolume(), 1);
        EXPECT_TRUE(log.Has(c.line)) << LocalAdsService::ModeName(c.mode);
        EXPECT_EQ(AdPanel::GetInstance(), nullptr);
        // The manager goes before the next case, so that case's Start makes a new one with its own
        // loads.
        engine::Destroy(ads->gameObject());
        engine.RunFrames(2);
    }
}

TEST_F(AdsTest, ClosingTheRewardedPanelEarlyPaysNothing) {
    AdsManager* ads = Start(LocalAdsService::Mode::Fill);
    int completed = 0;
    ads->ShowRewardVideoAds([&] { ++completed; }, nullptr);
    engine.RunFrames(60);
    ASSERT_NE(AdPanel::GetInstance(), nullptr);
    EXPECT_GT(AdPanel::GetInstance()->remaining(), 3.0f);
    AdPanel::GetInstance()->Close();
    engine.RunFrames(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::AudioManager::Shared().listenerVolume(), 1);
    engine.RunFrames(40);
    EXPECT_TRUE(ads->IsRewardedReady()) << "a close loads the next ad";
}

TEST_F(AdsTest, InterstitialsKeepThreeMinutesApartUnlessForced) {
    AdsManager* ads = Start(LocalAdsService::Mode::Fill);
    ads->ShowInterstitialAds(false);
    EXPECT_EQ(AdPanel::GetInstance(), nullptr) << "the first gap starts when the manager is made";
    // One second past the 180-second gap. Frames do not move this clock.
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
    // Set while the forced ad is still on screen: that ad plays on, and the load its close starts
    // comes back empty.
    LocalAdsService::Shared().SetMode(LocalAdsService::Mode::NoFill);  // the reload after this one finds none
    engine.RunFrames(60 * 5);
    log.Clear();
    ads->ShowInterstitialAds(true);
    EXPECT_TRUE(log.Has("Interstitial ad is not ready yet."));
}

}  // namespace
