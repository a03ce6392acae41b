// The login calendars: the 4-week calendar's weeks and days, its rewards and
// the rare-set chooser; the 7-day calendar's days and its end.
#include "engine/Preferences.h"
#include "quests/LoginCalendars.h"
#include "quests/QuestsFixture.h"

namespace {

using namespace quorvel::quests;

class LoginCalendarsTest : public queststest::QuestsFixture {
protected:
    // Sets a calendar's day flag: 1 means today's gift is still open, and a claim puts it back to
    // 0.
    static void Flag(const char* key, int v) { engine::Preferences::Shared().SetInt(key, v); }
    static int Pref(const char* key) { return engine::Preferences::Shared().GetInt(key); }
};

TEST_F(LoginCalendarsTest, LoginDaysMapOntoFourWeeksOfSevenDays) {
    struct Row {
        // After day 28 the calendar starts over, so days 29 and 57 are both week 1, day 1. Day 45
        // is 17 days into the second round: two full weeks and three days, hence week 3, day 3.
        int loginDay, week, day;
    } rows[] = {{1, 1, 1}, {7, 1, 7}, {8, 2, 1}, {28, 4, 7}, {29, 1, 1}, {57, 1, 1}, {45, 3, 3}};
    for (const Row& r : rows) {
        EXPECT_EQ(NewDailyGiftUI::WeekOf(r.loginDay), r.week) << r.loginDay;
        EXPECT_EQ(NewDailyGiftUI::DayOfWeek(r.loginDay), r.day) << r.loginDay;
    }
    EXPECT_EQ(NewDailyGiftUI::WeekAlly(1), 8);
    EXPECT_EQ(NewDailyGiftUI::WeekAlly(4), 6);
    EXPECT_EQ(NewDailyGiftUI::AllyBound(3), 6);
    EXPECT_EQ(NewDailyGiftUI::AllyBound(4), 7);
    EXPECT_EQ(NewDailyGiftUI::AllyBound(8), 9);
    EXPECT_EQ(NewDailyGiftUI::EpicItem(1, 2).itemID, 204);
    EXPECT_EQ(NewDailyGiftUI::EpicItem(4, 3).itemID, 25);
    EXPECT_EQ(NewDailyGiftUI::EpicItem(3, 9).itemID, 403);
}

TEST_F(LoginCalendarsTest, TodayIsClaimedOnceAndBrowsingNeverClaims) {
    Profile().loginDay = 8;  // week 2, day 1
    // Raised before the calendar is made, because the cells are checked right after Make with no
    // further load.
    Flag(NewDailyGiftUI::kFlagKey, 1);
    auto* cal = Make<NewDailyGiftUI>(NewDailyGiftUI::kTemplate);
    EXPECT_EQ(cal->activeWeek, 2);
    EXPECT_TRUE(cal->listDailyBonusItem[0]->canCollectObj->activeSelf());
    EXPECT_EQ(cal->listDailyBonusItem[0]->lblNumbItem->text, "40,000");

    // Another week: no claimable day, and the button only closes.
    cal->NextWeek();
    // curWeek is the page in view, while activeWeek is the week of the player's login day. Week 3
    // still lies ahead, so none of its days may be claimable, and its first day shows no collected
    // mark.
    EXPECT_EQ(cal->curWeek, 3);
    for (auto& cell : cal->listDailyBonusItem) EXPECT_FALSE(cell->canCollectObj->activeSelf());
    EXPECT_FALSE(cal->listDailyBonusItem[0]->hasCollectObj->activeSelf());
    // Taken before the claim on the wrong page. That claim must pay nothing, so the same value
    // serves as the base for the real claim below.
    const int coins = Profile().money;
    cal->ClaimDailyGift();
    EXPECT_EQ(Profile().money, coins);
    EXPECT_TRUE(Called("closeHub"));

    cal->PrevWeek();
    // Empties the record of service calls, so the match on the money popup can only come from the
    // next claim.
    calls.clear();
    cal->ClaimDailyGift();
    EXPECT_EQ(Profile().money - coins, 40000);
    EXPECT_EQ(Profile().loginDay, 9);
    // The claim moves the login day on and lowers the flag together. Day 9 is then the current
    // day, but with the flag at 0 a second tap cannot claim it early.
    EXPECT_EQ(Pref(NewDailyGiftUI::kFlagKey), 0);
    EXPECT_TRUE(Called("money:40000/0/0/0"));
    // A second tap grants nothing.
    cal->ClaimDailyGift();
    EXPECT_EQ(Profile().money - coins, 40000);
    EXPECT_EQ(Profile().loginDay, 9);
}

TEST_F(LoginCalendarsTest, TheRareSetWaitsForAChoice) {
    // Day 2 of week 1 gives a rare set. ClaimDailyGift only opens the chooser for it, and the
    // login day moves on in ClaimSetRare, once a set is chosen.
    Profile().loginDay = 2;
    Flag(NewDailyGiftUI::kFlagKey, 1);
    auto* cal = Make<NewDailyGiftUI>(NewDailyGiftUI::kTemplate);
    cal->ClaimDailyGift();
    EXPECT_TRUE(cal->popupListItemRare->activeSelf());
    cal->ClaimSetRare();  // no set chosen
    EXPECT_EQ(Profile().loginDay, 2);
    EXPECT_TRUE(cal->popupListItemRare->activeSelf());
    cal->SelectSetItemRare(1);
    // The chosen set is marked by hiding its own background image while the other sets keep
    // theirs.
    EXPECT_FALSE(cal->listImgBg[1]->activeSelf());
    EXPECT_TRUE(cal->listImgBg[0]->activeSelf());
    cal->ClaimSetRare();
    EXPECT_EQ(Profile().loginDay, 3);
    EXPECT_FALSE(cal->popupListItemRare->activeSelf());
    EXPECT_TRUE(cal->rewardPanel.popupClaim->activeSelf());
    EXPECT_EQ(cal->rewardPanel.listITemBonusUI[0]->parts.count->text, "x1");
}

TEST_F(LoginCalendarsTest, TheSevenDayCalendarPaysItsDaysThenOnlyCloses) {
    Flag(Popup7DayBonusUI::kFlagKey, 1);
    auto* cal = Make<Popup7DayBonusUI>(Popup7DayBonusUI::kTemplate);
    // Stops the test here if the list is short, since the cells are indexed below.
    ASSERT_EQ(cal->listDailyBonus.size(), 7u);
    EXPECT_EQ(cal->lblClaim->text, "Claim");
    EXPECT_TRUE(cal->listDailyBonus[0]->canCollectObj->activeSelf());
    const int coins = Profile().money;
    cal->ClaimAction();
    EXPECT_EQ(Profile().money - coins, 5000);
    // Counts the claimed days, from 0 up to 7. The claim raises it and lowers the flag, so the
    // next tap finds nothing to pay.
    EXPECT_EQ(Profile().gift7day, 1);
    EXPECT_EQ(Pref(Popup7DayBonusUI::kFlagKey), 0);
    EXPECT_TRUE(cal->listDailyBonus[0]->hasCollectObj->activeSelf());
    // Without the day's flag the button closes.
    cal->ClaimAction();
    EXPECT_EQ(Profile().gift7day, 1);

    // All seven claimed: the button only closes, even with the flag up.
    Profile().gift7day = 7;
    Flag(Popup7DayBonusUI::kFlagKey, 1);
    // The profile was changed behind the calendar's back, so it has to load again to see that all
    // days are claimed. The claim must then leave the count at 7 and not start an eighth day.
    cal->Load();
    cal->ClaimAction();
    EXPECT_EQ(Profile().gift7day, 7);
}

}  // namespace
