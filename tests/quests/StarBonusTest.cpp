// Star milestones: the thresholds and amounts, the widget's first claim, the
// popup's later claims, a claim short of stars and the end of the ladder.
#include "quests/BonusStarUI.h"
#include "quests/QuestsFixture.h"

namespace {

using namespace quorvel::quests;

class StarBonusTest : public queststest::QuestsFixture {};

// The index is the number of milestones already claimed. From index 1 on, the rows here fit 10 n
// stars, 20,000 + 10,000 n coins and 10 n gems, so n = 30 gives 300, 320,000 and 300. Index 0 lies
// off that line and needs its own case.
TEST_F(StarBonusTest, ThresholdsAndAmountsFollowTheLadder) {
    const auto t = BonusStarUI::Thresholds();
    EXPECT_EQ(t[0], 5);
    EXPECT_EQ(t[1], 10);
    EXPECT_EQ(t[2], 20);
    EXPECT_EQ(t[30], 300);
    struct Row {
        int n, coins, gems;
    } rows[] = {{0, 2000, 20}, {1, 30000, 10}, {2, 40000, 20}, {30, 320000, 300}};
    for (const Row& r : rows) {
        EXPECT_EQ(BonusStarUI::MilestoneCoins(r.n), r.coins) << r.n;
        EXPECT_EQ(BonusStarUI::MilestoneGems(r.n), r.gems) << r.n;
    }
}

TEST_F(StarBonusTest, TheFirstMilestoneIsClaimedFromTheWidget) {
    Stars(5);
    auto* widget = Make<BonusStarUI>(BonusStarUI::kWidgetTemplate);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(BonusStarUI::HomeWidget(), widget);
    EXPECT_EQ(widget->lblNumbStar->text, "5/5");
    EXPECT_TRUE(widget->canBonus);
    EXPECT_EQ(widget->imgLooBox->color, engine::Color::White());
    EXPECT_TRUE(widget->btnHand->activeSelf());
    // Balances are compared as differences, so the test does not depend on what a fresh save
    // starts with.
    const int coins = Profile().money, gems = Profile().diamond;
    widget->ClaimBonus();
    EXPECT_EQ(Profile().money - coins, 2000);
    EXPECT_EQ(Profile().diamond - gems, 20);
    EXPECT_EQ(Profile().starBonus, 1);
    EXPECT_TRUE(Called("money:2000/20/0/0"));
    // The first milestone pays straight from the widget; only the money popup appears.
    EXPECT_FALSE(Called("starBonus"));
    // The next target is looked for only after 2.6 seconds of frames, not straight after the
    // claim.
    Seconds(2.6f);
    EXPECT_EQ(widget->lblNumbStar->text, "5/10");
    EXPECT_FALSE(widget->canBonus);
    EXPECT_EQ(widget->imgLooBox->color, (engine::Color{128, 128, 128, 255}));
}

TEST_F(StarBonusTest, LaterMilestonesGoThroughThePopupAndNeedTheStars) {
    Stars(12);
    Profile().starBonus = 1;
    auto* widget = Make<BonusStarUI>(BonusStarUI::kWidgetTemplate);
    widget->ClaimBonus();
    EXPECT_TRUE(Called("starBonus"));
    // With one milestone behind it, the widget only asks for the popup, and the counter must not
    // move.
    EXPECT_EQ(Profile().starBonus, 1);

    auto* popup = Make<BonusStarUI>(BonusStarUI::kPopupTemplate);
    ASSERT_TRUE(popup->IsPopup());
    EXPECT_EQ(popup->itemBonusCoins->parts.count->text, "30,000");
    EXPECT_EQ(popup->itemBonusGem->parts.count->text, "10");
    EXPECT_TRUE(popup->btnClaim->interactable);
    const int coins = Profile().money;
    popup->ClaimBonus();
    EXPECT_EQ(Profile().money - coins, 30000);
    EXPECT_EQ(Profile().starBonus, 2);
    // 12 stars are short of the next threshold (20): nothing more.
    Seconds(2.6f);
    EXPECT_FALSE(popup->btnClaim->interactable);
    // Calls the claim directly, past the disabled button, so the method itself has to refuse when
    // stars are short.
    popup->ClaimStarBonus();
    EXPECT_EQ(Profile().starBonus, 2);
    // The widget made before the popup shows the popup's claim too: 12 stars against index 2,
    // which is 20.
    EXPECT_EQ(widget->lblNumbStar->text, "12/20");
}

TEST_F(StarBonusTest, AWidgetTapShortOfTheFirstMilestoneOpensThePopupAndPaysNothing) {
    Stars(3);
    auto* widget = Make<BonusStarUI>(BonusStarUI::kWidgetTemplate);
    EXPECT_EQ(widget->lblNumbStar->text, "3/5");
    const int coins = Profile().money;
    widget->ClaimBonus();
    EXPECT_TRUE(Called("starBonus")) << "the tap answers with the popup";
    EXPECT_EQ(Profile().money, coins);
    EXPECT_EQ(Profile().starBonus, 0);
}

TEST_F(StarBonusTest, AllMilestonesClaimedHideBothForms) {
    Stars(30);
    // 31 is one past the last index, 30, so no target is left. The counter is set by hand because
    // the Stars helper cannot reach 300.
    Profile().starBonus = 31;
    auto* widget = Make<BonusStarUI>(BonusStarUI::kWidgetTemplate);
    EXPECT_FALSE(widget->gameObject()->activeSelf());
}

}  // namespace
