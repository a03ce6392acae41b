/*
 * Runs the countdown of a pack window and fills two pack cards to match. The starter-pack flag in
 * the preferences picks between starter packs and rotating bonus packs, and Refresh passes that
 * choice to the cards and, as a pack type, to both timers. The timers and the box share the rows
 * of BonusPackManager: the timer takes its window from a row, the box takes its place in the
 * rotation from numbOpen. Purchases reach the box as card signals and the timer as a grant signal,
 * while a window found over at its start sends the box back to Refresh.
 */
#include "store/ShopFeatureBoxUI.h"

#include "data/GameDataManager.h"
#include "engine/Engine.h"
#include "shell/ApplicationHelper.h"
#include "store/BonusPackManager.h"
#include "store/ListBonusPackUI.h"
#include "store/ListIAPManager.h"
#include "store/PurchaseGrants.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"

namespace quorvel::store {

using namespace engine;

// ---- the window timer --------------------------------------------------------------

void StartPackUI::Awake() {
    // The signal is not owned by this component, so the handler holds a Ref and checks it on each
    // call instead of capturing this.
    Ref<StartPackUI> self(this);
    // A bonus pack bought ends the window, unless a pack list on screen takes it.
    grantToken_ = PurchaseGrants::onGranted.Connect([self](int packID) {
        StartPackUI* timer = self.get();
        // Both ends count: packs 30 to 39 pass, 29 and 40 do not. A timer that counts starter
        // packs ignores them all.
        if (!timer || packID < 30 || packID > 39 || timer->packType == 0) return;
        if (engine::Engine* e = engine::Engine::Current(); e && e->FindObjectOfType<ListBonusPackUI>()) return;
        timer->FinishBuyItem();
    });
}

void StartPackUI::OnDestroy() { PurchaseGrants::onGranted.Disconnect(grantToken_); }

// The pointer is borrowed from the manager's row, so it must be taken again whenever packType
// changes; otherwise the timer would count one kind of pack on the row of the other.
void StartPackUI::TakeRow() {
    auto* rows = BonusPackManager::GetInstance();
    curBonusPack = packType != 0 ? rows->bonusPack.get() : rows->startPack.get();
}

void StartPackUI::Start() {
    started_ = true;
    TakeRow();
    StartWindow();
}

void StartPackUI::OnEnable() {
    // Enabling before Start has run does nothing, as no row has been taken yet; Start then opens
    // the first window itself.
    if (started_ && curBonusPack) StartWindow();
}

// Before Start this only records the type and its row. Afterwards it also restarts the window, so
// the old countdown is stopped before the row under it changes.
void StartPackUI::SetPackType(int type) {
    StopAllCoroutines();
    packType = type;
    TakeRow();
    if (started_) StartWindow();
}

void StartPackUI::StartWindow() {
    if (!curBonusPack) return;
    const bool starter = packType == 0;
    bool ended = false;
    // The first length differs from the later ones: 259200 seconds (three days) then 18000 (five
    // hours) for starter packs, 1800 then 300 for bonus packs.
    _timeCounterReset =
        BonusPackManager::GetInstance()->WindowStart(*curBonusPack, starter ? kFirstStarterWindow : kFirstBonusWindow,
                                                     starter ? kStarterWindow : kBonusWindow, &ended);
    if (ended) OnTimeCounterEnd.Emit();
    // A listener of the signal above can call SetPackType and so start a countdown of its own;
    // stopping the stored one first leaves a single countdown at work.
    StopCoroutine(_counterTimer);
    _counterTimer = StartCoroutine(Countdown());
}

Routine StartPackUI::Countdown() {
    // The time left shows at once, then once a second.
    if (auto* t = lblTime.get())
        t->text =
            "End " + data::GameDataManager::ForMatTimeCounter(static_cast<int>(std::max(0.0f, _timeCounterReset)));
    while (_timeCounterReset > 0) {
        co_await WaitSeconds(1);
        _timeCounterReset -= 1;
        if (auto* t = lblTime.get())
            t->text =
                "End " + data::GameDataManager::ForMatTimeCounter(static_cast<int>(std::max(0.0f, _timeCounterReset)));
        // With a row the count never runs out here: a bonus timer at 2 ticks to 1, shows it, and
        // jumps to 300. Without a row it goes on to 0 and the loop ends. OnTimeCounterEnd is not
        // raised on this path.
        if (_timeCounterReset <= 1 && curBonusPack) {
            // The next window, in memory: the row keeps its start until a window start saves one.
            BonusPackManager::GetInstance()->NextWindow(*curBonusPack, false);
            _timeCounterReset = packType == 0 ? kStarterWindow : kBonusWindow;
        }
    }
}

// The next tick takes the count to 0, which meets the rollover test in Countdown, so the next
// window begins there and not in this call.
void StartPackUI::FinishBuyItem() { _timeCounterReset = 1; }

void StartPackUI::ShowStartPack() {
    auto& show = StoreServices::Get().showHostPopup;
    if (packType != 0) {
        if (show) show(4);
        shell::ApplicationHelper::PostAnalyticsEvent("bonus_pack_acvite");
    } else {
        if (show) show(3);
        shell::ApplicationHelper::PostAnalyticsEvent("starter_pack_active");
    }
}

// ---- the feature box -----------------------------------------------------------------

void ShopFeatureBoxUI::Start() {
    started_ = true;
    Ref<ShopFeatureBoxUI> self(this);
    auto bought = [self] {
        if (auto* box = self.get()) box->OnBought();
    };
    // Once the starter pack is bought, an ended window also clears the cards' pack index; before
    // that the cards are just filled again.
    auto ended = [self] {
        if (auto* box = self.get()) box->Refresh(kit::Prefs().GetInt(PurchaseGrants::kBuyStarterPack) == 1);
    };
    // Each slot of tokens_ belongs to one source, and OnDestroy must disconnect with the same
    // pairing.
    if (auto* p = iapPack1.get()) tokens_[0] = p->OnBuyBonusPakSuccess.Connect(bought);
    if (auto* p = iapPack2.get()) tokens_[1] = p->OnBuyBonusPakSuccess.Connect(bought);
    if (auto* t = startPackUI1.get()) tokens_[2] = t->OnTimeCounterEnd.Connect(ended);
    if (auto* t = startPackUI2.get()) tokens_[3] = t->OnTimeCounterEnd.Connect(ended);
    Refresh(false);
}

void ShopFeatureBoxUI::OnDestroy() {
    if (auto* p = iapPack1.get()) p->OnBuyBonusPakSuccess.Disconnect(tokens_[0]);
    if (auto* p = iapPack2.get()) p->OnBuyBonusPakSuccess.Disconnect(tokens_[1]);
    if (auto* t = startPackUI1.get()) t->OnTimeCounterEnd.Disconnect(tokens_[2]);
    if (auto* t = startPackUI2.get()) t->OnTimeCounterEnd.Disconnect(tokens_[3]);
}

void ShopFeatureBoxUI::OnEnable() {
    if (started_) Refresh(false);
}

void ShopFeatureBoxUI::Refresh(bool resetIndex) {
    PopupBonusPackUI* one = iapPack1.get();
    PopupBonusPackUI* two = iapPack2.get();
    const bool bonus = kit::Prefs().GetInt(PurchaseGrants::kBuyStarterPack) == 1;
    // The cards show neighbours in the rotation: with numbOpen at 4 they get 4 and 5, and after
    // one purchase 5 and 6.
    if (bonus) {
        const int n = BonusPackManager::GetInstance()->bonusPack->numbOpen;
        if (one) {
            if (resetIndex) one->curBonusPack = -1;
            one->SetBonusPack(n);
        }
        if (two) {
            if (resetIndex) two->curBonusPack = -1;
            two->SetBonusPack(n + 1);
        }
    } else {
        auto* catalogue = ListIAPManager::GetInstance();
        if (one) one->SetBonusPackData(catalogue->GetInAppModelWithPackID(20));
        if (two) two->SetBonusPackData(catalogue->GetInAppModelWithPackID(21));
    }
    // Only a timer of the wrong type is switched, so a plain refresh doesn't restart a running
    // window. It also ends the recursion: SetPackType stores the type before its window start can
    // signal back into Refresh.
    for (StartPackUI* t : {startPackUI1.get(), startPackUI2.get()})
        if (t && t->packType != (bonus ? 1 : 0)) t->SetPackType(bonus ? 1 : 0);
}

// Either card leads here, so one purchase moves both on. The count is raised and saved before
// Refresh reads it.
void ShopFeatureBoxUI::OnBought() {
    auto* rows = BonusPackManager::GetInstance();
    rows->bonusPack->numbOpen += 1;
    rows->SaveBonusPackDBModel(*rows->bonusPack);
    Refresh(true);
}

}  // namespace quorvel::store
