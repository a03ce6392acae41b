/*
 * Fills and drives a loot box cell of the shop, and hands the box models out to the cells.
 * ReloadData works out the cell from treasureModel and the player profile, both when the cell is
 * enabled and when it gets a model. canOpen gates the free box and is turned on by ReloadData or
 * by the end of the countdown. A paid opening goes through OpenLootBox(int), which checks the
 * balance and asks for consent on gem boxes, and then OpenLootBox(), which shows the popup with
 * the count kept in numbLootBoxOpen.
 */
#include "store/LootBoxItemUI.h"

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "shell/ApplicationHelper.h"
#include "shell/VqHelper.h"
#include "store/LootBoxManager.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"
#include "store/StoreTime.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;

namespace {
void Show(const Ref<GameObject>& g, bool on) { shell::ApplicationHelper::SetActive(g.get(), on); }
// A label that is not assigned is skipped, so a cell may lack some of them.
void Set(const Ref<Text>& t, const std::string& text) {
    if (Text* label = t.get()) label->text = text;
}
}  // namespace

void LootBoxItemUI::OnEnable() {
    LoadLanguage();
    ReloadData();
}

void LootBoxItemUI::SetLootBoxData(const std::shared_ptr<data::TreaSureModel>& lootBox) {
    treasureModel = lootBox;
    ReloadData();
}

void LootBoxItemUI::LoadLanguage() {
    Set(txtFree, kit::Tr("FREE"));
    Set(lblOpenBoxesX1, kit::Tr("open_x1_box"));
    Set(lblOpenBoxesX10, kit::Tr("open_x10_box"));
}

void LootBoxItemUI::ReloadData() {
    // OnEnable can come before SetLootBoxData, and there is nothing to show until a model is set.
    if (!treasureModel) return;
    Set(lblName, treasureModel->name);
    if (Image* img = imgLootBox.get()) img->sprite = kit::ChestSprite(*treasureModel, false);
    data::PlayerDataModel* p = kit::Profile();
    const bool coins = curLootboxType == LootBoxType::Coins, gem = curLootboxType == LootBoxType::Gem;
    if (p && (coins || gem)) {
        const int left = coins ? p->coinLootBox : p->gemLootBox;
        if (left <= 0) {
            StopCoroutine(_counterTimer);
            Set(lblTime, "Maximum free today");
            canOpen = false;
            Show(btnFree, false);
        } else {
            const std::string stamp = (coins ? p->timeCoinLootBoxOpen : p->timeGemLootBoxOpen).value_or("");
            const auto since = StoreTime::SecondsSince(stamp);
            // Without a usable stamp the wait is 0 and the free box is open at once. With a wait
            // of 600 seconds and 200 gone, 400 would remain.
            const double wait = since ? (coins ? kCoinWait : kGemWait) - *since : 0;
            if (wait > 0) {
                StopCoroutine(_counterTimer);
                Set(lblTime, "Free: " + data::GameDataManager::ForMatTimeCounter(static_cast<int>(wait)));
                canOpen = false;
                if (coins) Show(btnFree, false);
                StartCountdown(static_cast<float>(wait));
            } else {
                canOpen = true;
                Set(lblTime, gem ? "Free" : "");
                Show(btnFree, true);
            }
        }
    }
    if (!coins && !gem) {
        // The other boxes have no free box.
        Show(btnFree, false);
        Set(lblTime, "");
    }
    // The single-box gem price picks the currency shown for both buttons: x1Gem of 0 shows coin
    // prices, x1Gem of 50 shows gem prices.
    const bool coinPriced = treasureModel->x1Gem <= 0;
    Show(CoinsObj, coinPriced);
    Show(coinX10Obj, coinPriced);
    Show(gemObj, !coinPriced);
    Show(gemX10Obj, !coinPriced);
    Set(_txtCoinCost, shell::VqHelper::FormatGameMoney(treasureModel->x1Coin));
    Set(_txtCoinCostx10, shell::VqHelper::FormatGameMoney(treasureModel->x10Coin));
    Set(_txtGemCost, shell::VqHelper::FormatGameMoney(treasureModel->x1Gem));
    Set(_txtGemCostx10, shell::VqHelper::FormatGameMoney(treasureModel->x10Gem));
}

void LootBoxItemUI::StartCountdown(float seconds) {
    _timeCounterReset = seconds;
    // Two running timers would both subtract from _timeCounterReset and count twice as fast. An
    // inactive cell gets no timer; OnEnable works out the remaining time anew.
    StopCoroutine(_counterTimer);
    if (gameObject()->activeInHierarchy()) _counterTimer = StartCoroutine(CounterTimer());
}

Routine LootBoxItemUI::CounterTimer() {
    canOpen = false;
    Show(btnFree, false);
    // From 2.5 the counter goes to 1.5, 0.5 and -0.5, so it ends after three steps; the max below
    // keeps the label from going under zero.
    while (_timeCounterReset > 0) {
        co_await WaitSeconds(1);
        _timeCounterReset -= 1;
        Set(lblTime,
            "Free: " + data::GameDataManager::ForMatTimeCounter(static_cast<int>(std::max(0.0f, _timeCounterReset))));
    }
    canOpen = true;
    Set(lblTime, "");
    Show(btnFree, true);
}

void LootBoxItemUI::LootBoxInfo() {
    if (!treasureModel) return;
    if (auto& show = StoreServices::Get().showPopupLootBoxInfo) show(treasureModel, 0, false);
}

void LootBoxItemUI::OpenFreeLootBox() {
    if (!canOpen || !treasureModel) return;
    if (auto& show = StoreServices::Get().showPopupLootBoxFreeInfo) show(treasureModel, this);
    shell::ApplicationHelper::PostAnalyticsEvent("open_treasure_" + std::to_string(treasureModel->id),
                                                 {{"free", "1"}, {"numb", "1"}});
}

void LootBoxItemUI::OpenLootBox(int numb) {
    if (!treasureModel) return;
    // Kept before the dialog opens, because OpenLootBox() reads it after consent.
    numbLootBoxOpen = numb;
    const int gems = numb == 1 ? treasureModel->x1Gem : treasureModel->x10Gem;
    const int coins = numb == 1 ? treasureModel->x1Coin : treasureModel->x10Coin;
    const std::string fail = "open_treasure_" + std::to_string(treasureModel->id) + "_fail";
    const data::PlayerDataModel* p = kit::Profile();
    // A missing profile counts as unable to pay.
    if (gems > 0 && (!p || p->diamond < gems)) {
        kit::HasGems(gems);
        shell::ApplicationHelper::PostAnalyticsEvent(fail,
                                                     {{"free", "0"}, {"numb", std::to_string(numb)}, {"region", "2"}});
        return;
    }
    if (gems <= 0 && (!p || p->money < coins)) {
        kit::HasCoins(coins);
        shell::ApplicationHelper::PostAnalyticsEvent(fail,
                                                     {{"free", "0"}, {"numb", std::to_string(numb)}, {"region", "1"}});
        return;
    }
    if (treasureModel->x1Gem <= 0) {
        OpenLootBox();
        return;
    }
    // The cell may be gone by the time the dialog is answered; get() is checked so that the
    // opening is then dropped.
    Ref<LootBoxItemUI> self(this);
    kit::Confirm(kit::Fmt("open_lootbox_msg", {std::to_string(numb), treasureModel->name, std::to_string(gems)}),
                 kit::Tr("open"), [self] {
                     kit::CloseConfirm();
                     if (auto* cell = self.get()) cell->OpenLootBox();
                 });
}

void LootBoxItemUI::OpenLootBox() {
    if (!treasureModel) return;
    shell::ApplicationHelper::PostAnalyticsEvent("open_treasure_" + std::to_string(treasureModel->id) + "_success",
                                                 {{"free", "0"}, {"numb", std::to_string(numbLootBoxOpen)}});
    if (auto& show = StoreServices::Get().showPopupLootBoxInfo) show(treasureModel, numbLootBoxOpen, lootBoxTutorial);
    // Cleared after the popup got it, so the tutorial flag covers one opening.
    lootBoxTutorial = false;
}

// Goes straight to the popup, past the balance check and the dialog of OpenLootBox(int).
void LootBoxItemUI::OpenLootBoxTutorial() {
    numbLootBoxOpen = 1;
    lootBoxTutorial = true;
    OpenLootBox();
}

void ShopLootBoxController::Start() {
    auto& boxes = LootBoxManager::GetInstance()->GetListLootBoxes().listTreaSureModel;
    for (size_t i = 0; i < listLootboxItemUI.size(); ++i) {
        LootBoxItemUI* cell = listLootboxItemUI[i].get();
        if (!cell) continue;
        const bool has = i < boxes.size();
        // Activated before it gets its model, since StartCountdown starts a timer on an active
        // cell only. With 4 cells and 3 boxes, the fourth cell is hidden.
        cell->gameObject()->SetActive(has);
        if (has) cell->SetLootBoxData(boxes[i]);
    }
}

}  // namespace quorvel::store
