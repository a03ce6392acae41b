/*
 * Shows a list of packs, sells them and runs the countdown of their offer window. Start picks the
 * packs by id range and the saved rotation row, fills the cells and starts the countdown; enabling
 * the list again later restarts it. When the time runs out, the countdown moves the row to its
 * next window, and a special list then chooses its pack again. A grant of a pack from 30 to 39
 * cuts the window short, so the next pack comes up early. The cells hold pointers into the shared
 * catalogue.
 */
#include "store/ListBonusPackUI.h"

#include <cmath>

#include "data/GameDataManager.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "shell/ApplicationHelper.h"
#include "shell/PopupController.h"
#include "shell/VqHelper.h"
#include "store/BonusPackManager.h"
#include "store/IAPMoneyController.h"
#include "store/ListIAPManager.h"
#include "store/PopupBonusPackUI.h"
#include "store/PurchaseGrants.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;

namespace {

// Two decimals without trailing zeros: 12.5 gives "12.50", then "12.5"; 30 gives "30.00", then
// "30". The point stops the zero loop, so the 0 of 30 survives.
std::string Trimmed2(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// ---- one pack of a list --------------------------------------------------------------

void BonusPackUI::OnEnable() {
    // Drawing again on each enable lets the price label pick up the store's localized price if it
    // has become known since.
    if (bonusModel) SetItemBonus(bonusModel);
}

void BonusPackUI::SetItemBonus(InAppModel* pack) {
    bonusModel = pack;
    // A null pack is remembered, which turns off buying and details, but the labels keep their
    // former texts.
    if (!pack) return;
    if (Text* t = lblName.get()) t->text = pack->packName;
    if (Text* t = lblPriceSale.get()) t->text = IAPMoneyController::PriceText(pack->packID);
    if (Text* t = lblSales.get()) t->text = Trimmed2(pack->salePecent) + "%<sup>OFF</sup>";
    if (Text* t = lblPrice.get()) t->text = PopupBonusPackUI::CrossedPrice(*pack);
    std::string des;
    if (pack->gem >= 1) des += "<color=yellow>+" + shell::VqHelper::FormatGameMoney(pack->gem) + "</color> Gems \n";
    if (pack->coins > 0) des += "<color=yellow>+" + shell::VqHelper::FormatGameMoney(pack->coins) + "</color> Coins \n";
    // Counts the entries of the list, not the quantity inside each entry.
    if (!pack->listBonusItems.empty())
        des += "<color=yellow>+" + std::to_string(pack->listBonusItems.size()) + "</color> " + kit::Tr("equipments");
    if (Text* t = lblDes.get()) t->text = des;
    if (Text* t = langDescription.get()) t->text = des;
    if (Text* t = langMoreDetail.get()) t->text = kit::Tr("more_detail");
}

void BonusPackUI::BuyPackBonus() {
    if (!bonusModel) return;
    // Checked before the purchase starts, so the player is not charged for a pack whose hero is
    // already owned.
    if (PopupBonusPackUI::GrantsOwnedHero(*bonusModel)) {
        kit::Alert("", kit::Tr("store_hero_owned"));
        return;
    }
    // The store may answer after this cell is gone, so the callback holds a Ref and checks it
    // instead of using a bare this.
    Ref<BonusPackUI> self(this);
    IAPMoneyController::GetInstance()->BuyConsumable(
        bonusModel->storePackName,
        [self](const Tariff& t) {
            if (auto* c = self.get()) c->OnIapSuccess(t);
        },
        nullptr);
}

void BonusPackUI::OnIapSuccess(const Tariff& tariff) {
    // Granted by the store already; the cell has no claim view.
    (void)tariff;
}

void BonusPackUI::ShowPackInfo() {
    if (!bonusModel) return;
    if (bonusModel->packID >= 20 && bonusModel->packID <= 29)
        shell::ApplicationHelper::PostAnalyticsEvent("starter_pack_show_detail");
    if (auto& show = StoreServices::Get().showPackPopup) show(bonusModel->packID);
}

// ---- the list ---------------------------------------------------------------------------

void ListBonusPackUI::Awake() {
    Ref<ListBonusPackUI> self(this);
    // The signal reports grants from every screen, so the list reacts only to ids 30 to 39 and
    // only while it is visible.
    grantToken_ = PurchaseGrants::onGranted.Connect([self](int packID) {
        ListBonusPackUI* list = self.get();
        if (list && packID >= 30 && packID <= 39 && list->gameObject()->activeInHierarchy()) list->FinishBuyItem();
    });
}

void ListBonusPackUI::OnDestroy() { PurchaseGrants::onGranted.Disconnect(grantToken_); }

void ListBonusPackUI::Start() {
    started_ = true;
    auto* catalogue = ListIAPManager::GetInstance();
    // Each type covers ten ids: 20 to 29, 30 to 39 or 40 to 49.
    const int from = bonusType == BonusPackType::StartPack ? 20 : bonusType == BonusPackType::SpecialPack ? 30 : 40;
    listInAppModel.clear();
    // Iterates by reference because the addresses are kept; a copy of the pack would leave
    // dangling pointers.
    for (InAppModel& pack : catalogue->GetListInAppIAPSave().listInAppModel)
        if (pack.packID >= from && pack.packID < from + 10) listInAppModel.push_back(&pack);
    auto* rows = BonusPackManager::GetInstance();
    curBonusPack = bonusType == BonusPackType::StartPack ? rows->startPack.get() : rows->bonusPack.get();
    if (bonusType == BonusPackType::StartPack && kit::Prefs().GetInt("NewUserPlay") == 1)
        kit::Prefs().SetInt("NewUserPlay", 0);
    FillCells();
    StartWindow();
}

void ListBonusPackUI::OnEnable() {
    if (Text* t = langEndIn.get()) t->text = kit::Tr("end_in");
    if (Text* t = langNoteStarterPack.get()) t->text = kit::Tr("notes_starter_pack");
    // An enable that comes before Start has no rotation row yet; Start opens the window itself in
    // that case.
    if (started_ && curBonusPack) StartWindow();
}

InAppModel* ListBonusPackUI::ChooseSpecialPack() {
    if (listInAppModel.empty() || !curBonusPack) return nullptr;
    const std::string bought = kit::Prefs().GetString(PurchaseGrants::kBuyBonusPack);
    const int n = static_cast<int>(listInAppModel.size());
    // Adding n before the second modulo keeps the index in range for a negative counter: with 3
    // packs, -1 gives 2.
    auto at = [&] { return listInAppModel[static_cast<size_t>(((curBonusPack->numbOpen % n) + n) % n)]; };
    InAppModel* pack = at();
    // Bought packs are found by searching for their id as text in the preference. At most n steps
    // are taken, so if all are bought the loop ends on the pack it began with, the counter n
    // higher. Each step is saved, so the skip outlasts the session.
    for (int step = 0; step < n && bought.find(std::to_string(pack->packID)) != std::string::npos; ++step) {
        curBonusPack->numbOpen += 1;
        pack = at();
        BonusPackManager::GetInstance()->SaveBonusPackDBModel(*curBonusPack);
    }
    BonusPackManager::GetInstance()->curBonusModel = pack;
    return pack;
}

void ListBonusPackUI::FillCells() {
    if (bonusType == BonusPackType::SpecialPack) {
        InAppModel* pack = ChooseSpecialPack();
        // A special list shows one pack, in its first cell.
        if (!listItemBonus.empty() && listItemBonus[0]) listItemBonus[0]->SetItemBonus(pack);
        if (Text* t = lblName.get()) t->text = pack ? pack->packName : "";
        return;
    }
    if (bonusType != BonusPackType::StartPack) return;
    for (size_t i = 0; i < listItemBonus.size(); ++i) {
        BonusPackUI* cell = listItemBonus[i].get();
        if (!cell) continue;
        // Cells beyond the number of packs are hidden; packs beyond the number of cells are not
        // shown.
        const bool has = i < listInAppModel.size();
        cell->gameObject()->SetActive(has);
        if (has) cell->SetItemBonus(listInAppModel[i]);
    }
}

void ListBonusPackUI::StartWindow() {
    if (!curBonusPack) return;
    auto* rows = BonusPackManager::GetInstance();
    const bool starter = bonusType == BonusPackType::StartPack;
    _timeCounterReset = rows->WindowStart(*curBonusPack, starter ? kFirstStarterWindow : kOtherWindow,
                                          starter ? kStarterWindow : kOtherWindow);
    // The old countdown must stop first, or two would each take off a second and the time would
    // run at double speed.
    StopCoroutine(_counterTimer);
    _counterTimer = StartCoroutine(Countdown());
}

Routine ListBonusPackUI::Countdown() {
    // The time left shows at once, then once a second.
    if (Text* t = lblTime.get())
        t->text = data::GameDataManager::ForMatTimeCounter(static_cast<int>(std::max(0.0f, _timeCounterReset)));
    while (_timeCounterReset > 0) {
        co_await WaitSeconds(1);
        _timeCounterReset -= 1;
        if (Text* t = lblTime.get())
            t->text = data::GameDataManager::ForMatTimeCounter(static_cast<int>(std::max(0.0f, _timeCounterReset)));
        // The window turns at 1, not 0, so the loop condition still holds after the reset and the
        // same coroutine goes on into the next window.
        if (_timeCounterReset <= 1 && curBonusPack) {
            // Must come before FillCells, which chooses the pack from this row's counter.
            BonusPackManager::GetInstance()->NextWindow(*curBonusPack, true);
            if (bonusType == BonusPackType::SpecialPack) {
                _timeCounterReset = kOtherWindow;
                FillCells();
            } else {
                _timeCounterReset = kStarterWindow;
            }
        }
    }
}

// Only sets the time; the running countdown takes it to 0 on its next tick and turns the window
// there.
void ListBonusPackUI::FinishBuyItem() { _timeCounterReset = 1; }

void ListBonusPackUI::ClosePopup() {
    // Closing while the new-user flag is still set clears it and saves the player's subgroup as 0.
    if (kit::Prefs().GetInt("NewUserPlay") == 1) {
        kit::Prefs().SetInt("NewUserPlay", 0);
        if (auto* store = shell::GameSession::Current().Find<data::PlayerManager>()) {
            store->GetGameStatsDBModel()->userSubGroup = 0;
            store->SaveGameStats();
        }
    }
    // The popup controller is looked for on this object first, then on its direct parent, and no
    // further up.
    if (auto* pc = GetComponent<shell::PopupController>())
        pc->ClosePopup();
    else if (auto* root = gameObject()->parent(); root && root->GetComponent<shell::PopupController>())
        root->GetComponent<shell::PopupController>()->ClosePopup();
}

}  // namespace quorvel::store
