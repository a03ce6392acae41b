// The level popup: the raid count and what a raid spends and grants, the
// daily limit of Play (stamina is neither checked nor spent), the mode tabs
// and their locks, and the raid buttons that need three stars.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "home/HomeNames.h"
#include "home/map/MapFixture.h"
#include "home/map/PopupRaid.h"
#include "home/map/RaidLevelController.h"
#include "shell/Lang.h"

namespace maptest {
namespace {

using quorvel::data::LevelMode;
using quorvel::home::RaidLevelController;
namespace templates = quorvel::home::templates;

// Each row makes a different limit the smallest one, so leaving any of them out of the minimum
// fails a row. In the third row 23 / 5 gives 4 runs, below the 10 asked, the 10 plays and the 20
// tickets. The zero-cost row expects 0 where a plain division of stamina by cost would divide by
// zero.
TEST(RaidRuns, TheSmallestOfAskedPlaysLeftStaminaAndTickets) {
    struct Case {
        int asked, left, stamina, cost, tickets, runs;
    } cases[] = {
        {10, 3, 100, 5, 20, 3},   // three plays left today
        {10, 10, 100, 5, 2, 2},   // two tickets
        {10, 10, 23, 5, 20, 4},   // stamina for four runs, truncated
        {1, 10, 100, 5, 20, 1},   // one asked
        {10, 10, 4, 5, 20, 0},    // stamina below one play's cost
        {10, 10, 100, 0, 20, 0},  // a level without a stamina cost allows none
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaidLevelController::RaidRuns(c.asked, c.left, c.stamina, c.cost, c.tickets), c.runs)
            << c.asked << " " << c.left << " " << c.stamina << " " << c.cost << " " << c.tickets;
}

// Opens the popup on stage 2 of zone 1, whose cached level allows 10 plays a day at 5 stamina
// each. Tests change the player and the progress row directly, then call SetLevelData and press or
// raid.
class RaidLevelTest : public MapFixture {
protected:
    RaidLevelController* popup = nullptr;
    std::shared_ptr<quorvel::data::LevelSaveModel> entry;
    std::shared_ptr<quorvel::data::LevelModel> level;
    // The progress object held by GameStageManager, not a copy, so a value written here is what
    // the popup finds, even after SetLevelData.
    std::shared_ptr<quorvel::data::GameStageDBModel> row;

    void SetUp() override {
        MapFixture::SetUp();
        // Also fills entry, which SetLevelData needs beside the level.
        level = CachedLevel(1, 2, entry);
        popup = Make<RaidLevelController>(templates::kRaidLevelPopup);
        // A fatal failure in SetUp makes the test body be skipped, so no test runs with a null
        // popup.
        ASSERT_NE(popup, nullptr);
        // The popup has to be showing first, or the later check that Play hides it would prove
        // nothing.
        popup->gameObject()->SetActive(true);
        row = quorvel::data::GameStageManager::GetInstance()->GetGameStage(1, 2);
    }

    // Every run rolls 2 of material 601 and 1 of recipe 401 (rates of 100 %).
    void SureDrops() {
        quorvel::data::BonusMaterial m;
        m.materialId = 601;
        // All three mode rates are set, so the drop is certain whichever mode the level is in.
        m.materialRate = m.materialRateNormal = m.materialRateHard = 100;
        // Equal minimum and maximum leave no chance in the count, which lets a test multiply it by
        // the number of runs.
        m.minNumbMaterial = m.maxNumbMaterial = 2;
        level->listBonusMaterial = {m};
        quorvel::data::BonusRecipe r;
        r.recipeID = 401;
        r.recipeRate = r.recipeRateNormal = r.recipeRateHard = 100;
        r.minNumbRecipe = r.maxNumbRecipe = 1;
        level->listBonusRecipe = {r};
    }

    std::string Text(const char* key) { return quorvel::shell::Lang::GetInstance()->getString(key); }
};

TEST_F(RaidLevelTest, TenRunsAskedWithThreePlaysLeftRunThreeSpendTicketsNotStaminaAndGrantEveryRoll) {
    SureDrops();
    auto& player = Profile();
    player.raidTicket = 20;
    player.stamina = 100;
    row->numbStar = 3;
    // dailyPlay counts plays already used: 10 - 7 leaves 3, fewer than the 20 tickets and the 100
    // / 5 = 20 runs that stamina allows.
    row->dailyPlay = 7;
    popup->SetLevelData(level, entry);
    popup->RaidLevel(10);
    EXPECT_EQ(popup->lastRaidRuns, 3);
    EXPECT_EQ(player.raidTicket, 17);
    // The three runs count as plays, which takes the row from 7 up to the limit of 10.
    EXPECT_EQ(row->dailyPlay, 10);
    EXPECT_EQ(player.stamina, 100) << "a raid never spends stamina";
    ASSERT_TRUE(Roster().GetItemModelWithID(601));
    // Three runs of 2 each make 6; granting only the last roll would leave 2.
    EXPECT_EQ(Roster().GetItemModelWithID(601)->numb, 6) << "every run's roll is granted";
    ASSERT_TRUE(Roster().GetCraftDBModel(401));
    EXPECT_EQ(Roster().GetCraftDBModel(401)->craftNumb, 3);
    EXPECT_FALSE(popup->IsInRaid());
    // The result shows the material once, with the summed count.
    auto* result = popup->_raidPopup.get();
    ASSERT_NE(result, nullptr);
    // Cells are counted per item and not per run, so three runs still give two cells.
    EXPECT_EQ(result->_rewardGridChilds.size(), 2u) << "one recipe and one material cell (no coins or gems)";
    // The checks above read objects in memory. This one reads the database after a frame, so a
    // write put off until then is counted as well.
    NextFrame();
    auto rows = Db().GetAll<quorvel::data::GameStageDBModel>();
    // A single row shows that the raid updated the stage's progress and did not insert a second
    // record.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].dailyPlay, 10);
}

TEST_F(RaidLevelTest, ARaidIsBoundedByTicketsAndByStaminaWithoutAMessage) {
    auto& player = Profile();
    row->numbStar = 3;
    player.stamina = 100;
    // Plays allow 10 and stamina 20 runs, so the two tickets decide.
    player.raidTicket = 2;
    popup->SetLevelData(level, entry);
    popup->RaidLevel(10);
    EXPECT_EQ(popup->lastRaidRuns, 2);
    EXPECT_EQ(player.raidTicket, 0);

    // Tickets are ample now and 4 / 5 gives no run. The level is not set again, so the popup has
    // to work from the player's present values.
    player.raidTicket = 5;
    player.stamina = 4;
    // The first raid has already used plays, so the count is taken here and compared, not assumed
    // to be zero.
    const int plays = row->dailyPlay;
    popup->RaidLevel(10);
    EXPECT_EQ(popup->lastRaidRuns, 0) << "stamina below one play's cost";
    EXPECT_EQ(player.raidTicket, 5);
    EXPECT_EQ(row->dailyPlay, plays);
    // Too little stamina ends the raid silently, unlike used-up plays or missing tickets, which
    // each raise an alert.
    EXPECT_TRUE(alerts.empty());
}

TEST_F(RaidLevelTest, UsedUpPlaysAlertBeforeMissingTicketsAndChangeNothing) {
    auto& player = Profile();
    row->numbStar = 3;
    // Plays and tickets are both exhausted, so the first alert reveals which is checked first.
    row->dailyPlay = 10;
    player.raidTicket = 0;
    popup->SetLevelData(level, entry);
    popup->RaidLevel(1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Maximum daily play");
    // Only the row changes, without another SetLevelData: the play count has to be read at the
    // moment of the raid for the ticket check to be reached.
    row->dailyPlay = 0;
    popup->RaidLevel(1);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1], "Not enough raid tickets!") << "tickets are what is missing, not coins";
    EXPECT_EQ(popup->lastRaidRuns, 0);
    EXPECT_FALSE(popup->IsInRaid());
}

TEST_F(RaidLevelTest, PlayKeepsToTheDailyLimitAndIgnoresStamina) {
    auto& player = Profile();
    // Stamina stays at zero for the whole test, so any check of it would stop the second, allowed
    // attempt.
    player.stamina = 0;
    row->dailyPlay = 10;
    popup->SetLevelData(level, entry);
    popup->OnButtonPlayClick();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], Text("daily_max_play"));
    EXPECT_TRUE(scenes.empty());

    // Nine of ten used leaves exactly one play, the last value that must still be let through.
    row->dailyPlay = 9;
    // An Easy win opens the Normal tab. Without it SelectGameMode(1) would only alert and leave
    // the mode on Easy.
    row->easyMode = 1;
    popup->SelectGameMode(1);
    popup->OnButtonPlayClick();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0], "GamePlayScene");
    EXPECT_EQ(player.stamina, 0);
    auto* dm = quorvel::data::GameDataManager::GetInstance();
    // Pointers are compared: the battle must receive the very objects the popup was given, because
    // the chosen mode is written into the shared level.
    EXPECT_EQ(dm->curLevelSelect, entry);
    ASSERT_EQ(dm->levelSelect, level);
    EXPECT_EQ(dm->levelSelect->leveMode, LevelMode::Normal) << "the battle gets the shared model with its mode";
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(RaidLevelTest, ModeTabsUnlockInTurnAndReopeningSelectsEasy) {
    popup->SetLevelData(level, entry);
    // Tells whether a tab's highlight is showing; the index is the mode, with 0 for Easy, 1 for
    // Normal and 2 for Hard.
    auto lit = [this](int mode) { return popup->listLevelModeSelect[static_cast<size_t>(mode)]->activeSelf(); };
    EXPECT_TRUE(lit(0));
    popup->SelectGameMode(1);
    // The refused tab must leave both the mode and the highlight as SetLevelData set them.
    EXPECT_EQ(level->leveMode, LevelMode::Easy);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], Text("level_normal_alert"));
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(1));
    popup->SelectGameMode(2);
    EXPECT_EQ(alerts.back(), Text("level_hard_alert"));
    EXPECT_EQ(level->leveMode, LevelMode::Easy);

    // With the Easy and Normal wins recorded, Hard can be chosen directly, without passing through
    // the Normal tab.
    row->easyMode = row->normalMode = 1;
    popup->SelectGameMode(2);
    EXPECT_EQ(level->leveMode, LevelMode::Hard);
    EXPECT_TRUE(lit(2));
    EXPECT_FALSE(lit(0));
    popup->SelectGameMode(7);
    EXPECT_EQ(level->leveMode, LevelMode::Hard) << "an unknown tab changes no mode";

    std::shared_ptr<quorvel::data::LevelSaveModel> other;
    auto next = CachedLevel(1, 3, other);
    // Starts on Hard so that the Easy found afterwards can only come from SetLevelData, not from a
    // default.
    next->leveMode = LevelMode::Hard;
    popup->SetLevelData(next, other);
    EXPECT_EQ(next->leveMode, LevelMode::Easy);
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(2));
}

TEST_F(RaidLevelTest, RaidButtonsNeedThreeStars) {
    for (int stars = 0; stars <= 3; ++stars) {
        row->numbStar = stars;
        // The level is set again for each star count, so the buttons are worked out afresh from
        // the row. Two stars is the last count that must still leave them disabled.
        popup->SetLevelData(level, entry);
        EXPECT_EQ(popup->btnRaidX1->interactable, stars == 3) << stars;
        EXPECT_EQ(popup->btnRaidX10->interactable, stars == 3) << stars;
    }
}

}  // namespace
}  // namespace maptest
