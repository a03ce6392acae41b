/*
 * Fills the profile card from the player record and the saved login, and opens two popups.
 * ReloadUserData does the filling, when the component is enabled and again before the confirm
 * popup opens, and it writes straight into the labels and buttons. A saved login whose login value
 * is above zero selects the account display, anything else the guest display. The static helpers
 * work out level and name from their arguments alone.
 */
#include "home/settings/UserDetailUI.h"

#include <algorithm>

#include "data/GameStageManager.h"
#include "data/PlayerManager.h"
#include "data/PlayerSaveLoginDBModel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "home/HomeServices.h"
#include "shell/ApplicationHelper.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"

namespace quorvel::home {

namespace {
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* g = obj.get()) g->SetActive(on);
}
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}
}  // namespace

void UserDetailUI::OnEnable() {
    ReloadUserData();
    // Published after the reload, so the card is already filled when others can find it; a card
    // with profileOnTopUser set stays unpublished.
    if (!profileOnTopUser) engine::SceneInstance<UserDetailUI>::Publish(this, *this);
    SetText(langUnlink, shell::Lang::GetInstance()->getString("account_unlink"));
}

void UserDetailUI::OnDestroy() { engine::SceneInstance<UserDetailUI>::Withdraw(this); }

// With head 6 and tail 4, "0x1234567890abcdef" becomes "0x1234...cdef". A text of 13 characters or
// fewer comes back whole, because the cut would save nothing. Blank input is returned untrimmed.
std::string UserDetailUI::ShortenAddress(const std::string& address, int head, int tail) {
    if (address.find_first_not_of(" \t\r\n") == std::string::npos) return address;
    const size_t first = address.find_first_not_of(" \t\r\n");
    const size_t last = address.find_last_not_of(" \t\r\n");
    const std::string trimmed = address.substr(first, last - first + 1);
    if (head < 0 || tail < 0 || static_cast<size_t>(head + tail + 3) >= trimmed.size()) return trimmed;
    return trimmed.substr(0, static_cast<size_t>(head)) + "..." +
           trimmed.substr(trimmed.size() - static_cast<size_t>(tail));
}

int UserDetailUI::PlayerLevel(const data::PlayerDataModel& player) {
    // The clamp also catches bad stages: -5 gives 1, while 99 and 100 both give 100.
    return std::clamp(player.GetUserStage() + 1, 1, 100);
}

std::string UserDetailUI::DisplayName(const data::PlayerDataModel& player, const data::PlayerSaveLoginDBModel* login) {
    if (login && login->login > 0 && login->userName && !login->userName->empty()) return *login->userName;
    if (player.name && !player.name->empty()) return *player.name;
    // The wallet is used even when the login value is zero; without one the name is empty.
    return login && login->wallet ? ShortenAddress(*login->wallet, 6, 4) : std::string();
}

void UserDetailUI::ReloadUserData() {
    auto* store = data::PlayerManager::GetInstance();
    const data::PlayerDataModel* player = store ? store->_playerdata.get() : nullptr;
    auto login = store ? store->GetPlayerSaveLoginDBModel() : nullptr;
    // Without a player the card keeps whatever it showed before.
    if (!player) return;
    engine::Log::Debug("Checkpoint=>Profile=>SaveLogin=>" + (login && login->userId ? *login->userId : std::string()) +
                       "=>UserName:" + player->name.value_or(""));
    SetText(lblTotalStar, std::to_string(data::GameStageManager::GetInstance()->GetTotalStar()));
    SetText(lblLevel, std::to_string(PlayerLevel(*player)));
    Show(iconVip, player->vipLevel > 1);
    Show(btnLinkFb, false);
    Show(btnLinkGoogle, false);
    Show(btnLinkApple, false);
    // The guest branch returns early, so the avatar and the rank are written for guests alone.
    if (!login || login->login <= 0) {
        SetText(lblUserName2, player->name.value_or(""));
        if (auto* w = lblWarning.get()) w->gameObject()->SetActive(false);
        Show(btnUnlink, false);
        // Heroes count from 1 and wrap round the pictures: hero 5 with four pictures takes index
        // 0. The empty check prevents a modulo by zero.
        if (player->mainHero > 0 && !avatarDefault.empty())
            if (auto* img = imgAvatar.get())
                img->sprite = avatarDefault[static_cast<size_t>(player->mainHero - 1) % avatarDefault.size()];
        SetText(lblRank, "Not Rank");
        return;
    }
    // The account's name; a device id or a wallet is no name to show.
    SetText(lblUserName2, DisplayName(*player, login.get()));
    if (auto* w = lblWarning.get()) w->gameObject()->SetActive(false);
    Show(btnUnlink, true);
}

void UserDetailUI::ShowPopupConfirm() {
    if (!gameObject()->activeInHierarchy() || !popupConfirmp) return;
    ReloadUserData();
    engine::GameObject* popup = popupConfirmp.get();
    // The popup is activated before its controller is asked to open it.
    popup->SetActive(true);
    if (auto* pc = popup->GetComponent<shell::PopupController>()) pc->ShowPopup();
}

void UserDetailUI::ShowPopupProfile() {
    HomeServices::Get().showHostPopup(HostPopup::Profile);
    shell::ApplicationHelper::PostAnalyticsEvent("show_popup_profile");
}

}  // namespace quorvel::home
