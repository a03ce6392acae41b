/*
 * Offers three ways on from the daily fight limit: a subscription, a gem reset or a rewarded ad.
 * Prices and ad allowance come from preferences, while the counters live in the player record, so
 * the labels are recomputed on each enable. The reset and the ad both end by handing over to the
 * lobby's PlayBossHunter, after the record has been changed.
 */
#include "bossmodes/lobby/PopupBossHunterMaxDailyUI.h"

#include "bossmodes/BossModesServices.h"
#include "bossmodes/lobby/BossSceneControl.h"
#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "quests/QuestsServices.h"
#include "shell/ApplicationHelper.h"
#include "shell/IPlayerPanel.h"
#include "shell/PopupController.h"
#include "shell/TextFormatter.h"
#include "store/AdsManager.h"

namespace quorvel::bossmodes {

namespace {

data::PlayerDataModel* Profile() {
    auto* dm = data::GameDataManager::GetInstance();
    return dm && dm->playerData ? dm->playerData->_playerdata.get() : nullptr;
}

// Without a popup controller on the object, hiding the object itself stands in for closing.
void Close(engine::Component* c) {
    if (auto* pc = c->GetComponent<shell::PopupController>())
        pc->ClosePopup();
    else
        c->gameObject()->SetActive(false);
}

}  // namespace

// With the default of 2 and one ad watched, 1 is left. A missing profile counts as none watched,
// and the result can drop below 0 if the setting is lowered during the day, so callers compare
// with 0 instead of testing equality.
int PopupBossHunterMaxDailyUI::AdsLeft() {
    const data::PlayerDataModel* player = Profile();
    return engine::Preferences::Shared().GetInt("numbAdsBossHunter", 2) - (player ? player->numbAdsBossHunter : 0);
}

int PopupBossHunterMaxDailyUI::ResetPrice() { return engine::Preferences::Shared().GetInt("gemResetBossHunter", 100); }

void PopupBossHunterMaxDailyUI::OnEnable() { Refresh(); }

void PopupBossHunterMaxDailyUI::Refresh() {
    const int left = AdsLeft();
    if (lblAdsNotes) lblAdsNotes->text = shell::TextFormatter::Format("ADS ({0} left)", {std::to_string(left)});
    if (btnAds) btnAds->interactable = left > 0;
    if (lblResetPrice) lblResetPrice->text = std::to_string(ResetPrice());
}

void PopupBossHunterMaxDailyUI::BeComeVip() {
    shell::ApplicationHelper::PostAnalyticsEvent("vip_pack_acvite");
    quests::QuestsServices::Get().showPopupSubscribe();
    Close(this);
}

void PopupBossHunterMaxDailyUI::ResetDailyPlay() {
    const int price = ResetPrice();
    data::PlayerDataModel* player = Profile();
    if (!player) return;
    if (player->diamond < price) {
        BossModesServices::Get().showAlertNoGem();
        return;
    }
    // Payment comes first, then both counters go to 0, so a reset also gives back the day's ads.
    // The panel is refreshed before the lobby starts the fight.
    data::PlayerManager::GetInstance()->SpendDiamond(*player, price, data::CurrencyDestination::Others);
    player->bossHunterDaily = 0;
    player->numbAdsBossHunter = 0;
    if (shell::IPlayerPanel* panel = shell::IPlayerPanel::GetInstance()) panel->UpdatePlayerData();
    if (lobby) lobby->PlayBossHunter();
}

void PopupBossHunterMaxDailyUI::ShowAdsPlay() {
    // The day's ads are counted: once they are used up the ad is refused.
    if (AdsLeft() <= 0) {
        engine::Log::Info("Boss hunter: no ad fights left today");
        Refresh();
        return;
    }
    auto* ads = store::AdsManager::GetInstance();
    if (!ads || !ads->IsRewardedReady()) return;
    // The ad can outlast this popup, so the callbacks hold a reference and look it up again, once
    // when the ad ends and once more after the half-second delay.
    engine::Ref<PopupBossHunterMaxDailyUI> self(this);
    ads->ShowRewardVideoAds(
        [self] {
            PopupBossHunterMaxDailyUI* p = self.get();
            if (!p || !p->gameObject()->activeInHierarchy()) return;
            p->Invoke(
                [self] {
                    if (auto* q = self.get()) q->AdsFinised();
                },
                0.5f);
        },
        [] {});
}

void PopupBossHunterMaxDailyUI::AdsFinised() {
    // The ad is counted here, after the reward callback, so one that never pays out uses up
    // nothing.
    if (data::PlayerDataModel* player = Profile()) ++player->numbAdsBossHunter;
    if (lobby) lobby->PlayBossHunter();
}

}  // namespace quorvel::bossmodes
