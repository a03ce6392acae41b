// The end of a battle: stars at their boundaries, the save rows after a win
// (progress row, statistics, first-clear gems and ally, the next zone) and
// after a loss, every drop paid, and the time scale at exactly 1 on the way out.
#include "battle/BattleFixture.h"
#include "battle/BattleServices.h"
#include "battle/ItemEndGameRewardUI.h"
#include "battle/PopupLoseController.h"
#include "battle/PopupWinController.h"
#include "battle/SceneChange.h"
#include "data/GameStageManager.h"
#include "data/QuestHelper.h"
#include "engine/Preferences.h"
#include "engine/SceneInstance.h"
#include "engine/ui/CanvasGroup.h"
#include "online/RemoteSettingSaveGame.h"
#include "online/RemoteSettingsService.h"

namespace battletest {
namespace {

using quorvel::battle::GameStatus;
using quorvel::battle::ItemEndGameRewardUI;
using quorvel::battle::PopupLoseController;
using quorvel::battle::PopupWinController;

// Plays short battles on the shared fixture and reads the results from the popups, the player's
// data and the stage rows. Scene changes are only recorded, so a test can leave a battle and go on
// checking the same objects.
class BattleEndTest : public BattleFixture {
protected:
    std::vector<std::string> scenes;

    void SetUp() override {
        BattleFixture::SetUp();
        quorvel::battle::BattleServices::Get().changeScene = [this](const std::string& name) {
            scenes.push_back(name);
        };
    }
    void TearDown() override {
        // The handlers set by these tests capture the fixture or a test's locals, so they are
        // dropped before those can be called after their end.
        engine::ServiceSlots::ClearAll();
        BattleFixture::TearDown();
    }

    // Double speed unlocks from this stage number on.
    void SpeedUpFrom(int stage) {
        // The stage is captured by value because the battle asks for its tuning after this
        // function has returned.
        quorvel::battle::BattleServices::Get().tuning = [stage] {
            quorvel::battle::BattleTuning tuning;
            tuning.speedUpLevel = stage;
            return tuning;
        };
    }

    // Plays one wave of one enemy to its end; `castleShare` of the hit points is left.
    void Win(float castleShare) {
        // The wave list has to be in place before Begin. The wait after the waves start gives the
        // single enemy time to appear, which Living()[0] relies on.
        level->listWaveLevel = {Wave(1, 1)};
        Begin();
        UntilWavesStart();
        Seconds(1.1f);
        // With no regain buff and a blank level row, the share set next is meant to stay put until
        // the win counts its stars from it.
        castle->regainBuff = 0;
        castle->castleLevelRow = std::make_shared<quorvel::battle::CastleLevelupModel>();
        castle->SetCurrentBlood(castle->blood * castleShare);
        // Killing the only enemy of the only wave ends the battle; the seconds after it let the
        // win popup open and pay its rewards before the caller looks.
        Living()[0]->Kill();
        Seconds(6.0f);
    }

    PopupWinController* WinPopup() {
        // Null means that no win popup has opened, so callers assert on it before they read stars
        // or rewards.
        return host->popupWin ? host->popupWin->GetComponent<PopupWinController>() : nullptr;
    }
};

// Three stars begin at exactly 90 % of the hit points, while two need more than 60 %: 900 of 1000
// gives three, 601 gives two and 600 gives one. A win never gives less than one star, even with 0
// hit points left or a maximum of 0.
TEST_F(BattleEndTest, StarsAtTheBoundaries) {
    struct Case {
        float cur, max;
        int stars;
    } cases[] = {{1000, 1000, 3}, {900, 1000, 3},  {899, 1000, 2},  {601, 1000, 2},     {600, 1000, 1}, {1, 1000, 1},
                 {0, 1000, 1},    {2700, 3000, 3}, {1800, 3000, 1}, {1800.5f, 3000, 2}, {500, 0, 1}};
    for (const auto& c : cases) EXPECT_EQ(PopupWinController::StarsFor(c.cur, c.max), c.stars) << c.cur << "/" << c.max;
}

// The same limits as above, but reached by subtracting blows, where float rounding could tip an
// exact 60 % over the edge. Losing four tenths leaves 60 % and one star; losing one hit point less
// gives two. Losing one tenth leaves 90 % and three stars; one hit point more gives two.
TEST_F(BattleEndTest, ExactlySixtyPercentOfTheCastleAfterItsBlowsGivesOneStar) {
    struct Case {
        int tenthsLost;
        float andHitPoints;
        int stars;
    } cases[] = {{4, 0, 1}, {4, -1, 2}, {1, 0, 3}, {1, 1, 2}};
    for (const auto& c : cases) {
        level->listWaveLevel = {Wave(1, 1)};
        Begin();
        UntilWavesStart();
        Seconds(1.1f);
        ASSERT_EQ(Living().size(), 1u);
        castle->regainBuff = 0;
        castle->castleLevelRow = std::make_shared<quorvel::battle::CastleLevelupModel>();
        // Without armour the blows arrive undivided, so the two halves add up to the intended
        // loss.
        castle->armor = 0;
        castle->SetCurrentBlood(castle->blood);
        // An enemy's two blows at the wall, as the castle-attack loop deals them.
        const float blow = (castle->blood * static_cast<float>(c.tenthsLost) / 10 + c.andHitPoints) / 2;
        castle->EnemyAttack(blow, 0);
        castle->EnemyAttack(blow, 0);
        Living()[0]->Kill();
        Seconds(6.0f);
        ASSERT_NE(WinPopup(), nullptr);
        EXPECT_EQ(WinPopup()->numbStar, c.stars) << "castle at " << castle->curBlood << " of " << castle->blood;
        // Each case needs a battle of its own. The old host and play objects are destroyed, and
        // two frames pass so that they are gone before the next Begin.
        engine::Destroy(host->gameObject());
        engine::Destroy(play->gameObject());
        engine_->RunFrames(2);
    }
}

TEST_F(BattleEndTest, AFirstWinWritesTheProgressRowStatsGemsAndPlayerStage) {
    auto* data = quorvel::data::GameDataManager::GetInstance();
    auto& player = *data->playerData->_playerdata;
    player.zoneID = 1;
    // Nothing in zone 1 is cleared yet, so winning stage 1 is progress and moves stageID from 0 to
    // 1.
    player.stageID = 0;
    const int coins = player.money, gems = player.diamond;
    // This counter is compared by its growth, so its value at the start of the test does not
    // matter.
    const int passBefore = quorvel::data::QuestHelper::GameStageDBModel()->todayLevelPass;
    Win(0.95f);
    auto* win = WinPopup();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(play->gameStatus, GameStatus::Win);
    EXPECT_TRUE(win->rewardsDone);
    EXPECT_EQ(win->numbStar, 3);
    auto row = quorvel::data::GameStageManager::GetInstance()->GetGameStage(1, 1);
    EXPECT_EQ(row->numbStar, 3);
    EXPECT_EQ(row->dailyPlay, 1);
    EXPECT_EQ(row->easyMode, 1);
    EXPECT_EQ(quorvel::data::QuestHelper::GameStageDBModel()->todayLevelPass, passBefore + 2)
        << "a stage played at most once today counts 2";
    EXPECT_EQ(player.stageID, 1);
    EXPECT_EQ(player.diamond, gems + 5) << "first clear: the one-star gems";
    // Coins collected during the battle vary, so the wave controller's own total is added to the
    // fixed 100 instead of a constant.
    EXPECT_EQ(player.money, coins + 100 + waves->collectedMoney) << "the one-star coins plus those picked up";
    EXPECT_FALSE(win->btnNextLevel && win->btnNextLevel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BattleEndTest, ASecondWinKeepsTheBestStarsAndGrantsNoGems) {
    // The row is shared with the manager: it is prepared here before the win, and the same pointer
    // shows the updated values afterwards.
    auto row = quorvel::data::GameStageManager::GetInstance()->GetGameStage(1, 1);
    row->numbStar = 3;
    row->dailyPlay = 2;
    auto& player = *quorvel::data::GameDataManager::GetInstance()->playerData->_playerdata;
    const int gems = player.diamond;
    const int passBefore = quorvel::data::QuestHelper::GameStageDBModel()->todayLevelPass;
    // 70 % lies between the two limits and earns two stars, fewer than the three already stored,
    // so the better result has to survive.
    Win(0.7f);
    auto* win = WinPopup();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->numbStar, 2);
    EXPECT_EQ(row->numbStar, 3);
    EXPECT_EQ(row->dailyPlay, 3);
    EXPECT_EQ(player.diamond, gems);
    // With two plays already counted today the stage adds 1 to the pass counter, where the first
    // win of the day added 2.
    EXPECT_EQ(quorvel::data::QuestHelper::GameStageDBModel()->todayLevelPass, passBefore + 1);
}

TEST_F(BattleEndTest, WinningTheLastStageOfAZoneOpensTheNext) {
    // The level and its entry both carry the stage number, so both are moved to 10 to keep them in
    // agreement.
    level->id = 10;
    entry->id = 10;
    auto& player = *quorvel::data::GameDataManager::GetInstance()->playerData->_playerdata;
    player.zoneID = 1;
    player.stageID = 9;
    Win(1.0f);
    ASSERT_NE(WinPopup(), nullptr);
    EXPECT_EQ(player.zoneID, 2);
    // stageID counts the cleared stages of the current zone, so it goes back to 0 when 1-10 opens
    // zone 2.
    EXPECT_EQ(player.stageID, 0);
}

TEST_F(BattleEndTest, EveryDropIsPaidAndShownMergedByIdAndUnknownIdsAreSkipped) {
    Begin();
    std::vector<ItemEndGameRewardUI*> cells;
    for (int i = 0; i < 2; ++i)
        cells.push_back(engine::GameObject::Create("Cell")->AddComponent<ItemEndGameRewardUI>());
    auto material = [](int id, int n) {
        quorvel::data::BonusMaterial m;
        m.materialId = id;
        m.numbMaterial = n;
        return m;
    };
    engine::LogCapture log;
    // Six drops go in and five come back, as 999 is unknown. Payment is made drop by drop: 601
    // gets 2 + 3 + 1 = 6 and 602 gets 1 + 5 = 6. Merging is a separate step for display, which
    // turns the five entries into two.
    const auto paid = ItemEndGameRewardUI::PayMaterials(
        {material(601, 2), material(602, 1), material(601, 3), material(999, 4), material(602, 5), material(601, 1)},
        cells);
    EXPECT_EQ(paid.size(), 5u) << "every known drop is paid";
    EXPECT_EQ(log.Count("Reward material 999 has no definition; skipped"), 1u);
    auto* roster = quorvel::data::GameDataManager::GetInstance()->playerData.get();
    ASSERT_TRUE(roster->GetItemModelWithID(601));
    EXPECT_EQ(roster->GetItemModelWithID(601)->numb, 6);
    EXPECT_EQ(roster->GetItemModelWithID(602)->numb, 6);
    const auto shown = ItemEndGameRewardUI::MergeMaterials(paid);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].numbMaterial, 6);
    EXPECT_TRUE(cells[0]->gameObject()->activeSelf());
}

TEST_F(BattleEndTest, ALossPaysThePickedUpCoinsAndChangesNoProgress) {
    level->listWaveLevel = {Wave(1, 1)};
    auto& player = *quorvel::data::GameDataManager::GetInstance()->playerData->_playerdata;
    player.vipLevel = 2;
    const int stage = player.stageID, zone = player.zoneID;
    Begin();
    UntilWavesStart();
    waves->CollectMoney(37);
    // The purse is read after the pickup, so the 55 coins checked below are what the lose popup
    // itself pays.
    const int coins = player.money;
    castle->armor = 0;
    // One point more than the castle has left, with no armour to divide it, brings the castle down
    // in a single blow.
    castle->EnemyAttack(castle->curBlood + 1, 0);
    Seconds(0.2f);
    ASSERT_NE(host->popupLose, nullptr);
    auto* lose = host->popupLose->GetComponent<PopupLoseController>();
    EXPECT_TRUE(lose->rewardsDone);
    // Half as much again on 37 is 55.5, and the fraction is dropped.
    EXPECT_EQ(lose->coinBonus, 55) << "37 coins with the VIP half";
    EXPECT_EQ(player.money, coins + 55);
    EXPECT_FALSE(lose->itemGems->gameObject()->activeSelf());
    auto row = quorvel::data::GameStageManager::GetInstance()->GetGameStage(1, 1);
    EXPECT_EQ(row->numbStar, 0);
    EXPECT_EQ(row->dailyPlay, 0);
    EXPECT_EQ(player.stageID, stage);
    EXPECT_EQ(player.zoneID, zone);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BattleEndTest, EveryWayOutSetsTheTimeScaleToExactlyOne) {
    Begin();
    Seconds(0.1f);
    // A threshold of 0 unlocks double speed whatever stage the player is on, so the battle can
    // leave with a scale other than 1.
    SpeedUpFrom(0);
    play->X2SpeedAction();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
    play->GotoScene("Home_scene_2");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // This leaves in the middle of the slow motion, when the scale is far below 1. The ramp is
    // still running afterwards, which is why the first ReplayGame below is ignored and the list
    // stays at two scenes.
    play->DoSlowMotion(nullptr);
    play->GotoScene("Home_scene_2");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    play->SetTimeScale(0);
    play->ReplayGame();
    EXPECT_EQ(scenes.size(), 2u) << "replay does nothing during the slow motion";
    // The ramp takes about half a second, so 0.6 s is enough for it to end, and ReplayGame works
    // again after it.
    Seconds(0.6f);
    EXPECT_FALSE(play->IsSlowMotion()) << "the ramp runs on real time, also at scale 0";
    play->SetTimeScale(0);
    // Replay leaves from a scale of 0, sets it to 1 and loads the battle scene again, which
    // becomes the third entry.
    play->ReplayGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Home_scene_2", "Home_scene_2", "GamePlayScene"}));
}

TEST_F(BattleEndTest, SlowMotionClimbsOnRealTimeAndRestoresDoubleSpeed) {
    Begin();
    Seconds(0.1f);
    SpeedUpFrom(0);
    // The zone decides the size of the speed-up: zone 3 gives 1.2, where the previous test's
    // battle got 1.5.
    level->zoneId = 3;
    play->btnSpeedUp = engine::GameObject::Create("Speed")->AddComponent<engine::ui::CanvasGroup>();
    play->X2SpeedAction();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.2f) << "zone 3 speeds up by 1.2";
    int done = 0;
    play->DoSlowMotion([&] { ++done; });
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.05f);
    // The two waits bracket the length of the ramp: the callback has not run at 0.45 s and has run
    // exactly once by 0.5 s.
    Seconds(0.45f);
    EXPECT_EQ(done, 0);
    Seconds(0.05f);
    EXPECT_EQ(done, 1);
    // The ramp ends at 1.5 here, although the battle went into it at 1.2.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f) << "normal time comes back as double speed";
}

// The remote settings the program wires reach the battle: the speed button,
// the stage that unlocks double speed, and the replay divisor of the coins.
TEST_F(BattleEndTest, TheRemoteSettingsReachTheBattle) {
    using quorvel::online::RemoteSettingSaveGame;
    using quorvel::online::RemoteSettingsService;
    // An instance left from earlier would keep the settings it already has. It is destroyed, and a
    // moment passes, so that GetInstance below builds a new one from the preferences written in
    // between.
    if (auto* old = engine::SceneInstance<RemoteSettingSaveGame>::Get()) engine::Destroy(old->gameObject());
    Seconds(0.05f);
    // With the mode at Never, the values written to the preferences are the ones the battle gets.
    RemoteSettingsService::Shared().mode = RemoteSettingsService::Mode::Never;
    auto& prefs = engine::Preferences::Shared();
    prefs.SetInt("SpeedX2", 0);
    prefs.SetInt("SpeedUpLevel", 5);
    prefs.SetFloat("replayValue", 1.5f);
    RemoteSettingSaveGame::GetInstance();
    std::vector<std::string> alerts;
    quorvel::battle::BattleServices::Get().showAlert = [&](const std::string&, const std::string& text) {
        alerts.push_back(text);
    };
    // Two plays today multiply the remote value of 1.5 into the divisor of 3 that is checked
    // below.
    quorvel::data::GameStageManager::GetInstance()->GetGameStage(1, 1)->dailyPlay = 2;
    auto& player = *quorvel::data::GameDataManager::GetInstance()->playerData->_playerdata;
    player.zoneID = 1;
    player.stageID = 4;  // stage number 4
    level->listWaveLevel = {Wave(1, 1)};
    Begin();
    // The button has to exist before the waves start, because the setting that hides it has been
    // applied by then.
    play->btnSpeedUp = engine::GameObject::Create("Speed")->AddComponent<engine::ui::CanvasGroup>();
    UntilWavesStart();
    EXPECT_FALSE(play->btnSpeedUp->gameObject()->activeSelf()) << "SpeedX2 0 hides the button";
    EXPECT_FLOAT_EQ(waves->replayValue, 3.0f) << "replayValue 1.5 x two daily plays";
    // Stage 4 is below the required 5, so the speed stays at 1 and the player gets one alert,
    // whose text ends with the stage needed.
    play->X2SpeedAction();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].ends_with("5")) << alerts[0];
    player.stageID = 5;
    play->X2SpeedAction();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f) << "stage 5 reaches the remote level";
    // Preferences and the service's mode are shared by the whole process, so both are put back for
    // the tests that follow.
    for (const char* key : {"SpeedX2", "SpeedUpLevel", "replayValue"}) prefs.DeleteKey(key);
    RemoteSettingsService::Shared().mode = RemoteSettingsService::Mode::Answer;
}

}  // namespace
}  // namespace battletest
