/*
 * Chooses which shortcut buttons the fight tab shows whenever it is enabled, and opens the battle
 * screens from it. OnEnable reads the preferences, the player's profile and the sale-off state,
 * then switches objects on or off through Show, which skips an unset reference. Two routines
 * finish the work later: one asks for the tutorial guide on the next frame, the other reveals the
 * button strip after a second. The world map and the old levels both go through OpenScreen to
 * ScreenStack.
 */
#include "home/hub/FightTabController.h"

#include "battle/ZoneModeController.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "home/HomeServices.h"
#include "home/ScreenStack.h"
#include "home/hub/GameTabbar.h"
#include "home/hub/HomeController.h"
#include "shell/ApplicationHelper.h"
#include "store/SaleOffManager.h"

namespace quorvel::home {

namespace {
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* g = obj.get()) g->SetActive(on);
}
}  // namespace

// A closed sale never shows. An open one shows to a player with no recorded spending, or to anyone
// once spendUserSaleOff is set: with 5.0 spent, the flag alone decides.
bool FightTabController::ShowSaleOff(bool saleOpen, float totalMoneyBuy, bool spendUserSaleOff) {
    return saleOpen && (totalMoneyBuy <= 0 || spendUserSaleOff);
}

void FightTabController::OnEnable() {
    auto& prefs = engine::Preferences::Shared();
    Show(btnQuest, true);
    Show(btnTopuser, false);
    auto& services = HomeServices::Get();
    if (services.tutorialStatus(TutorialHook::UnlockQuest) != 0) StartCoroutine(ShowTutorialLater());
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    const data::PlayerDataModel* player = store ? store->_playerdata.get() : nullptr;
    const int tutorial = player ? player->Tutorial : 9;
    Show(startPack, prefs.GetInt("BuyStarterPack") == 0);
    // Either test is enough: stage 4 in zone 1 passes, and so does stage 1 in zone 2. Without a
    // profile the else branch applies.
    if (player && (player->stageID > 3 || player->zoneID >= 2)) {
        Show(bonusPack, tutorial > 8);
        Show(luckySpin, true);
        // Below this mark the button stays: 31 shows it, 32 hides it.
        Show(starBonus, player->starBonus < 32);
        Show(heroPack, true);
        // Today's sale-off, made at start-up, while its row is not finished.
        auto* sale = shell::GameSession::Current().Find<store::SaleOffManager>();
        // Each pointer is tested before the next is followed, so a missing manager or row counts
        // as no sale.
        const bool saleOpen = sale && sale->saleOff && sale->curSaleOffDBModel && sale->curSaleOffDBModel->finish == 0;
        Show(SaleOff, ShowSaleOff(saleOpen, prefs.GetFloat("totalMoneyBuy"), sale && sale->spendUserSaleOff));
        if (HomeController* hub = HomeController::GetInstance()) hub->ShowNotifiLuckySpin(prefs.GetInt("FreeSpin") > 0);
    } else {
        Show(bonusPack, false);
        Show(luckySpin, false);
        Show(heroPack, false);
        Show(SaleOff, false);
        Show(starBonus, true);
    }
    // A strip that is already active needs no second wait.
    if (engine::GameObject* strip = buttonObj.get(); strip && !strip->activeSelf()) StartCoroutine(ShowStripLater());
    LoadLanguage();
    services.reloadMapTutorial(gameObject());
}

engine::Routine FightTabController::ShowTutorialLater() {
    co_await engine::NextFrame();
    HomeServices::Get().showTutorialGuide(TutorialHook::UnlockQuest);
}

engine::Routine FightTabController::ShowStripLater() {
    co_await engine::WaitSeconds(1);
    Show(buttonObj, true);
}

void FightTabController::LuckySpinAction() {
    HomeServices::Get().showHostPopup(HostPopup::LuckySpin);
    shell::ApplicationHelper::PostAnalyticsEvent("press_lucky_spin");
}

void FightTabController::OnClickZoneMode() { battle::ZoneModeController::GetInstance()->StartZone(zoneId); }

void FightTabController::LoadLanguage() {
    if (GameTabbar* bar = bottomTabBar.get()) bar->LoadLanguage();
}

engine::GameObject* FightTabController::OpenScreen(const char* templateName, engine::GameObject* parent) {
    return ScreenStack::Open(templateName, parent);
}

void FightTabController::OpenWorldMap() {
    // Without a screenParent the map opens under this tab's own object.
    engine::GameObject* parent = screenParent.get() ? screenParent.get() : gameObject();
    OpenScreen(templates::kWorldMap, parent);
}

void FightTabController::OpenOldLevels() {
    engine::GameObject* parent = screenParent.get() ? screenParent.get() : gameObject();
    OpenScreen(templates::kOldLevelList, parent);
}

}  // namespace quorvel::home
