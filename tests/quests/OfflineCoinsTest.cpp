// Offline and push coins: the rate by zone and hard clears, the claim and
// its doubled form, and the push popup's keys read at each showing.
#include "engine/Preferences.h"
#include "quests/OfflineCoins.h"
#include "quests/QuestsFixture.h"

namespace {

using namespace quorvel::quests;

class OfflineCoinsTest : public queststest::QuestsFixture {
protected:
    static engine::Preferences& Prefs() { return engine::Preferences::Shared(); }
    // Marks stage 10 of a zone as cleared on easy in each case, and on normal or hard as asked.
    // The row is saved through the stage manager, so call this before making the button that works
    // out the rate.
    void ClearStage10(int zone, bool normal, bool hard) {
        auto* stages = quorvel::data::GameStageManager::GetInstance();
        auto row = stages->GetGameStage(zone, 10);
        row->easyMode = 1;
        row->normalMode = normal ? 1 : 0;
        row->hardMode = hard ? 1 : 0;
        stages->SaveGameStage(row);
    }
    void Player(int zone, int stage) {
        Profile().zoneID = zone;
        Profile().stageID = stage;
    }
};

TEST_F(OfflineCoinsTest, TheRateFollowsTheZoneAndTheStageTenClears) {
    // The rates fit 75 for each zone whose stage ten is passed, plus 25 for a normal or 50 for a
    // hard clear. Zone 3 past ten with a hard clear gives 3 x 75 + 50 = 275; zone 8 not yet past
    // ten counts seven zones, 525. Zone 11 gives 0 even with all clears.
    struct Row {
        int zone;
        bool pastTen, normal, hard;
        int rate;
    } rows[] = {{1, false, true, true, 0},   {1, true, false, false, 75},   {2, false, false, true, 125},
                {3, true, false, true, 275}, {7, true, true, false, 550},   {8, false, false, false, 525},
                {9, true, false, true, 725}, {10, true, false, false, 750}, {11, true, true, true, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(OfflineCoinManager::BaseRate(r.zone, r.pastTen, r.normal, r.hard), r.rate) << "zone " << r.zone;
    int zone = 0, stage = 0;
    // Finds the zone whose stage ten counts and writes it into the last two arguments. The results
    // fit a cap at zone 7 that comes before the step back: zone 9 past ten gives 7, and not past
    // ten 7 - 1 = 6, while zone 4 gives 3.
    OfflineCoinManager::RecordOf(9, true, zone, stage);
    EXPECT_EQ(zone, 7);
    OfflineCoinManager::RecordOf(9, false, zone, stage);
    EXPECT_EQ(zone, 6);
    OfflineCoinManager::RecordOf(4, false, zone, stage);
    EXPECT_EQ(zone, 3);
    EXPECT_EQ(stage, 10);
}

TEST_F(OfflineCoinsTest, FiveHundredMinutesInZoneThreeAfterAHardClearPayForSixHours) {
    ClearStage10(3, true, true);
    Player(3, 10);
    Prefs().SetInt(kOfflineMinutesKey, 500);
    auto* button = Make<OfflineCoinManager>(OfflineCoinManager::kTemplate);
    ASSERT_TRUE(button->gameObject()->activeSelf());
    // Of the 500 minutes only 360 count, which is six hours.
    EXPECT_EQ(button->offLineminutes, 360);
    // Half of the 275 from the rate table with the fraction dropped. Both clears are set here, so
    // the hard bonus replaces the normal one and is not added to it. The label shows 137 x 360 =
    // 49,320.
    EXPECT_EQ(button->bonusCoins, 137);
    EXPECT_EQ(button->lblCoins->text, "49,320");

    auto* popup = Make<OfflineCoinsClaim>(OfflineCoinsClaim::kTemplate);
    // The popup is handed the button's figures, so both have to agree on the coins per minute and
    // the capped minutes.
    popup->SetOfflineCoinData(button->bonusCoins, button->offLineminutes);
    EXPECT_EQ(popup->lblTimes->text, "06:00:00");
    const int coins = Profile().money;
    popup->ClaimCoinsAction();
    popup->ClaimCoinsAction();
    popup->ClaimOfflineCoins();  // an ad's reward after the plain claim pays nothing more
    EXPECT_EQ(Profile().money - coins, 49320);
    EXPECT_EQ(Prefs().GetInt(kOfflineMinutesKey), 0);
    // The claim is made in the popup but also hides the button, a separate object, so the same
    // minutes cannot be opened again.
    EXPECT_FALSE(button->gameObject()->activeSelf());

    // The doubled claim.
    auto* again = Make<OfflineCoinsClaim>(OfflineCoinsClaim::kTemplate);
    again->SetOfflineCoinData(137, 360);
    again->ClaimOfflineCoins();
    EXPECT_EQ(Profile().money - coins, 49320 + 98640);
    EXPECT_EQ(Prefs().GetInt(kX2CoinsOfflineKey), 1);
}

TEST_F(OfflineCoinsTest, NoCoinsBelowStageTenOfZoneOneOrWithoutMinutes) {
    // Zone 1 before stage ten has a rate of 0, so even 90 waiting minutes leave the button hidden.
    Player(1, 4);
    Prefs().SetInt(kOfflineMinutesKey, 90);
    EXPECT_FALSE(Make<OfflineCoinManager>(OfflineCoinManager::kTemplate)->gameObject()->activeSelf());
    // Zone 4 does earn coins, so here it is the minutes that hide the button. The negative count
    // is also put back to 0 in the preferences.
    Player(4, 2);
    Prefs().SetInt(kOfflineMinutesKey, -5);
    EXPECT_FALSE(Make<OfflineCoinManager>(OfflineCoinManager::kTemplate)->gameObject()->activeSelf());
    EXPECT_EQ(Prefs().GetInt(kOfflineMinutesKey), 0);
}

TEST_F(OfflineCoinsTest, ThePushPopupReadsItsKeysEachTimeCapsThemAndPaysOnce) {
    // A negative amount counts as no reward: its item stays hidden and the claim takes nothing
    // from the player's coins.
    Prefs().SetInt(kPushCoinsKey, -300);
    Prefs().SetInt(kPushGemsKey, 0);
    Prefs().SetInt(kPushStaminaKey, 40);
    auto* popup = Make<NotificationMoneyControl>(NotificationMoneyControl::kTemplate);
    EXPECT_FALSE(popup->itemCoins->activeSelf());
    EXPECT_FALSE(popup->itemGems->activeSelf());
    EXPECT_TRUE(popup->itemStaminas->activeSelf());
    const int stamina = Profile().stamina, coins = Profile().money;
    popup->ClaimCoinsAction();
    popup->ClaimCoinsAction();
    EXPECT_EQ(Profile().stamina - stamina, 40);
    EXPECT_EQ(Profile().money, coins);
    EXPECT_EQ(Prefs().GetInt(kPushStaminaKey), 0);
    // The claim clears the keys, so there is nothing left to show until another message sets them.
    EXPECT_FALSE(NotificationMoneyControl::HasReward());

    // A later message: shown again, the popup reads the new amounts (capped).
    Prefs().SetInt(kPushCoinsKey, 2'000'000'000);
    Prefs().SetInt(kPushGemsKey, 25);
    // Switching the same popup off and on is what makes it read the keys again. It also ends the
    // paid state left by the first claim, or the claim below would give nothing.
    popup->gameObject()->SetActive(false);
    popup->gameObject()->SetActive(true);
    EXPECT_EQ(popup->curCoinsBonus, NotificationMoneyControl::kMaxCoins);
    EXPECT_EQ(popup->curGemsBonus, 25);
    popup->ClaimCoinsAction();
    EXPECT_EQ(Profile().money - coins, NotificationMoneyControl::kMaxCoins);
}

}  // namespace
