/*
 * Writes the profile's money, diamonds and stamina into the labels of the bar, and opens the gem
 * shop and gem exchange popups through HomeServices.
 */
#include "home/settings/PlayerController.h"

#include "data/PlayerManager.h"
#include "home/HomeServices.h"
#include "shell/ApplicationHelper.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

void PlayerController::UpdatePlayerData() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    // Without a PlayerManager or a loaded profile the labels keep their present text, so OnEnable
    // may call this before the data exists.
    const data::PlayerDataModel* player = store ? store->_playerdata.get() : nullptr;
    if (!player) return;
    if (auto* t = lblMoney.get()) t->text = shell::VqHelper::FormatGameMoney(player->money);
    if (auto* t = lblGem.get()) t->text = shell::VqHelper::FormatGameMoney(player->diamond);
    if (auto* t = lblStamina.get()) t->text = shell::VqHelper::FormatGameMoney(player->stamina);
}

void PlayerController::AddMoneyAction() {
    HomeServices::Get().showHostPopup(HostPopup::Money);
    shell::ApplicationHelper::PostAnalyticsEvent("gem_pack_acvite");
}

void PlayerController::ExchangeAction() { HomeServices::Get().showHostPopup(HostPopup::ExchangeGem); }

}  // namespace quorvel::home
