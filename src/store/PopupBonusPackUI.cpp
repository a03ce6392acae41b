/*
 * Shows one pack at a time and carries it from display through purchase to the claim view. The
 * entry points that take a list or an id settle on a pack, directly or through ShowCurrent, and
 * SetBonusPackData then stores it in bonusModel and fills the labels and cells. BuyPackBonus sends
 * that model's store name to IAPMoneyController, and a matching success either closes the popup
 * or, after a delay, opens the claim view. The buying and claiming steps read bonusModel and do
 * nothing while it is null.
 */
#include "store/PopupBonusPackUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "shell/ApplicationHelper.h"
#include "shell/PopupController.h"
#include "shell/VqHelper.h"
#include "store/BonusPackManager.h"
#include "store/IAPMoneyController.h"
#include "store/ListIAPManager.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;
using Type = data::BonusItems::BonusItemType;

namespace {

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "50" for 50, "12.5" for 12.5 (the default number format).
std::string Number(float v) {
    if (std::floor(v) == v) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

}  // namespace

// Without a PlayerManager in the session, ownership can't be looked up and the answer is false, so
// BuyPackBonus goes on to the store.
bool PopupBonusPackUI::GrantsOwnedHero(const InAppModel& pack) {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    if (!store) return false;
    for (const auto& item : pack.listBonusItems)
        if (item.bonusItemTypes == Type::MainHero && store->GetMainHeroWithID(item.itemID)) return true;
    return false;
}

std::string PopupBonusPackUI::SaleText(const InAppModel& pack) { return "-" + Number(pack.salePecent) + "%"; }

std::string PopupBonusPackUI::CrossedPrice(const InAppModel& pack) {
    // Undoes the discount: 4.99 at 50 percent gives 4.99 * 100 / 50 = 9.98. The clamp to 99 keeps
    // the divisor at 1 or more, and a negative sale counts as 0, which leaves the price as it is.
    const double sale = std::clamp(static_cast<double>(pack.salePecent), 0.0, 99.0);
    return IAPMoneyController::DollarText(pack.priceUSD * 100.0 / (100.0 - sale));
}

void PopupBonusPackUI::Start() {
    // OnEnable starts the bobbing only once this is set, so an enable that comes before Start does
    // not leave two loops moving the same icon.
    started_ = true;
    if (isPackSubscribe) {
        SetBonusPackData(ListIAPManager::GetInstance()->GetInAppModelWithPackID(100));
        shell::ApplicationHelper::SetActive(btnNext.get(), false);
        shell::ApplicationHelper::SetActive(btnPrev.get(), false);
    }
    if (iconVip) StartCoroutine(Bob());
}

void PopupBonusPackUI::OnEnable() {
    SetText(langBuy, Upper(kit::Tr("buy")));
    if (started_ && iconVip) StartCoroutine(Bob());
}

Routine PopupBonusPackUI::Bob() {
    GameObject* icon = iconVip.get();
    if (!icon) co_return;
    auto* rt = icon->GetComponent<RectTransform>();
    if (!rt) co_return;
    // The resting height is read once per run and both legs are computed from it, so the frame
    // steps can't add up to a drift.
    const float base = rt->anchoredPosition.y;
    // Up and down by 30 units, one way a second.
    for (;;) {
        for (int dir : {1, -1}) {
            const float from = dir > 0 ? base : base + 30, to = dir > 0 ? base + 30 : base;
            for (float t = 0; t < 1; t += Time::deltaTime()) {
                rt->anchoredPosition.y = from + (to - from) * t;
                co_await NextFrame();
            }
        }
    }
}

void PopupBonusPackUI::FillCells(std::vector<Ref<ItemBonusPackUI>>& cells, GameObject* parent,
                                 const std::function<ItemBonusPackUI*(GameObject*, int)>& make) {
    // Needs bonusModel set, as it is read unchecked. Cells are reused by index: with 5 cells and 3
    // items, cells 0 to 2 are refilled and 3 and 4 are hidden. A missing cell is made on demand,
    // and filling stops at the first one that can't be made.
    const auto& items = bonusModel->listBonusItems;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i >= cells.size() || !cells[i]) {
            ItemBonusPackUI* cell = make && parent ? make(parent, static_cast<int>(i)) : nullptr;
            if (!cell) break;
            if (i >= cells.size())
                cells.emplace_back(cell);
            else
                cells[i] = Ref<ItemBonusPackUI>(cell);
        }
        ItemBonusPackUI* cell = cells[i].get();
        cell->gameObject()->SetActive(true);
        cell->SetItemBonus(items[i], items[i].levelBonus);
    }
    for (size_t i = items.size(); i < cells.size(); ++i)
        if (ItemBonusPackUI* c = cells[i].get()) c->gameObject()->SetActive(false);
}

void PopupBonusPackUI::SetBonusPackData(InAppModel* pack) {
    bonusModel = pack;
    if (btnBuy) btnBuy->gameObject()->SetActive(pack != nullptr);
    if (!pack) {
        SetText(lblName, "");
        SetText(lblDes, "");
        for (auto& c : listItemBonus)
            if (c) c->gameObject()->SetActive(false);
        return;
    }
    SetText(lblName, pack->packName);
    SetText(lblDes, pack->description);
    SetText(lblSale, SaleText(*pack));
    SetText(lblSale2, SaleText(*pack));
    std::string price = IAPMoneyController::PriceText(pack->packID);
    if (isPackSubscribe) {
        price += "/" + kit::Tr("month");
        SetText(langPrice, price);
        SetText(lblDetail, kit::Tr("sub_note_price") + " " + price);
    }
    SetText(lblPrice, price);
    SetText(lblRealPrice, CrossedPrice(*pack));

    // A pack of coins only, such as 5000 coins with no gems and no items, shows itemCoinsAlone in
    // place of the list, and the ordinary coin cell stays off.
    const bool coinsAlone = pack->listBonusItems.empty() && pack->coins >= 1 && pack->gem <= 0;
    shell::ApplicationHelper::SetActive(itemCoinsAlone.get(), coinsAlone);
    shell::ApplicationHelper::SetActive(listItem.get(), !coinsAlone);
    SetText(lblCoinsAlone, "+" + shell::VqHelper::FormatGameMoney(pack->coins));
    if (ItemBonusPackUI* coins = itemBonusCoins.get()) {
        coins->gameObject()->SetActive(pack->coins > 0 && !coinsAlone);
        coins->SetBonusCoins(pack->coins);
    }
    if (ItemBonusPackUI* gems = itemBonusGem.get()) {
        gems->gameObject()->SetActive(pack->gem > 0);
        gems->SetBonusGem(pack->gem);
    }
    FillCells(listItemBonus, itemParent.get(), makeCell);
    if (relayout) relayout();
}

void PopupBonusPackUI::SetBonusIAPPack(int packId) {
    auto* catalogue = ListIAPManager::GetInstance();
    // Ids from 300 up are positions in the sale-off list, not pack ids: 302 opens index 2.
    // ShowCurrent wraps a position past the end.
    if (packId >= 300) {
        listBonusPack = catalogue->GetListSaleOffPack();
        curBonusPack = packId - 300;
        shell::ApplicationHelper::SetActive(btnNext.get(), true);
        shell::ApplicationHelper::SetActive(btnPrev.get(), true);
        ShowCurrent();
        return;
    }
    bonusIAPPack = packId;
    shell::ApplicationHelper::SetActive(btnNext.get(), false);
    shell::ApplicationHelper::SetActive(btnPrev.get(), false);
    if (InAppModel* pack = catalogue->GetInAppModelWithPackID(packId)) SetBonusPackData(pack);
}

void PopupBonusPackUI::SetBonusPack(int numbOpen) {
    auto& shared = ListIAPManager::GetInstance()->GetlistBonusPack();
    // The hero packs of owned main heroes leave the rotation for the run.
    if (auto* store = shell::GameSession::Current().Find<data::PlayerManager>()) {
        // Pairs of main hero id and pack id: owning hero 2 drops pack 37. Since shared is a
        // reference, the erase changes the manager's own list; the popup then browses the copy
        // taken below.
        for (auto [hero, pack] : {std::pair{2, 37}, std::pair{3, 34}, std::pair{4, 36}}) {
            if (!store->GetMainHeroWithID(hero)) continue;
            shared.erase(std::remove_if(shared.begin(), shared.end(),
                                        [id = pack](const InAppModel* p) { return p && p->packID == id; }),
                         shared.end());
        }
    }
    listBonusPack = shared;
    // Only a first opening, with the index still -1, takes its place from numbOpen: with 5 packs,
    // 7 gives 2 and -1 gives 4. Later openings keep the index.
    if (curBonusPack < 0 && !listBonusPack.empty()) {
        const int n = static_cast<int>(listBonusPack.size());
        curBonusPack = ((numbOpen % n) + n) % n;
    }
    shell::ApplicationHelper::SetActive(btnNext.get(), true);
    shell::ApplicationHelper::SetActive(btnPrev.get(), true);
    ShowCurrent();
}

void PopupBonusPackUI::SetSpecialPack() {
    listBonusPack = ListIAPManager::GetInstance()->GetListSpecialPack();
    if (curBonusPack < 0) curBonusPack = 0;
    shell::ApplicationHelper::SetActive(btnNext.get(), true);
    shell::ApplicationHelper::SetActive(btnPrev.get(), true);
    ShowCurrent();
}

void PopupBonusPackUI::ShowCurrent() {
    if (listBonusPack.empty()) {
        SetBonusPackData(nullptr);
        return;
    }
    // The list may have become shorter since the index was kept.
    const int n = static_cast<int>(listBonusPack.size());
    // The C++ remainder keeps the sign of the dividend, so n is added before the second one: with
    // 4 packs, -1 becomes 3 and 4 becomes 0. NextPackAction and PrevPackAction rely on this, as
    // they step without bounds.
    curBonusPack = ((curBonusPack % n) + n) % n;
    SetBonusPackData(listBonusPack[static_cast<size_t>(curBonusPack)]);
}

void PopupBonusPackUI::NextPackAction() {
    if (listBonusPack.empty()) return;
    ++curBonusPack;
    ShowCurrent();
}

void PopupBonusPackUI::PrevPackAction() {
    if (listBonusPack.empty()) return;
    --curBonusPack;
    ShowCurrent();
}

void PopupBonusPackUI::BuyPackBonus() {
    if (!bonusModel) return;
    // The check comes before the store call so that no real money is spent on a hero the player
    // already has.
    if (GrantsOwnedHero(*bonusModel)) {
        kit::Alert("", kit::Tr("store_hero_owned"));
        return;
    }
    Ref<PopupBonusPackUI> self(this);
    auto* bridge = IAPMoneyController::GetInstance();
    bridge->BuyConsumable(
        bonusModel->storePackName,
        [self](const Tariff& t) {
            if (auto* p = self.get()) p->OnIapSuccess(t);
        },
        nullptr);
}

void PopupBonusPackUI::OnIapSuccess(const Tariff& tariff) {
    // The grant ran already (the store's dispatcher); the popup follows it.
    if (!bonusModel || tariff._productID != bonusModel->storePackName) return;
    // A pack of coins or gems alone has nothing to list, so the popup closes at once; one with
    // items waits kClaimDelay before the claim view.
    if (bonusModel->listBonusItems.empty()) {
        ClosePopup();
        return;
    }
    StartCoroutine(ClaimLater(kClaimDelay));
}

Routine PopupBonusPackUI::ClaimLater(float delay) {
    co_await WaitSeconds(delay);
    ShowPopupClaim();
}

void PopupBonusPackUI::ShowPopupClaim() {
    if (!bonusModel) return;
    FillCells(listItemBonusClaim, claimParent.get(), makeClaimCell ? makeClaimCell : makeCell);
    shell::ApplicationHelper::SetActive(popupClaim.get(), true);
    OnBuyBonusPakSuccess.Emit();
}

void PopupBonusPackUI::CloseClaim() {
    shell::ApplicationHelper::SetActive(popupClaim.get(), false);
    ClosePopup();
}

void PopupBonusPackUI::TermOfUseAction() {
    if (auto& open = StoreServices::Get().openUrl) open(kit::TermsOfUseUrl());
}

void PopupBonusPackUI::ClosePopup() {
    if (embedded) return;  // a card of the shop page stays
    // The card sits inside its popup's frame: the popup closes, not only the card.
    for (GameObject* g = gameObject(); g; g = g->parent()) {
        if (auto* pc = g->GetComponent<shell::PopupController>()) {
            pc->ClosePopup();
            return;
        }
    }
    // Reached only when neither this object nor any of its ancestors has a PopupController.
    gameObject()->SetActive(false);
}

}  // namespace quorvel::store
