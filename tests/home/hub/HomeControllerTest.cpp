/*
 * Drives the home screen through its real scene: the start routine with its alerts, offers and
 * badges, the tabs, the cloud push, push-message rewards and the data reset. A test sets the
 * profile and the stored preferences first, then loads the scene and lets frames pass, because the
 * routine reads them as it runs. What the hub asks of its host is recorded in order as text in
 * calls, while popups opened through GamePopupController are found in the log. Frames stand for
 * game time at 60 to the second, so the frame counts decide which steps have run by the time of a
 * check.
 */
#include "home/hub/HomeController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "battle/CastleManager.h"
#include "data/CastleDBModel.h"
#include "data/GameDataManager.h"
#include "data/PlayerManager.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "home/HomeFixture.h"
#include "home/hub/FightTabController.h"
#include "home/hub/GameTabbar.h"
#include "home/popups/GamePopupController.h"
#include "home/templates/HomeScene.h"
#include "shell/ApplicationHelper.h"
#include "shell/GameSession.h"
#include "store/DetailSubscribeControl.h"
#include "store/ListIAPManager.h"
#include "store/SaleOffManager.h"

namespace {

using namespace quorvel::home;
using engine::Preferences;
using Tabbar = quorvel::data::HomeTab;

Preferences& Prefs() { return Preferences::Shared(); }

// Holds the hub of the scene loaded last; Load replaces the pointer, so a test must not keep an
// older one across a second load.
class HomeControllerTest : public hometest::HomeFixture {
protected:
    HomeController* hub = nullptr;

    void SetUp() override {
        HomeFixture::SetUp();
        RegisterHomeScene();
        // With FirstPlay at 1 no start offer is due. A test that wants one sets it to 0 before
        // loading.
        Prefs().SetInt("FirstPlay", 1);
    }

    // The profile at a user stage (zone x 10 - 10 + stage), all tutorials done.
    void Player(int zone, int stage) {
        Profile().zoneID = zone;
        Profile().stageID = stage;
        Profile().Tutorial = 9;
        if (auto* store = quorvel::data::PlayerManager::GetInstance()) store->_playerdata->Tutorial = 9;
    }

    // The default of 75 frames is about 1.25 s, enough to get past the first second in which the
    // routine holds still. A smaller number stops before its alerts and offers.
    void Load(int frames = 75) {
        engine::SceneManager::LoadScene(HomeController::kSceneName);
        // The scene needs these frames to come up before the hub can be asked for.
        Frames(2);
        hub = HomeController::GetInstance();
        ASSERT_NE(hub, nullptr);
        Frames(frames);
    }

    // Counts the popups asked of the host only. The daily gift is not among them, which is why
    // tests look for it in the log.
    size_t Popups() const {
        return static_cast<size_t>(
            std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("popup:", 0) == 0; }));
    }
};

// The fixed order is: leave the boss match, report the refund, then make one offer. Both marks are
// used up on the way, so a second load stays quiet.
TEST_F(HomeControllerTest, TheLoadRoutineRunsInOrderAndShowsOneOffer) {
    Player(2, 1);  // user stage 11
    Prefs().SetInt("FirstPlay", 0);
    Prefs().SetInt("gemFixBugUpgrade", 1500);
    auto* zone = quorvel::battle::ZoneModeController::GetInstance();
    zone->isInZoneMode = true;
    // 32 frames are about half a second, so nothing may have happened yet, not even the end of
    // zone mode.
    Load(30);
    // Nothing before the first second.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(zone->isInZoneMode);
    Frames(40);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "exitBossMatch");
    EXPECT_NE(calls[1].find("We had send back 1500 Gem"), std::string::npos);
    EXPECT_EQ(calls[2].rfind("popup:", 0), 0u);
    EXPECT_EQ(Popups(), 1u);
    EXPECT_FALSE(zone->isInZoneMode);
    EXPECT_EQ(Prefs().GetInt("FirstPlay"), 1);
    EXPECT_EQ(Prefs().GetInt("gemFixBugUpgrade"), 0);

    // The next start shows the refund no more.
    calls.clear();
    Load();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("alert:", 0) == 0; }),
              0);
}

// The offer depends on who is playing: VIP level 2 gets the special pack, while user stage 7 gets
// nothing although both marks are set.
TEST_F(HomeControllerTest, AVipPlayerIsOfferedAPackAndAnEarlyPlayerNothing) {
    Player(3, 1);
    Profile().vipLevel = 2;
    Prefs().SetInt("FirstPlay", 0);
    Load();
    ASSERT_EQ(Popups(), 1u);
    EXPECT_EQ(calls.back(), "popup:" + std::to_string(static_cast<int>(HostPopup::BonusSpecialPack)));

    calls.clear();
    Player(1, 7);  // user stage 7: no daily gift, no offer
    Profile().vipLevel = 0;
    Prefs().SetInt("FirstPlay", 0);
    Prefs().SetInt("DailyGiftLogin", 1);
    engine::LogCapture log;
    Load();
    EXPECT_EQ(Popups(), 0u);
    EXPECT_FALSE(log.Contains(GamePopupController::kPopupDailyGift));
}

// The starter pack ends the routine before the badges are set, so the three free spins stay
// hidden. Once the flag is cleared the same state shows them.
TEST_F(HomeControllerTest, TheStarterPackFlagShowsOnlyThePackAndLeavesTheBadges) {
    Player(1, 2);
    Prefs().SetInt("NewUserPlay", 1);
    Prefs().SetInt("FreeSpin", 3);
    Load();
    EXPECT_EQ(Popups(), 1u);
    EXPECT_EQ(calls.back(), "popup:" + std::to_string(static_cast<int>(HostPopup::BonusStartPack)));
    EXPECT_EQ(Prefs().GetInt("FirstPlay"), 1);
    EXPECT_FALSE(hub->notifiFreeSpin->activeSelf());

    calls.clear();
    Prefs().SetInt("NewUserPlay", 0);
    Load();
    EXPECT_EQ(Popups(), 0u);
    EXPECT_TRUE(hub->notifiFreeSpin->activeSelf());

    // The day's login gift comes first; the flag then leaves the badges alone.
    engine::LogCapture log;
    // User stage 9 is far enough for the daily gift, which stage 7 was not. The gift takes the
    // place of the starter pack, and the badge step is reached after all.
    calls.clear();
    Player(1, 9);
    Prefs().SetInt("NewUserPlay", 1);
    Prefs().SetInt("DailyGiftLogin", 1);
    Load();
    EXPECT_TRUE(log.Contains(GamePopupController::kPopupDailyGift));
    EXPECT_EQ(Popups(), 0u) << "no starter pack on top of it";
    EXPECT_TRUE(hub->notifiFreeSpin->activeSelf());
}

// The routine stops before the offer and leaves FirstPlay at 0, so the offer is not lost: it comes
// with the next load that has no tutorial waiting.
TEST_F(HomeControllerTest, AWaitingTutorialEndsTheRoutineBeforeTheOffer) {
    Player(2, 5);
    Prefs().SetInt("FirstPlay", 0);
    Prefs().SetInt("ReadyTutorial", 1);
    Prefs().SetInt("Gift7DayLogin", 1);
    Load();
    EXPECT_EQ(Popups(), 0u);
    EXPECT_EQ(Prefs().GetInt("FirstPlay"), 0);
    EXPECT_FALSE(hub->notifi7dayBonus->activeSelf());

    Prefs().SetInt("ReadyTutorial", 0);
    Load();
    EXPECT_EQ(Popups(), 1u);
    EXPECT_TRUE(hub->notifi7dayBonus->activeSelf());
}

TEST_F(HomeControllerTest, TabsSwitchBehindTheCoverOnlyWhenTheTabChanges) {
    Load(60);
    EXPECT_EQ(hub->curHomeTab, HomeController::HomeTab::Fight);
    EXPECT_TRUE(hub->fightTab->activeSelf());
    EXPECT_FALSE(hub->switching());

    // Showing the tab that is already open must not start the cover.
    hub->ShowTab(static_cast<int>(Tabbar::Fight));
    EXPECT_FALSE(hub->switching());
    {
        engine::LogCapture log;
        // An index outside the tabs is logged and leaves the current tab as it is.
        hub->ShowTab(7);
        EXPECT_TRUE(log.Has("Tab out of index 7"));
        EXPECT_EQ(hub->curHomeTab, HomeController::HomeTab::Fight);
    }
    // The chosen tab, the bar's index and the remembered tab change at once. Only the visible
    // pages wait, until the cover hides the swap.
    hub->ShowTab(Tabbar::Heroes, true);
    EXPECT_EQ(hub->curHomeTab, HomeController::HomeTab::Heroes);
    EXPECT_EQ(hub->_tabbar->_currentIndex, 3);
    EXPECT_EQ(quorvel::data::GameDataManager::GetInstance()->lastTabSelect, Tabbar::Heroes);
    EXPECT_TRUE(hub->switching());
    EXPECT_TRUE(hub->imgBg->gameObject()->activeSelf());
    // The old page stays under the cover until the cover is up.
    EXPECT_TRUE(hub->fightTab->activeSelf());
    EXPECT_FALSE(hub->heroesTab->activeSelf());
    // Long enough for the cover to come up, the pages to change and the cover to go again.
    Frames(40);
    EXPECT_TRUE(hub->heroesTab->activeSelf());
    EXPECT_FALSE(hub->fightTab->activeSelf());
    EXPECT_FALSE(hub->imgBg->gameObject()->activeSelf());
    EXPECT_FALSE(hub->switching());

    // A tap on the castle tab goes through the bar to the hub.
    hub->_tabbar->OnTabButtonClicked(4);
    EXPECT_EQ(hub->curHomeTab, HomeController::HomeTab::Upgrade);
    EXPECT_EQ(quorvel::data::GameDataManager::GetInstance()->lastTabSelect, Tabbar::Upgrade);
    // While the bar is locked a tap is dropped before it changes the hub's tab.
    hub->_tabbar->canChangeTab = false;
    hub->_tabbar->OnTabButtonClicked(0);
    EXPECT_EQ(hub->curHomeTab, HomeController::HomeTab::Upgrade);
}

TEST(GameTabbarTest, TheSelectedButtonTakesAQuarterOfTheBar) {
    EXPECT_FLOAT_EQ(GameTabbar::SelectedWidth(1000, 5), 250);
    EXPECT_FLOAT_EQ(GameTabbar::OtherWidth(1000, 5), 187.5f);
    EXPECT_FLOAT_EQ(GameTabbar::SelectedWidth(1000, 5) + 4 * GameTabbar::OtherWidth(1000, 5), 1000);
}

// The arguments are whether the sale-off is on, the money spent so far and whether paying players
// are let in. Being switched off outweighs the other two.
TEST(FightTabTest, TheSaleOffShowsOnlyToNonPayersOrWhenAllowed) {
    EXPECT_FALSE(FightTabController::ShowSaleOff(true, 4.99f, false));
    EXPECT_TRUE(FightTabController::ShowSaleOff(true, 4.99f, true));
    EXPECT_TRUE(FightTabController::ShowSaleOff(true, 0, false));
    EXPECT_FALSE(FightTabController::ShowSaleOff(false, 0, true));
}

// User stage 4 is where the lucky spin and the hero pack appear; at stage 3 they are hidden, while
// the star bonus shows at both.
TEST_F(HomeControllerTest, TheFightTabShowsItsShortcutsAsThePlayerGetsOn) {
    Player(1, 4);
    Load(10);
    auto* fight = hub->fightTab->GetComponent<FightTabController>();
    ASSERT_NE(fight, nullptr);
    EXPECT_TRUE(fight->luckySpin->activeSelf());
    EXPECT_TRUE(fight->heroPack->activeSelf());
    EXPECT_TRUE(fight->starBonus->activeSelf());
    EXPECT_FALSE(fight->btnTopuser->activeSelf());
    Player(1, 3);
    // The tab looks at the profile when it is switched on, so turning it off and on again is what
    // refreshes the shortcuts.
    hub->fightTab->SetActive(false);
    hub->fightTab->SetActive(true);
    EXPECT_FALSE(fight->luckySpin->activeSelf());
    EXPECT_FALSE(fight->heroPack->activeSelf());
    EXPECT_TRUE(fight->starBonus->activeSelf());
    EXPECT_TRUE(fight->startPack->activeSelf());
}

TEST_F(HomeControllerTest, TheSaleOffButtonShowsWhileTodaysOfferIsOpenToThePlayer) {
    // The catalogue has to hold pack 300 before the tab shows it, because the day's row names only
    // the pack and the discount comes from here.
    quorvel::store::ListInAppIAPSave catalogue;
    quorvel::store::InAppModel pack;
    pack.packID = 300;
    pack.salePecent = 70;
    catalogue.listInAppModel.push_back(pack);
    quorvel::store::ListIAPManager::Install(catalogue);
    Player(1, 4);
    Load(10);
    auto* fight = hub->fightTab->GetComponent<FightTabController>();
    ASSERT_NE(fight, nullptr);
    const struct {
        const char* name;
        bool manager, saleOff, finished;
        float spent;
        bool spendUserSaleOff, shown;
    } cases[] = {
        {"no sale-off made at start", false, false, false, 0, false, false},
        {"the sale-off is switched off", true, false, false, 0, false, false},
        {"today's offer, a player who never paid", true, true, false, 0, false, true},
        {"today's offer already bought", true, true, true, 0, false, false},
        {"a paying player, paying players left out", true, true, false, 4.99f, false, false},
        {"a paying player, paying players let in", true, true, false, 4.99f, true, true},
    };
    // The cases share one loaded scene, so each sets the manager and the money spent anew;
    // otherwise it would inherit them from the case before.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        std::shared_ptr<quorvel::store::SaleOffManager> sale;
        if (k.manager) {
            sale = std::make_shared<quorvel::store::SaleOffManager>();
            sale->saleOff = k.saleOff;
            sale->spendUserSaleOff = k.spendUserSaleOff;
            // With the sale-off switched off, the manager is left without a row for the day.
            if (k.saleOff) {
                quorvel::data::PackSaleOffDBModel row;
                row.id = 1;
                row.packID = 300;
                row.finish = k.finished ? 1 : 0;
                sale->curSaleOffDBModel = std::make_shared<quorvel::data::PackSaleOffDBModel>(row);
            }
        }
        // In the first case the pointer is null, which stands for a session in which no manager
        // was made.
        quorvel::shell::GameSession::Current().Set(sale);
        Prefs().SetFloat("totalMoneyBuy", k.spent);
        // Switching the tab off and on makes it decide about the button again.
        hub->fightTab->SetActive(false);
        hub->fightTab->SetActive(true);
        EXPECT_EQ(fight->SaleOff->activeSelf(), k.shown);
        if (k.shown) {
            // The day's discount of pack 300 in the button's corner.
            bool discount = false;
            for (auto* t : fight->SaleOff->GetComponentsInChildren<engine::ui::Text>(true))
                discount = discount || t->text == "70%";
            EXPECT_TRUE(discount);
        }
    }
}

// The date of the last claim decides, not the new-day mark: claimed today hides the badge even
// with the mark at 1, and claimed yesterday shows it with the mark at 0. A VIP level of 1 does not
// count as a subscription.
TEST_F(HomeControllerTest, TheVipBadgeFollowsTheLastClaimLikeTheVipScreen) {
    const std::string today = quorvel::store::DetailSubscribeControl::Today();
    const std::string yesterday = engine::WallClock::Today().AddDays(-1).Format(engine::DateTime::kFormatDate);
    const struct {
        const char* name;
        int vip, dailyGift;
        std::string claimed;
        bool badge;
    } cases[] = {
        {"not a VIP", 1, 1, "", false},
        {"claimed today, the new-day mark set again", 2, 1, today, false},
        {"claimed yesterday, the mark cleared", 2, 0, yesterday, true},
        {"subscribed, never claimed", 2, 0, "", true},
        {"claimed on this day a year ago", 2, 0, today.substr(0, 6) + std::to_string(std::stoi(today.substr(6)) - 1),
         true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Player(1, 4);
        Profile().vipLevel = k.vip;
        Prefs().SetInt("VipUserDailyGift", k.dailyGift);
        Prefs().SetString(quorvel::store::DetailSubscribeControl::kClaimDateKey, k.claimed);
        Load();
        EXPECT_EQ(hub->notifiVipUser->activeSelf(), k.badge);
        // Both places must come to the same answer, or the badge would point to a claim that the
        // VIP screen does not offer.
        EXPECT_EQ(hub->notifiVipUser->activeSelf(), quorvel::store::DetailSubscribeControl::ClaimOpen())
            << "the badge and the VIP screen agree";
    }
}

TEST_F(HomeControllerTest, ACloudPushTickIsSkippedWhileThePreviousPushRuns) {
    std::vector<std::function<void()>> pending;
    // Stands in for the upload and keeps its completion call, so the test decides when a push
    // ends. It has to be installed before Load, because the hub pushes as it starts.
    HomeServices::Get().pushAllData = [&pending](std::function<void()> done) { pending.push_back(std::move(done)); };
    Load(10);
    ASSERT_EQ(pending.size(), 1u);  // at once on start
    EXPECT_TRUE(hub->pushRunning());
    engine::LogCapture log;
    // The first push has not reported back, so this tick must not start a second one beside it.
    hub->PushTick();
    EXPECT_EQ(pending.size(), 1u);
    EXPECT_TRUE(log.Has("Cloud push still running; this tick is skipped"));
    // Reporting completion is what clears the running state and lets the next tick through.
    pending[0]();
    EXPECT_FALSE(hub->pushRunning());
    hub->PushTick();
    EXPECT_EQ(pending.size(), 2u);
    // The second push has to end as well, or the timed tick below would be skipped and the count
    // would stay at 2.
    pending[1]();
    // And every 30 s of game time.
    Frames(30 * 60 + 5);
    EXPECT_EQ(pending.size(), 3u);
}

TEST_F(HomeControllerTest, APushMessageGrantsOnlyAKnownAlly) {
    const size_t owned = Roster().listSupportCharacter.listCharacters.size();
    // Kind 99 does not exist. The preference is cleared all the same, so the bad number is not
    // tried again at the next start.
    Prefs().SetInt("UnlockHeroFromPushMsg", 99);
    engine::LogCapture log;
    Load();
    EXPECT_EQ(Prefs().GetInt("UnlockHeroFromPushMsg"), 0);
    EXPECT_EQ(Roster().listSupportCharacter.listCharacters.size(), owned);
    EXPECT_TRUE(log.Contains("no known ally (99)"));

    Prefs().SetInt("UnlockHeroFromPushMsg", 2);
    Load();
    EXPECT_EQ(Prefs().GetInt("UnlockHeroFromPushMsg"), 0);
    // A known kind adds exactly one ally, at the end of the roster list.
    ASSERT_EQ(Roster().listSupportCharacter.listCharacters.size(), owned + 1);
    EXPECT_EQ(Roster().listSupportCharacter.listCharacters.back()->charID, 2);
}

TEST_F(HomeControllerTest, ResetDataErasesTheProgressButKeepsTheLanguage) {
    Load(10);
    auto* castle = quorvel::battle::CastleManager::GetInstance();
    ASSERT_TRUE(castle->curCastleDBModel);
    // Every field compared later is first moved away from its starting value, otherwise a reset
    // that did nothing could pass.
    castle->curCastleDBModel->level = 4;
    castle->curCastleDBModel->heroes = "2,5";
    castle->curCastleDBModel->leftHero1 = 1;
    // Saves the changed castle, so that the reset has to overwrite a stored row and not only the
    // one in memory.
    castle->UpdateCastle(*castle->curCastleDBModel);
    // The same pointer is read after the reset, so the profile has to be rewritten in place for
    // the checks to see the new values.
    auto player = quorvel::data::PlayerManager::GetInstance()->_playerdata;
    player->money = 5000;
    player->zoneID = 4;
    player->stamina = 12;
    Prefs().SetString("save_language", "German");
    Prefs().SetInt("FreeSpin", 2);
    Prefs().SetInt("SKILL_AREA", 1);
    player->raidTicket = 40;
    player->coinLootBox = 2;
    player->Tutorial = 9;
    player->Quest = "1,2";
    player->timeCoinLootBoxOpen = "638000000000000000";
    const std::string name = player->name.value_or("");
    // The castle pointer is not used past this call, because the session lets go of the manager.
    hub->ResetData();
    // The profile of a new player, from the game configuration, under the same name.
    const auto& config = quorvel::data::GameDataManager::GetInstance()->gameConfig;
    EXPECT_EQ(player->money, config.initialCoins);
    EXPECT_EQ(player->diamond, config.initialDiamond);
    EXPECT_EQ(player->stamina, config.initialEnergy);
    EXPECT_EQ(player->level, config.initialLevel);
    EXPECT_EQ(player->vipLevel, config.initialViplevel);
    EXPECT_EQ(player->zoneID, 1);
    EXPECT_EQ(player->stageID, 0);
    EXPECT_EQ(player->mainHero, 1);
    EXPECT_EQ(player->raidTicket, 0);
    EXPECT_EQ(player->Tutorial, 0);
    EXPECT_EQ(player->coinLootBox, 0);  // the first login's new day gives the day's boxes
    // The fallback "x" tells an empty text from an absent one: Quest must be present and empty,
    // while the loot box time must be gone altogether.
    EXPECT_EQ(player->Quest.value_or("x"), "");
    EXPECT_FALSE(player->timeCoinLootBoxOpen);
    EXPECT_EQ(player->name.value_or("x"), name);
    EXPECT_EQ(player->lastTimePlay.value_or("x"), "");
    EXPECT_EQ(Prefs().GetString("save_language"), "German");
    EXPECT_FALSE(Prefs().HasKey("FreeSpin"));
    EXPECT_FALSE(Prefs().HasKey("SKILL_AREA"));
    // Going to the splash scene is the last thing asked of the host, after the erasing.
    EXPECT_EQ(calls.back(), "scene:Splash");
    auto login = quorvel::data::PlayerManager::GetInstance()->GetPlayerSaveLoginDBModel();
    EXPECT_EQ(login->login, 0);
    // The castle's own reset: the row saved empty, and the next use loads it afresh.
    EXPECT_EQ(quorvel::shell::GameSession::Current().Find<quorvel::battle::CastleManager>(), nullptr);
    auto saved = quorvel::data::PlayerManager::GetInstance()->ds->GetAll<quorvel::data::CastleDBModel>();
    // The reset replaces the one saved castle and must not leave a second row beside it.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].level, 1);
    EXPECT_EQ(saved[0].heroes.value_or("x"), "");
    EXPECT_EQ(saved[0].leftHero1, 0);
}

}  // namespace

namespace {

// Adds nothing to the hub fixture; it only gives the push reward a suite name of its own.
class HomePushRewardTest : public HomeControllerTest {};

TEST_F(HomePushRewardTest, ThePushPopupOpensThirtySecondsInAndOnlyOnce) {
    const std::string push = "popup:" + std::to_string(static_cast<int>(HostPopup::PushReward));
    auto count = [&] { return std::count(calls.begin(), calls.end(), push); };
    Player(2, 5);
    Load();
    // 40 s, well past the first half minute, so a look at the preference has already found
    // nothing.
    Frames(60 * 40);
    EXPECT_EQ(count(), 0);  // nothing left by a push message
    // Set only now, yet picked up within the next 31 s, which shows that the check repeats and is
    // not made just once after the start.
    Prefs().SetInt("StaminasBonusFromPushMsg", 15);
    Frames(60 * 31);
    EXPECT_EQ(count(), 1);
    // Another 61 s leave room for two more half minutes. The popup must not return although the
    // test itself does not clear the preference.
    Frames(60 * 61);
    EXPECT_EQ(count(), 1);
}

}  // namespace
