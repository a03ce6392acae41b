// The HUD pieces and the zone-run state: progress-bar milestones, the wave
// banner's text, the skill group's side, the supply bird's prize and the
// zone run's buffs and rewards.
#include "battle/BattleFixture.h"
#include "battle/BirdSupplyUI.h"
#include "battle/PanelWaveStep.h"
#include "battle/SkillGroupUI.h"
#include "battle/WaveProgressBar.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/ui/RectTransform.h"

namespace battletest {
namespace {

using namespace quorvel::battle;

class HudTest : public BattleFixture {
protected:
    WaveProgressBar* bar = nullptr;
    std::vector<engine::ui::RectTransform*> stones;

    // The same stones go into the bar and into `stones`, so a test can read the positions SetUp
    // writes. Both lists are appended to, so call this once per test.
    void MakeBar(int milestones) {
        auto* obj = engine::GameObject::Create("Bar");
        auto* bg = obj->AddComponent<engine::ui::RectTransform>();
        bg->sizeDelta = {40, 470};
        bar = obj->AddComponent<WaveProgressBar>();
        bar->_bgTrans = bg;
        for (int i = 0; i < milestones; ++i) {
            auto* s = engine::GameObject::Create("Stone", obj)->AddComponent<engine::ui::RectTransform>();
            stones.push_back(s);
            bar->_mileStoneTrans.push_back(s);
        }
    }
};

// The 20 enemies end at 5, 15 and 20 counted across the waves, and each takes 20 units of the bar:
// -100, -300, -400. The expected 23 equals those 20 enemies plus three delays of 1 s.
TEST_F(HudTest, MilestonesSitWhereEachWavesEnemiesEnd) {
    level->listWaveLevel = {Wave(1, 5), Wave(1, 10), Wave(1, 5)};
    Begin();
    // The spawner must have loaded its current level before the bar lays out its stones.
    UntilWavesStart();
    MakeBar(5);
    bar->SetUp();
    EXPECT_FLOAT_EQ(stones[0]->anchoredPosition.y, -100);
    EXPECT_FLOAT_EQ(stones[1]->anchoredPosition.y, -300);
    EXPECT_FLOAT_EQ(stones[2]->anchoredPosition.y, -400);
    EXPECT_FALSE(stones[3]->gameObject()->activeSelf()) << "five milestones and three waves: two stay hidden";
    EXPECT_FLOAT_EQ(bar->_totalTimeOfWave, 23);
}

// With a total of zero enemies there is nothing to divide the bar by; the step must come out as 0,
// not as an infinite or undefined number.
TEST_F(HudTest, ALevelWithoutEnemiesHidesItsMilestones) {
    level->listWaveLevel = {Wave(1, 0), Wave(1, 0)};
    Begin();
    UntilWavesStart();
    MakeBar(3);
    bar->SetUp();
    for (auto* s : stones) EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bar->_yPosStoneStep, 0);
}

TEST_F(HudTest, WaveBannerText) {
    EXPECT_EQ(PanelWaveStep::WaveBannerText(3, 10), "Wave 3/10");
    // The last wave drops the numbers altogether.
    EXPECT_EQ(PanelWaveStep::WaveBannerText(10, 10), "Final Wave");
}

// Setting 1 anchors the group to the left edge with x = 72, and 0 mirrors it to the right edge
// with x = -72. One group is switched both ways, so the anchor has to be rewritten along with the
// offset.
TEST_F(HudTest, SkillButtonsGoToTheSideTheSettingNames) {
    auto* obj = engine::GameObject::Create("Skills");
    auto* rt = obj->AddComponent<engine::ui::RectTransform>();
    auto* group = obj->AddComponent<SkillGroupUI>();
    engine::Preferences::Shared().SetInt("SKILL_AREA", 1);
    group->UpdateSideArea();
    EXPECT_EQ(rt->anchoredPosition, (engine::Vector2{72, -625}));
    EXPECT_FLOAT_EQ(rt->anchorMin.x, 0);
    engine::Preferences::Shared().SetInt("SKILL_AREA", 0);
    group->UpdateSideArea();
    EXPECT_EQ(rt->anchoredPosition, (engine::Vector2{-72, -625}));
    EXPECT_FLOAT_EQ(rt->anchorMin.x, 1);
}

TEST_F(HudTest, TheSupplyBirdsPrizeAndItsGemlessDraws) {
    // A fixed seed makes the draws repeat, so the statistical check below gives the same result on
    // every run.
    engine::Random::Seed(5);
    // 5 and 6 pin the boundary: up to five claims each draw carries gems, from six on some carry
    // none.
    struct Case {
        int claimed;
        bool gemless;
    } cases[] = {{0, false}, {5, false}, {6, true}, {40, true}};
    for (const auto& c : cases) {
        int none = 0;
        for (int i = 0; i < 900; ++i) {
            int coins = 0, gems = 0;
            BirdSupplyUI::DrawPrize(c.claimed, coins, gems);
            ASSERT_GE(coins, 200);
            ASSERT_LE(coins, 999);
            if (gems == 0)
                ++none;
            else
                ASSERT_TRUE(gems >= 2 && gems <= 9);
        }
        if (c.gemless)
            EXPECT_NEAR(none, 300, 60) << c.claimed;
        else
            EXPECT_EQ(none, 0) << c.claimed;
    }
}

// Two damage buffs of 0.1 merge into one entry worth 0.2, and a type never added reads 0. Recipes
// behave differently: the same id added twice stays as two rewards.
TEST_F(HudTest, ZoneRunBuffsAddUpAndRewardsStaySeparate) {
    auto* zone = ZoneModeController::GetInstance();
    zone->ResetMode();
    EXPECT_FLOAT_EQ(zone->currentBloodRate, 1);
    ZoneModeBuff dmg;
    dmg.buffType = ZoneModeBuffType::Damage;
    dmg.buffValue = 0.1f;
    zone->AddBuff(dmg);
    zone->AddBuff(dmg);
    EXPECT_FLOAT_EQ(zone->GetBuffValue(ZoneModeBuffType::Damage), 0.2f);
    EXPECT_FLOAT_EQ(zone->GetBuffValue(ZoneModeBuffType::Regen), 0);
    EXPECT_EQ(zone->GetAllBuff().size(), 1u);
    quorvel::data::BonusRecipe recipe;
    recipe.recipeID = 401;
    zone->zoneModeReward.AddListRecipes({recipe});
    zone->zoneModeReward.AddListRecipes({recipe});
    EXPECT_EQ(zone->zoneModeReward.bonusRecipes.size(), 2u);
    zone->currentWave = 10;
    EXPECT_TRUE(zone->IsMaxLevel());
}

// maxCastleBlood stays unbuffed while `blood` holds the pool raised by 20%. Half of that is
// carried over, so the castle starts at 1.2 * 0.5 = 0.6 of maxCastleBlood.
TEST_F(HudTest, AZoneRunsSecondStageStartsAtTheCarriedShareOfItsBuffedPool) {
    auto* zone = ZoneModeController::GetInstance();
    zone->StartZone(1);
    zone->currentWave = 2;
    zone->currentBloodRate = 0.5f;
    ZoneModeBuff hp;
    hp.buffType = ZoneModeBuffType::MaxHp;
    hp.buffValue = 0.2f;
    zone->AddBuff(hp);
    Begin();
    // Two frames are enough here, whereas a first stage needs nearly 2 s for the hero entrance.
    engine_->RunFrames(2);
    ASSERT_TRUE(castle->isFinishLoad) << "heroes are placed at once after the first stage";
    EXPECT_FLOAT_EQ(castle->blood, castle->maxCastleBlood * 1.2f);
    EXPECT_FLOAT_EQ(castle->curBlood, castle->blood * 0.5f);
    zone->ResetMode();
}

}  // namespace
}  // namespace battletest
