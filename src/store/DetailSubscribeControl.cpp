/*
 * Fills the VIP popups and runs the daily gem claim. Each enable calls Refresh, which asks
 * ClaimOpen and either opens the claim or starts a countdown to local midnight that asks again
 * when it ends. ClaimGem pays the gems and stores today's date, which keeps ClaimOpen false for
 * the rest of the day.
 */
#include "store/DetailSubscribeControl.h"

#include "data/CurrencyDestination.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "shell/ApplicationHelper.h"
#include "shell/PopupController.h"
#include "shell/VqHelper.h"
#include "store/IAPMoneyController.h"
#include "store/PurchaseGrants.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;

void PopupSubscribeUI::OnEnable() {
    struct Gift {
        const Ref<Text>* label;
        const char* amount;
        const char* key;
    };
    const Gift gifts[] = {{&langGift1, "500", "sub_gift1"},
                          {&langGift2, "100", "sub_gift2"},
                          {&langGift3, "3500", "sub_gift3"},
                          {&langGift4, "50%", "sub_gift4"},
                          {&langGift5, "20%", "sub_gift5"}};
    for (const Gift& g : gifts)
        if (Text* t = g.label->get()) t->text = std::string("<color=yellow>") + g.amount + "</color> " + kit::Tr(g.key);
    if (Text* t = langGift6.get()) t->text = "<color=yellow>" + kit::Tr("sub_gift6") + "</color>";
    if (Text* t = langTerm.get())
        t->text = kit::Fmt("sub_term", {"<color=orange><b>", "</b></color>", "<color=orange><b>", "</b></color>"});
    if (Text* t = langAppleBuyInfo.get()) t->text = kit::Tr("sub_google_info");
}

std::string DetailSubscribeControl::Today() { return engine::WallClock::Today().Format(engine::DateTime::kFormatDate); }

bool DetailSubscribeControl::ClaimOpen() {
    if (kit::Vip() < 2) return false;
    // Only equality is tested, so a player with no stored date can claim at once.
    return kit::Prefs().GetString(kClaimDateKey) != Today();
}

void DetailSubscribeControl::Start() {
    StartCoroutine(Bob());
    const std::string price = IAPMoneyController::PriceText(100) + "/month";
    if (Text* t = lblDetail.get()) t->text = "Subcription time 1 month \nPrice " + price;
}

Routine DetailSubscribeControl::Bob() {
    auto* rt = iconVip ? iconVip->GetComponent<RectTransform>() : nullptr;
    if (!rt) co_return;
    const float base = rt->anchoredPosition.y;
    for (float t = 0;; t += Time::deltaTime()) {
        // Folds the time into a two-second triangle wave: the icon is 30 up at t = 1, back at its
        // base at t = 2, and at t = 2.5 the phase is 0.5, which puts it 15 up.
        const float phase = t - 2 * static_cast<float>(static_cast<int>(t / 2));
        rt->anchoredPosition.y = base + 30 * (phase < 1 ? phase : 2 - phase);
        co_await NextFrame();
    }
}

void DetailSubscribeControl::OnEnable() { Refresh(); }

// Keeps the flag, the check mark, the button and the badge's key in step. A closed claim leaves
// the time label alone, since the countdown writes it.
void DetailSubscribeControl::SetClaim(bool open) {
    canClaim = open;
    shell::ApplicationHelper::SetActive(checkBoxClaim.get(), !open);
    if (Button* b = btnClaim.get()) b->interactable = open;
    // The home badge's key follows the claim (a new-day mark does not open a claim made today).
    kit::Prefs().SetInt(PurchaseGrants::kVipUserDailyGift, open ? 1 : 0);
    if (!open) return;
    if (Text* t = lblTime.get()) t->text = "";
}

void DetailSubscribeControl::Refresh() {
    // A countdown left from an earlier enable would take seconds off the same totalTime and make
    // it run twice as fast.
    StopCoroutine(_counterResetTime);
    if (kit::Vip() < 2) {
        SetClaim(false);
        if (Text* t = lblTime.get()) t->text = "";
        return;
    }
    if (ClaimOpen()) {
        SetClaim(true);
        return;
    }
    SetClaim(false);
    const engine::DateTime now = engine::WallClock::LocalNow();
    // The seconds to the next local midnight: at 22:00 that is 7200.
    totalTime = now.Date().AddDays(1).SecondsSince(now);
    _counterResetTime = StartCoroutine(CounterResetTime());
}

Routine DetailSubscribeControl::CounterResetTime() {
    while (totalTime > 0) {
        if (Text* t = lblTime.get()) t->text = shell::VqHelper::ForMatTimeCounter(static_cast<int>(totalTime));
        co_await WaitSeconds(1);
        totalTime -= 1;
    }
    // Midnight: a new day, a new claim.
    SetClaim(ClaimOpen());
}

void DetailSubscribeControl::ClaimGem() {
    // The flag stops a second press, and the date is asked again because the claim may have been
    // used since the popup was refreshed.
    if (!canClaim || !ClaimOpen()) return;
    canClaim = false;
    shell::ApplicationHelper::SetActive(checkBoxClaim.get(), true);
    if (Button* b = btnClaim.get()) b->interactable = false;
    if (data::PlayerDataModel* p = kit::Profile()) p->IncreaseDiamond(kDailyGems, data::CurrencyDestination::Others);
    // This date is what closes the claim across restarts, so it is written and saved in the same
    // call as the grant.
    kit::Prefs().SetString(kClaimDateKey, Today());
    kit::Prefs().SetInt(PurchaseGrants::kVipUserDailyGift, 0);
    kit::Prefs().Save();
    kit::SaveProfile();
    kit::RefreshCurrency();
    if (auto& show = StoreServices::Get().showAddMoney) show(0, kDailyGems, 0, 0, "");
    if (auto& badge = StoreServices::Get().showNotifiVipUser) badge(false);
    if (auto* pc = GetComponent<shell::PopupController>()) pc->ClosePopup();
}

void DetailSubscribeControl::TermOfUseAction() {
    if (auto& open = StoreServices::Get().openUrl) open(kit::TermsOfUseUrl());
}

}  // namespace quorvel::store
