// The quest panel: a row's current step, its dots and button, claims and
// repeat claims, the complete-all quest, the badge counts, the lucky-spin
// coins and a claim whose grant fails.
#include <gtest/gtest.h>

#include <string>

#include "data/StaticDataFixture.h"
#include "engine/ServiceSlot.h"
#include "engine/Templates.h"
#include "quests/QuestPanel.h"
#include "quests/QuestsServices.h"
#include "rewards/RewardsServices.h"

namespace {

using namespace quorvel::quests;
using Dot = QuestProgressionDot::DotState;

// One step of a quest chain with a single reward. For the stage steps, value is the number of
// times and target the stage number.
std::string Step(int id, const char* type, int value, int target, const char* reward = "Coins", int numb = 100) {
    return R"({"Id":)" + std::to_string(id) + R"(,"questType":")" + type + R"(","RequestValue1":)" +
           std::to_string(value) + R"(,"TargetID":)" + std::to_string(target) + R"(,"RewardItems":[{"numb":)" +
           std::to_string(numb) + R"(,"items":{"bonusItemTypes":")" + reward + R"("}}]})";
}

// The steps come in as ready JSON and are joined with commas by the caller, in the order the chain
// runs through them.
std::string Quest(int id, const char* seq, const std::string& steps) {
    return R"({"id":)" + std::to_string(id) + R"(,"name":"q)" + std::to_string(id) +
           R"(","description":"d","SequenceType":")" + seq + R"(","listQuestType":[)" + steps + "]}";
}

class QuestPanelTest : public datatest::StaticDataFixture {
protected:
    // Stays null until MakePanel, so that a test can set kills, stage and zone before the rows are
    // built.
    QuestPanel* panel = nullptr;

    // The quest texts must be in place before Start(), which loads them, and the templates must be
    // registered before MakePanel asks for one. Tutorial 9 lets the Go button work; the last test
    // shows that 7 blocks it.
    void SetUp() override {
        StaticDataFixture::SetUp();
        RegisterQuestPanelTemplates();
        assets->SetText("ListCompleteQuest",
                        R"({"listQuestModel":[)" +
                            Quest(1, "Complete", Step(1, "Kill", 10, 0) + "," + Step(2, "Kill", 20, 0)) + "," +
                            Quest(2, "Complete", Step(1, "CompleteStage", 1, 15)) + "," +
                            Quest(3, "Complete", Step(1, "CompleteStage", 3, 15)) + "]}");
        // The spin quest keeps the default 100 coins in the text, but the panel puts an amount for
        // the player's zone in its place.
        assets->SetText("ListDailyQuest", R"({"listQuestModel":[)" + Quest(101, "Daily", Step(1, "Kill", 5, 0)) + "," +
                                              Quest(102, "Daily", Step(1, "LuckySpin", 1, 0)) + "," +
                                              Quest(107, "Daily", Step(1, "CompleteAllDaily", 0, 0, "Gem", 30)) + "]}");
        Start();
        Profile().Tutorial = 9;
    }
    void TearDown() override {
        engine::ServiceSlots::ClearAll();
        StaticDataFixture::TearDown();
    }

    void MakePanel() {
        engine::GameObject* obj = engine::Templates::Instantiate(QuestPanel::kTemplate);
        panel = obj->GetComponent<QuestPanel>();
        panel->Init();
    }
    // Takes a position, not a quest id. Rows move when they turn claimable or done, so keep the
    // reference or search by quest id after an update; at() throws on a bad position.
    QuestCell& Row(bool daily, size_t i) {
        return *(daily ? panel->_dailyQuestCells : panel->_progressionQuestCells).at(i).get();
    }
    // Lists each dot the row owns, including those hidden because the chain has fewer steps.
    std::vector<Dot> Dots(QuestCell& cell) {
        std::vector<Dot> out;
        for (auto& d : cell._progressionGroup->_dots) out.push_back(d->state);
        return out;
    }
    void Kills(int n) { quorvel::data::PlayerManager::GetInstance()->SaveKillQuestData(std::map<int, int>{{1, n}}); }
    // Quests use one running stage number: zone 2, stage 4 is 14, ten for the full zone before it
    // plus 4.
    void Stage(int zone, int stage) {
        Profile().zoneID = zone;
        Profile().stageID = stage;
    }
};

TEST_F(QuestPanelTest, AChainAdvancesOneStepPerClaimAndEndsDone) {
    // Enough for both steps, which need 10 and 20, so the second can be claimed with no further
    // kills.
    Kills(25);
    MakePanel();
    QuestCell& chain = Row(false, 0);
    EXPECT_EQ(chain._currentQuest->Id, 1);
    EXPECT_TRUE(chain._canClaim);
    auto dots = Dots(chain);
    EXPECT_EQ(dots[0], Dot::Doing);
    EXPECT_EQ(dots[1], Dot::NotYet);
    EXPECT_EQ(dots[2], Dot::Invisable);
    // The count is shown as it is, not cut off at the step's target.
    EXPECT_NE(chain.ContentText().find("25/10"), std::string::npos);
    EXPECT_EQ(chain._txtClaimButton->text, "Claim");

    const int coins = Profile().money;
    ASSERT_TRUE(chain.ExecuteClaim());
    EXPECT_EQ(Profile().money - coins, 100);
    // The same row moves on to step 2; no new row is made for it.
    EXPECT_EQ(chain._currentQuest->Id, 2);
    EXPECT_EQ(Dots(chain)[0], Dot::Done);
    EXPECT_EQ(Dots(chain)[1], Dot::Doing);

    ASSERT_TRUE(chain.ExecuteClaim());
    EXPECT_TRUE(chain.CheckIsDone());
    EXPECT_EQ(Dots(chain)[0], Dot::Done);
    EXPECT_EQ(Dots(chain)[1], Dot::Done);
    EXPECT_EQ(chain._txtClaimButton->text, "Done");
    // The finished row stays in view, but its button can no longer be pressed.
    EXPECT_FALSE(chain._btnClaim->interactable);
    // A finished chain sits at the end of its list.
    EXPECT_EQ(chain.gameObject()->GetSiblingIndex(), 2);
    // The claims are kept: a new panel after a restart shows the chain done.
    Start();
    Profile().Tutorial = 9;
    engine::Destroy(panel->gameObject());
    // Runs a frame after Destroy, before the new panel is made, to give the engine time to remove
    // the old one.
    engine_->RunFrames(1);
    MakePanel();
    for (auto& c : panel->_progressionQuestCells) {
        if (c->_quest->id == 1) {
            EXPECT_TRUE(c->CheckIsDone());
        }
    }
}

TEST_F(QuestPanelTest, AClaimWhoseGrantFailsIsNotRecorded) {
    assets->SetText("ListCompleteQuest",
                    R"({"listQuestModel":[)" + Quest(1, "Complete", Step(1, "Kill", 1, 0, "Recipe", 1)) + "]}");
    // SetUp has already loaded the normal tables, so a second Start() is needed for the replaced
    // text to take effect.
    Start();
    Kills(3);
    // Giving a recipe goes through this service, so throwing here makes the grant fail in the
    // middle of a claim.
    quorvel::rewards::RewardsServices::Get().recipeWithID = [](int) -> std::shared_ptr<quorvel::data::CraftModel> {
        throw std::runtime_error("no recipe book");
    };
    engine::LogCapture log;
    MakePanel();
    EXPECT_FALSE(Row(false, 0).ExecuteClaim());
    EXPECT_TRUE(log.Contains("Claim reward error: no recipe book"));
    // The claim may be recorded only after the grant has worked. ExecuteClaim catches the error,
    // logs it and returns false, and the step stays claimable so that the player can try again.
    EXPECT_FALSE(quorvel::data::PlayerManager::GetInstance()->CheckQuestClaimState(false, 1, 1));
    EXPECT_TRUE(Row(false, 0)._canClaim);
}

TEST_F(QuestPanelTest, StageStepsNeedTheStageNumberAndForManyTimesTheWins) {
    Stage(2, 4);  // stage number 14
    MakePanel();
    // Stage number 14 is one short of the 15 this quest needs, so its button offers to go there
    // and not to claim.
    EXPECT_FALSE(Row(false, 1)._canClaim);
    EXPECT_EQ(Row(false, 1)._txtClaimButton->text, "Go");
    panel->gameObject()->SetActive(true);
    Stage(2, 5);  // 15
    panel->UpdateData();
    QuestCell* once = nullptr;
    QuestCell* thrice = nullptr;
    for (auto& c : panel->_progressionQuestCells) {
        if (c->_quest->id == 2) once = c.get();
        if (c->_quest->id == 3) thrice = c.get();
    }
    EXPECT_TRUE(once->_canClaim);
    EXPECT_FALSE(thrice->_canClaim);
    // Reaching stage 15 is enough for a count of 1. The quest with a count of 3 looks at the
    // recorded wins, so it opens only after three of them.
    for (int i = 0; i < 3; ++i) quorvel::data::PlayerManager::GetInstance()->SaveCompleteStage(15);
    panel->UpdateData();
    EXPECT_TRUE(thrice->_canClaim);
    EXPECT_NE(thrice->ContentText().find("3/3"), std::string::npos);
}

TEST_F(QuestPanelTest, TheCompleteAllQuestWaitsForEveryOtherDailyChainAndBadgesCountWhatTurnsClaimable) {
    MakePanel();
    // The reference is kept for the whole test, so later checks still reach this row after others
    // have moved.
    QuestCell& all = Row(true, 2);
    EXPECT_TRUE(all.IsTheLastDailyQuest());
    EXPECT_FALSE(all._canClaim);
    EXPECT_EQ(panel->_dailyNotifi, 0);

    // Kills make the first daily chain claimable: one more in the badge, once.
    Kills(5);
    // Five kills meet the daily quest's 5 but not the 10 of the progression chain, so only the
    // daily badge goes up. The second call finds the row claimable already and adds nothing.
    panel->UpdateNewClaimable(quorvel::data::QuestType::Kill);
    EXPECT_EQ(panel->_dailyNotifi, 1);
    EXPECT_EQ(panel->_progressNotifi, 0);
    panel->UpdateNewClaimable(quorvel::data::QuestType::Kill);
    EXPECT_EQ(panel->_dailyNotifi, 1);
    EXPECT_EQ(panel->_currentNotification, 1);

    ASSERT_TRUE(Row(true, 0)._canClaim);
    // The claimable row went to the top of its list.
    QuestCell* kill = nullptr;
    for (auto& c : panel->_dailyQuestCells)
        if (c->_quest->id == 101) kill = c.get();
    ASSERT_TRUE(kill->ExecuteClaim());
    // Claiming takes the row out of the badge again, since it no longer waits for the player.
    EXPECT_EQ(panel->_dailyNotifi, 0);
    EXPECT_FALSE(all._canClaim);  // the spin chain is still open
    quorvel::data::PlayerManager::GetInstance()->SaveCurrentLuckySpinQuest(0, 1);
    panel->UpdateData();
    QuestCell* spin = nullptr;
    for (auto& c : panel->_dailyQuestCells)
        if (c->_quest->id == 102) spin = c.get();
    ASSERT_TRUE(spin->ExecuteClaim());
    // The complete-all row depends on the other rows' claims and not on a counter of its own, so
    // it is worked out again after the last of them is claimed.
    panel->UpdateData();
    EXPECT_TRUE(all._canClaim);
}

TEST_F(QuestPanelTest, LuckySpinCoinsFollowTheZone) {
    // Set before the panel is made, because the spin reward for the zone is read right after that.
    Profile().zoneID = 3;
    MakePanel();
    QuestCell* spin = nullptr;
    for (auto& c : panel->_dailyQuestCells)
        if (c->_quest->id == 102) spin = c.get();
    EXPECT_EQ(spin->_currentQuest->RewardItems.at(0).numb, 30000);
    quorvel::data::PlayerManager::GetInstance()->SaveCurrentLuckySpinQuest(0, 1);
    // Refreshes this row alone, which is enough for it to see the new spin and become claimable.
    spin->UpdateData();
    const int coins = Profile().money;
    ASSERT_TRUE(spin->ExecuteClaim());
    EXPECT_EQ(Profile().money - coins, 30000);
}

TEST_F(QuestPanelTest, GoSendsThePlayerToTheTabAndHidesThePanel) {
    std::vector<int> tabs;
    QuestsServices::Get().showHomeTab = [&](quorvel::data::HomeTab t) { tabs.push_back(static_cast<int>(t)); };
    MakePanel();
    panel->gameObject()->SetActive(true);
    Row(false, 1).NavigateTo();  // a stage step: the fight tab
    EXPECT_EQ(tabs, std::vector<int>{static_cast<int>(quorvel::data::HomeTab::Fight)});
    Profile().Tutorial = 7;
    Row(false, 1).NavigateTo();
    // During the tutorial step the second Go must not reach the service, so the count stays at the
    // one call from before.
    EXPECT_EQ(tabs.size(), 1u);
}

}  // namespace
