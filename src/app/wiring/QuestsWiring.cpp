/*
 * Fills the callback slots of the quest services, so quest and event code can open popups and
 * switch tabs. Each lambda looks up the popup host or a home controller at the moment of the call
 * and keeps no pointer, so the wiring does not need those screens to exist yet. When the lookup
 * gives null the request is dropped, or, for the online time, answered with 0. The loot box slot
 * tries two places in turn, the hub and then the host.
 */
#include "app/Wiring.h"
#include "engine/Templates.h"
#include "home/hub/HomeController.h"
#include "home/popups/GamePopupController.h"
#include "quests/BattlePass.h"
#include "quests/QuestsServices.h"
#include "screens/MainController.h"
#include "screens/PopupAddMoneyUI.h"
#include "screens/PopupListReward.h"
#include "screens/SharedPopupTemplates.h"
#include "shell/PopupController.h"

namespace quorvel::app {

// The quest and event screens reach the popup host and the home hub.
void WireQuests() {
    // The store grants the season pass, its packs and the candles when they are bought.
    quests::RegisterPassGrants();
    using screens::MainController;
    auto& quests = quests::QuestsServices::Get();
    quests.showAlert = [](const std::string& title, const std::string& text) {
        if (auto* host = MainController::GetInstance()) host->ShowAlert(title, text);
    };
    quests.showPopupAddMoney = [](int coins, int gems, int stamina, int tickets, const std::string& note) {
        auto* host = MainController::GetInstance();
        // SetAddMoney works on the object that ShowPopupAddMoney returns, so the notice opens
        // first and gets its amounts second.
        engine::GameObject* notice = host ? host->ShowPopupAddMoney() : nullptr;
        if (auto* ui = notice ? notice->GetComponent<screens::PopupAddMoneyUI>() : nullptr)
            ui->SetAddMoney(coins, gems, stamina, tickets, note);
    };
    quests.showPopupLuckySpin = [] {
        if (auto* host = MainController::GetInstance()) host->ShowPopupLuckySpin();
    };
    quests.showPopupSubscribe = [] {
        if (auto* host = MainController::GetInstance()) host->ShowPopupSubscribe();
    };
    quests.timeOnline = [] {
        auto* host = MainController::GetInstance();
        return host ? host->timeOnline : 0;
    };
    quests.showHomeTab = [](data::HomeTab tab) {
        if (auto* hub = home::HomeController::GetInstance()) hub->ShowTab(tab, true);
    };
    quests.showPopupStarBonus = [] {
        if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowPopupStarBonus();
    };
    quests.showPopupBattlePass = [] {
        if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowPopupBattlePass();
    };
    quests.showPopupQuestEvent = [] {
        if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowPopupQuestEvent();
    };
    quests.showPopupListReward = [](const std::vector<data::BonusItems>& rewards) {
        auto* host = MainController::GetInstance();
        engine::GameObject* list =
            host ? engine::Templates::Instantiate(screens::SharedPopupTemplates::kRewardList, host->gameObject())
                 : nullptr;
        auto* popup = list ? list->GetComponent<screens::PopupListReward>() : nullptr;
        // A popup found here also proves that list is not null, which is why the next step uses
        // list without a test of its own.
        if (!popup) return;
        if (auto* pc = list->GetComponent<shell::PopupController>()) pc->ShowPopup();
        popup->ShowListReward(rewards);
    };
    // A prize box opens in the hub's loot-box popup; away from the hub, or while
    // the hub is busy opening another popup, in the host's, so that no prize is lost.
    quests.showPopupLootBoxInfo = [](const std::shared_ptr<data::TreaSureModel>& box, int numbOpen) {
        // The fallback to the host dereferences box, so a null box has to stop here.
        if (!box || numbOpen <= 0) return;
        auto* hub = home::GamePopupController::GetInstance();
        // True from the hub ends the call, so one box is not opened twice; false falls through to
        // the host.
        if (hub && hub->ShowPopupLootBoxInfo(box, numbOpen, false)) return;
        if (auto* host = MainController::GetInstance()) host->OpenLootBox(*box, numbOpen);
    };
    quests.showPopupAlliesReward = [](const data::CharacterModel& ally) {
        // The hub receives a pointer to the caller's ally, which is only sure to live as long as
        // this call.
        if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowPopupAlliesReward(&ally, true);
    };
    quests.showPopupOfflineCoins = [](int coinsPerMinute, int minutes) {
        if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowPoppupOfflieConInfo(coinsPerMinute, minutes);
    };
    quests.closeHubPopup = [] {
        if (auto* hub = home::GamePopupController::GetInstance()) hub->ClosePopup();
    };
}

}  // namespace quorvel::app
