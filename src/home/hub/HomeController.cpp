/*
 * Runs the home hub: start-up, badges, tab switches, the cloud push and the reset of progress.
 * Awake publishes the hub, then Start begins the LoadData routine and two repeating timers.
 * LoadData waits a second and works through alerts, tutorial, offers and badges, leaving early for
 * a tutorial step or the new player's starter pack. Tab requests end in ShowTab(HomeTab), which
 * swaps the page behind a fading cover. Much of the state lies in Preferences flags and in the
 * session's managers, so each step looks these up again.
 */
#include "home/hub/HomeController.h"

#include "battle/CastleManager.h"
#include "battle/SceneChange.h"
#include "battle/ZoneModeController.h"
#include "data/AllyHeroesDBModel.h"
#include "data/DataService.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/NewPlayerProfile.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "data/PlayerSaveLoginDBModel.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"
#include "home/CraftManager.h"
#include "home/HomeServices.h"
#include "home/ScreenStack.h"
#include "home/hub/FightTabController.h"
#include "home/hub/GameTabbar.h"
#include "home/popups/GamePopupController.h"
#include "quests/OfflineCoins.h"
#include "rewards/GameItemManager.h"
#include "shell/ApplicationHelper.h"
#include "shell/SoundManager.h"
#include "store/DetailSubscribeControl.h"

namespace quorvel::home {

using engine::Preferences;

namespace {

Preferences& Prefs() { return Preferences::Shared(); }

// Null when the session has no PlayerManager or that holds no profile, so callers test the result
// and choose their own fallback. The pointer does not own the profile; fetch it again after a
// wait.
data::PlayerDataModel* Profile() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store ? store->_playerdata.get() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* g = obj.get()) g->SetActive(on);
}

void Open(HostPopup popup) { HomeServices::Get().showHostPopup(popup); }

void Alert(const std::string& text) { HomeServices::Get().showAlert("", text); }

// A whole number from 1 to 9.
int Draw1To9() { return engine::Random::SharedRange(1, 10); }

}  // namespace

// Matches by name because the two enums number the tabs differently, so a plain cast would open
// the wrong page. A value without a case becomes Nothing.
HomeController::HomeTab HomeController::FromTabbar(Tabbar tab) {
    switch (tab) {
        case Tabbar::Heroes: return HomeTab::Heroes;
        case Tabbar::Craft: return HomeTab::Craft;
        case Tabbar::Fight: return HomeTab::Fight;
        case Tabbar::Shop: return HomeTab::Shop;
        case Tabbar::Upgrade: return HomeTab::Upgrade;
    }
    return HomeTab::Nothing;
}

void HomeController::Awake() {
    // Published under two types, so OnDestroy has to withdraw both.
    engine::SceneInstance<HomeController>::Publish(this, *this);
    engine::SceneInstance<ISettingsHost>::Publish(this, *this);
    // A missing key counts as 1, which means 60 frames a second until the setting is turned off.
    HighFrameRate = Prefs().GetInt("HIGH_FRAME_RATE", 1) == 1;
    engine::Time::SetTargetFrameRate(HighFrameRate ? 60 : 30);
}

void HomeController::Start() {
    battle::CastleManager::GetInstance()->GetCastleData();
    shell::SoundManager::GetInstance()->PlayBackgroundMusicOutGame();
    data::PlayerDataModel* player = Profile();
    // OfferStep sets FirstPlay to 1. Until then the zone to play is taken from the profile at each
    // start of the hub.
    if (Prefs().GetInt("FirstPlay") == 0 && player) data::GameStageManager::GetInstance()->curZonePlay = player->zoneID;
    StartCoroutine(LoadData());
    CraftManager::GetInstance()->CheckCanCraftItem();
    HomeServices::Get().checkEventQuest();
    // The first push goes out at once, since the timer below first fires after a full interval.
    PushTick();
    InvokeRepeating(
        "CloudPush", [this] { PushTick(); }, kPushInterval, kPushInterval);
    InvokeRepeating(
        "PushRewards",
        [this] {
            // The timer stops itself once a reward popup has been opened.
            if (CheckPushRewards()) CancelInvoke("PushRewards");
        },
        kPushRewardInterval, kPushRewardInterval);
}

void HomeController::OnDisable() { ClearNewMarks(); }

void HomeController::OnDestroy() {
    ClearNewMarks();
    engine::SceneInstance<HomeController>::Withdraw(this);
    engine::SceneInstance<ISettingsHost>::Withdraw(this);
}

// The marks for new items, allies and recipes last until the hub is left. Both OnDisable and
// OnDestroy come here; clearing twice has no further effect.
void HomeController::ClearNewMarks() {
    if (auto* dm = shell::GameSession::Current().Find<data::GameDataManager>()) {
        dm->listNewItemID.clear();
        dm->listNewAlliesID.clear();
        dm->listNewRecipeID.clear();
    }
}

bool HomeController::CheckPushRewards() {
    if (!quests::NotificationMoneyControl::HasReward()) return false;
    Open(HostPopup::PushReward);
    return true;
}

void HomeController::PushTick() {
    if (*pushRunning_) {
        engine::Log::Info("Cloud push still running; this tick is skipped");
        return;
    }
    *pushRunning_ = true;
    // The push may end after the hub is gone. The callback therefore holds only a weak pointer to
    // the flag and not the hub itself; if the flag no longer exists, nothing is written.
    std::weak_ptr<bool> running = pushRunning_;
    // The flag is raised before this call, so a push that finishes immediately still leaves it
    // lowered. Later ticks are skipped until the callback runs.
    HomeServices::Get().pushAllData([running] {
        if (auto flag = running.lock()) *flag = false;
    });
}

// --- Start-up ------------------------------------------------------------------

engine::Routine HomeController::LoadData() {
    co_await engine::WaitSeconds(1);
    HomeServices& services = HomeServices::Get();
    services.exitBossMatch();
    battle::ZoneModeController::GetInstance()->ResetMode();
    ReportActiveDay();
    if (auto* quest = _btnQuest.get()) quest->onClick.Connect([] { HomeServices::Get().showQuestPanel(); });
    // The VIP screen's own rule: a VIP player whose last claim was not today.
    ShowNotifiVipUser(store::DetailSubscribeControl::ClaimOpen());
    // Fetched after the routine's only wait, so the pointer is not held across a pause.
    const data::PlayerDataModel* player = Profile();

    // The amount is cleared and saved before the alert, so the message is not repeated at the next
    // start.
    if (const int refund = Prefs().GetInt("gemFixBugUpgrade"); refund > 0) {
        Prefs().SetInt("gemFixBugUpgrade", 0);
        Prefs().Save();
        Alert("We had send back " + std::to_string(refund) +
              " Gem and bonus 200 Gem to you from bug upgrade hero. We are apologize and hope you continue support our "
              "game");
    }
    // Runs on its own; LoadData carries on without waiting for the ally to be granted.
    if (Prefs().GetInt("UnlockHeroFromPushMsg") > 0) StartCoroutine(GrantPushAlly());

    const int t = player ? player->Tutorial : 9;
    // With ReadyTutorial at 1, offers and badges are skipped whether or not a step matches: step 6
    // opens the tutorial popup, step 3 opens nothing, and both leave here.
    if (Prefs().GetInt("ReadyTutorial") == 1) {
        if (t <= 2 || t == 4 || t == 6 || t == 7) StartCoroutine(ShowTutorialLater());
        co_return;
    }
    // Step 5 opens the popup without needing ReadyTutorial.
    if (t == 5) {
        StartCoroutine(ShowTutorialLater());
        co_return;
    }
    if (!OfferStep()) co_return;
    RefreshBadges();
}

void HomeController::ReportActiveDay() {
    // The flag is used up before anything is sent, so setting it once gives at most one report.
    if (Prefs().GetInt("report_active_user") != 1) return;
    Prefs().SetInt("report_active_user", 0);
    Prefs().Save();
    auto* store = data::PlayerManager::GetInstance();
    auto stats = store ? store->GetGameStatsDBModel() : nullptr;
    if (!stats) return;
    // The day is read before the counter goes up: a stored 4 is reported as user_active_4, and 5
    // is then saved.
    const std::string day = std::to_string(stats->dayActive);
    shell::ApplicationHelper::PostAnalyticsEvent("user_active", {{"day", day}});
    shell::ApplicationHelper::PostAnalyticsEvent("user_active_" + day);
    ++stats->dayActive;
    store->SaveGameStats();
}

// Opens at most one popup, trying in order the daily gift, the new player's starter pack, a drawn
// pack offer and the rating request. Only the starter pack branch returns false, which makes
// LoadData skip the badges. Without a profile nothing is offered and the badges are still
// refreshed.
bool HomeController::OfferStep() {
    data::PlayerDataModel* player = Profile();
    if (!player) return true;
    const int stage = player->GetUserStage();
    const bool finished = HomeServices::Get().tutorialFinishStatus() != 0;
    if (Prefs().GetInt("DailyGiftLogin") == 1 && finished && stage >= 8) {
        ShowPopupDailyGift();
        // The daily play counts are cleared together with the daily gift, in the background.
        StartCoroutine(ResetDailyPlays());
        return true;
    }
    if (Prefs().GetInt("NewUserPlay") == 1) {
        Open(HostPopup::BonusStartPack);
        shell::ApplicationHelper::PostAnalyticsEvent("starter_pack_first");
        Prefs().SetInt("FirstPlay", 1);
        Prefs().Save();
        return false;
    }
    // With FirstPlay at 0 the offer is certain once the tutorial is finished and stage 11 is
    // reached. Afterwards it takes a draw of 5, a chance of one in nine per start.
    if ((Prefs().GetInt("FirstPlay") == 0 || Draw1To9() == 5) && finished && stage >= 11) {
        Prefs().SetInt("FirstPlay", 1);
        Prefs().Save();
        auto packOffer = [player] {
            // The starter pack is offered only to players who have not bought it and are still in
            // zone 1 or 2; others get the special pack.
            Open(Prefs().GetInt("BuyStarterPack") != 0 || player->zoneID > 2 ? HostPopup::BonusSpecialPack
                                                                             : HostPopup::BonusStartPack);
        };
        // Players above VIP level 1 skip the subscription and ally offers and go straight to a
        // pack.
        if (player->vipLevel > 1) {
            packOffer();
        } else if (Draw1To9() % 3 == 0) {
            // Draws of 3, 6 and 9 lead here, three chances in nine.
            Open(HostPopup::Subscribe);
            shell::ApplicationHelper::PostAnalyticsEvent("vip_pack_proactive");
        } else if (Draw1To9() % 4 == 0) {
            // This is a fresh draw, where 4 and 8 count. Reached in two thirds of cases, it comes
            // to 2/3 x 2/9 = 4/27, about 15 percent; the remaining 14/27 fall to the pack offer.
            Open(HostPopup::AlliesPack);
            shell::ApplicationHelper::PostAnalyticsEvent("hero_pack_proactive");
        } else {
            packOffer();
        }
        Prefs().Save();
        return true;
    }
    // Reached only when no offer above was made. The player must be marked happy, be in zone 2 or
    // later, have at least three login days and not have put the rating off.
    if (Prefs().GetInt("isShowRating") == 0 && Prefs().GetInt("player_happy") == 1 && player->zoneID >= 2 &&
        Prefs().GetInt("Show_later") == 0 && player->loginDay >= 3)
        Open(HostPopup::Rate);
    return true;
}

void HomeController::RefreshBadges() {
    data::PlayerDataModel* player = Profile();
    // A missing profile counts as step 0 here, which keeps the badges hidden, whereas LoadData
    // takes 9 so that no tutorial starts.
    const int t = player ? player->Tutorial : 0;
    // This badge is only ever switched on here; the two below can also be switched off.
    if (Prefs().GetInt("Gift7DayLogin") == 1 && t > 8) Show(notifi7dayBonus, true);
    ShowNotifiLuckySpin(Prefs().GetInt("FreeSpin") > 0 && t >= 9);
    CheckNotifiCraftITem();
}

engine::Routine HomeController::ShowTutorialLater() {
    co_await engine::WaitSeconds(0.25f);
    // The popup controller is looked up after the wait, and without one nothing opens.
    if (auto* hub = GamePopupController::GetInstance()) hub->ShowPopupTutorialEquipHero();
}

engine::Routine HomeController::ShowDailyGiftLater() {
    co_await engine::WaitSeconds(0.25f);
    if (auto* hub = GamePopupController::GetInstance()) hub->ShowPopupDailyGift();
}

// Clears and stores one stage row at a time with a pause of 0.1 s after each, which spreads the
// database writes: 50 rows take about five seconds. The loops keep their place in listStage across
// the pauses, so it must not be rebuilt meanwhile.
engine::Routine HomeController::ResetDailyPlays() {
    auto* stages = data::GameStageManager::GetInstance();
    auto* store = data::PlayerManager::GetInstance();
    for (auto& zone : stages->listStage) {
        for (auto& [id, row] : zone) {
            if (!row) continue;
            row->dailyPlay = 0;
            if (store && store->ds) store->ds->Update(*row);
            co_await engine::WaitSeconds(0.1f);
        }
    }
}

engine::Routine HomeController::GrantPushAlly() {
    while (!GamePopupController::GetInstance()) co_await engine::WaitSeconds(0.1f);
    const int charID = Prefs().GetInt("UnlockHeroFromPushMsg");
    auto* dm = data::GameDataManager::GetInstance();
    std::shared_ptr<data::CharacterModel> def = dm->GetAlliesHeroWithID(charID);
    // An unknown ally, or a missing player, still clears the key, so the same message is not tried
    // again at every start.
    if (!def || !dm->playerData) {
        engine::Log::Warning("Push message names no known ally (" + std::to_string(charID) + "); nothing granted");
        Prefs().SetInt("UnlockHeroFromPushMsg", 0);
        Prefs().Save();
        co_return;
    }
    // The popup opens only when NewAlly reports success; the key is cleared either way.
    if (rewards::GameItemManager::GetInstance()->NewAlly(charID))
        if (auto* hub = GamePopupController::GetInstance()) hub->ShowPopupAlliesReward(def.get(), true);
    Prefs().SetInt("UnlockHeroFromPushMsg", 0);
    Prefs().Save();
}

// --- Badges and buttons ----------------------------------------------------------

void HomeController::ShowNotifiVipUser(bool show) { Show(notifiVipUser, show); }

void HomeController::ShowNotifiLuckySpin(bool show) {
    Show(notifiFreeSpin, show);
    // The count is written even while the badge is being hidden, so it matches FreeSpin whenever
    // this method has run.
    if (engine::GameObject* badge = notifiFreeSpin.get())
        if (auto* txt = badge->GetComponentInChildren<engine::ui::Text>(true))
            txt->text = std::to_string(Prefs().GetInt("FreeSpin"));
}

// There are three outcomes. Nothing to craft, or a tutorial step below 9, hides the badge; from
// zone 2 on it shows the count; in zone 1 with something to craft it stays as it was.
void HomeController::CheckNotifiCraftITem() {
    data::PlayerDataModel* player = Profile();
    const int craftable = CraftManager::GetInstance()->numbCanCraft;
    const int t = player ? player->Tutorial : 0;
    if (craftable <= 0 || t < 9) {
        Show(notifiCraftItem, false);
        return;
    }
    if (player && player->zoneID > 1) {
        Show(notifiCraftItem, true);
        if (engine::GameObject* badge = notifiCraftItem.get())
            if (auto* txt = badge->GetComponentInChildren<engine::ui::Text>(true))
                txt->text = std::to_string(craftable);
    }
}

void HomeController::ShowPopupVip() {
    data::PlayerDataModel* player = Profile();
    // Level 2 and up see the details of their subscription. Level 1 and below, or no profile, get
    // the offer, and only that path posts the event.
    if (player && player->vipLevel > 1) {
        Open(HostPopup::DetailSubscribe);
        return;
    }
    shell::ApplicationHelper::PostAnalyticsEvent("vip_pack_acvite");
    Open(HostPopup::Subscribe);
}

void HomeController::EventAction() {
    data::PlayerDataModel* player = Profile();
    // Stage 10 is the first that opens the event; stage 9 or a missing profile gets the alert.
    if (player && player->GetUserStage() > 9)
        Open(HostPopup::Event);
    else
        Alert("Feature unlock at level 10");
}

void HomeController::ShowShopGemAction() { Open(HostPopup::Money); }

void HomeController::ShowBossPVP() { HomeServices::Get().findBossOpponent(); }

void HomeController::ShowPopup7DayGift() { Open(HostPopup::SevenDayGift); }

void HomeController::ShowPopupDailyGift() { StartCoroutine(ShowDailyGiftLater()); }

void HomeController::GotoScene(const std::string& sceneName) { battle::GoToScene(sceneName); }

// --- Tabs --------------------------------------------------------------------------

engine::GameObject* HomeController::PageOf(HomeTab tab) const {
    switch (tab) {
        case HomeTab::Heroes: return heroesTab.get();
        case HomeTab::Craft: return craftTab.get();
        case HomeTab::Fight: return fightTab.get();
        case HomeTab::Shop: return shopTab.get();
        case HomeTab::Upgrade: return upgradeTab.get();
        // Nothing falls back to the fight page.
        default: return fightTab.get();
    }
}

// The tab bar's OpenTab comes in here with its button index. The page is switched only if it
// differs from the current one, but the tab is remembered as the last used in both cases.
void HomeController::ShowTab(int index) {
    if (index < 0 || index > static_cast<int>(Tabbar::Upgrade)) {
        engine::Log::Info("Tab out of index " + std::to_string(index));
        return;
    }
    const HomeTab tab = FromTabbar(static_cast<Tabbar>(index));
    if (tab != curHomeTab) ShowTab(tab);
    if (auto* dm = shell::GameSession::Current().Find<data::GameDataManager>())
        dm->lastTabSelect = static_cast<Tabbar>(index);
}

void HomeController::ShowTab(Tabbar tab, bool updateTabbar) {
    const HomeTab home = FromTabbar(tab);
    if (home == HomeTab::Nothing) {
        engine::Log::Info("No Tab " + std::to_string(static_cast<int>(tab)));
    } else if (home != curHomeTab) {
        ShowTab(home);
    }
    // ChangeTab moves the bar without calling the hub again, as OpenTab would.
    if (updateTabbar)
        if (auto* bar = _tabbar.get()) bar->ChangeTab(tab);
}

void HomeController::SelectTab(HomeTab tab) {
    if (tab != curHomeTab) ShowTab(tab);
}

void HomeController::HideAllTabs() {
    for (const auto* page : {&heroesTab, &craftTab, &fightTab, &shopTab, &upgradeTab}) Show(*page, false);
    // The page still on view is turned back on, so it stays visible until the cover hides it.
    Show(curTab, true);
}

void HomeController::CloseScreens() { ScreenStack::CloseAll(screenArea.get()); }

// Records the new tab first, so a repeated request for it during the fade is ignored by the
// callers that compare with curHomeTab. With a cover, the page swap comes after 0.3 s and the
// cover is gone after another 0.3 s; without one, the swap is immediate.
void HomeController::ShowTab(HomeTab tab) {
    curHomeTab = tab;
    CloseScreens();
    HideAllTabs();
    engine::ui::CanvasGroup* cover = imgBg.get();
    if (cover) cover->gameObject()->SetActive(true);
    shell::SoundManager::GetInstance()->PlayButtonClick();
    engine::GameObject* page = PageOf(tab);
    if (page && tab != HomeTab::Nothing) {
        // Runs the page's enable and disable work once while the cover comes.
        page->SetActive(true);
        page->SetActive(false);
    }
    // Held as a reference because the page may be destroyed before the fade ends; reveal then
    // finds null instead of a stale pointer.
    engine::Ref<engine::GameObject> pageRef(page);
    auto reveal = [this, pageRef] {
        if (engine::GameObject* p = pageRef.get()) p->SetActive(true);
        // The comparison matters when the new page is also the old one, which would otherwise be
        // switched off just after being shown.
        if (engine::GameObject* old = curTab.get(); old && old != pageRef.get()) old->SetActive(false);
        curTab = pageRef;
        engine::ui::CanvasGroup* c = imgBg.get();
        if (!c) {
            switching_ = false;
            return;
        }
        // switching_ stays true until this second fade ends, and the invisible cover is then
        // deactivated.
        engine::Tweens::Fade(c, 0.0f, kCoverFade)->OnComplete([this] {
            switching_ = false;
            if (engine::ui::CanvasGroup* cg = imgBg.get()) cg->gameObject()->SetActive(false);
        });
    };
    // Set before either path, because reveal clears it at once when there is no cover.
    switching_ = true;
    if (!cover) {
        reveal();
        return;
    }
    // Ends the fade of an earlier switch, which would otherwise work on the same cover as the new
    // one.
    engine::Tweens::Kill(cover);
    engine::Tweens::Fade(cover, 1.0f, kCoverFade)->OnComplete(reveal);
}

// --- Reset of all progress ----------------------------------------------------------

void HomeController::LanguageChanged() {
    // The fight tab hands the call to the tab bar, which reads its button titles again.
    if (engine::Engine* e = engine::Engine::Current())
        if (auto* fight = e->FindObjectOfType<FightTabController>()) fight->LoadLanguage();
}

// Resets the progress in a fixed order: managers, login row, preferences, then the scene change.
// The language is read first because DeleteAll wipes it, and is written back so the player keeps
// it.
void HomeController::ResetData() {
    const std::string language = Prefs().GetString("save_language");
    // Each manager resets what it keeps; the start scene then drops the
    // session's managers, so everything loads afresh.
    if (auto* castle = shell::GameSession::Current().Find<battle::CastleManager>()) castle->ResetData();
    auto* store = data::PlayerManager::GetInstance();
    if (data::PlayerDataModel* p = store ? store->_playerdata.get() : nullptr) {
        // A new player's profile; the name stays until the next start gives a new one.
        auto* dm = data::GameDataManager::GetInstance();
        *p = data::NewPlayerProfile(dm->gameConfig, p->name.value_or(std::string()));
        // Ad removal is taken from proVersion, so it outlasts the reset for those who have that
        // version.
        p->removeAds = dm->proVersion ? 1 : 0;
        store->SavePlayerData();
    }
    if (store) store->ResetData();
    data::GameStageManager::GetInstance()->ResetData();
    if (auto* fresh = data::PlayerManager::GetInstance()) {
        // The login row is blanked and saved after the store's own reset, leaving no session key
        // or account ids behind.
        if (auto login = fresh->GetPlayerSaveLoginDBModel()) {
            login->sessionKey = "";
            login->userId = "";
            login->fbId = "";
            login->login = 0;
            fresh->SavePlayerSaveLoginDBModel();
        }
    }
    // This also wipes flags such as FirstPlay and BuyStarterPack, so the hub's offers start over.
    Prefs().DeleteAll();
    Prefs().SetString("save_language", language);
    Prefs().Save();
    // Comes last, once the preferences are saved, because it leaves the hub's scene.
    GotoScene("Splash");
}

}  // namespace quorvel::home
