// The channel bar of a hunter boss: it starts half full and fills by itself
// in the skill's time; full is the boss's success, emptied by the heroes'
// hits or 20 s gone is its failure, and a stopped channel says nothing.
#include <gtest/gtest.h>

#include <memory>

#include "bossmodes/hunters/BossChannelsControl.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "shell/GameSession.h"

namespace {

using quorvel::bossmodes::BossChannelsControl;

class BossChannelsTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
    BossChannelsControl* bar = nullptr;
    int successes = 0, failures = 0;

    void SetUp() override {
        bar = engine::GameObject::Create("Boss")->AddComponent<BossChannelsControl>();
        bar->OnChannelsSuccesDelegate.Connect([this] { ++successes; });
        bar->OnChannelsFailDelegate.Connect([this] { ++failures; });
    }
    void TearDown() override {
        engine_.reset();
        quorvel::shell::GameSession::Current().ResetAll();
    }
    void Begin(float fillSeconds, float total = 1000) {
        quorvel::data::SkillModel skill;
        skill.timeProgress = fillSeconds;
        bar->SetChannelsData(skill, total);
    }
    void Seconds(float s) { engine_->RunFrames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(BossChannelsTest, UntouchedTheBarFillsInHalfTheSkillsTimeAndTheBossSucceeds) {
    Begin(5);  // empty to full in 5 s (20 a step): from half full, 2.5 s
    EXPECT_NEAR(bar->curDefence, 500, 20) << "half full, and the first step at once";
    Seconds(2.3f);
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(bar->isProgressing);
    Seconds(0.5f);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    Seconds(25);
    EXPECT_EQ(successes + failures, 1) << "one outcome a channel";
}

TEST_F(BossChannelsTest, HitsThatEmptyTheBarFailTheChannelAndLaterHitsChangeNothing) {
    Begin(5);
    Seconds(0.5f);
    bar->OnHitDamage(300);
    EXPECT_EQ(failures, 0);
    bar->OnHitDamage(600);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(bar->isProgressing);
    bar->OnHitDamage(600);
    Seconds(5);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
}

TEST_F(BossChannelsTest, ABarHeldBetweenEmptyAndFullFailsAfterTwentySeconds) {
    Begin(5);
    // Each step adds 20; hits take about as much back.
    for (int i = 0; i < 19 * 10; ++i) {
        Seconds(0.1f);
        bar->OnHitDamage(20);
    }
    EXPECT_EQ(successes + failures, 0) << "still channelling at 19 s";
    Seconds(1.5f);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
}

TEST_F(BossChannelsTest, AStoppedOrRestartedChannelEndsWithoutAnOutcome) {
    Begin(5);
    Seconds(1);
    bar->StopChannel();
    Seconds(5);
    EXPECT_EQ(successes + failures, 0);
    Begin(5);
    Seconds(1);
    Begin(100);  // a new channel replaces the running one, half full again
    EXPECT_NEAR(bar->curDefence, 500, 1);
    Seconds(3);
    EXPECT_EQ(successes + failures, 0);
}

}  // namespace
