/*
 * Shows a hero's pack with its price, sells it for coins, gems or store money, and presents the
 * rewards after a short wait. SetHeroPack must come first: it stores the pack and derives
 * priceType, which picks the route in BuyHeroPack. Coins and gems are spent and the items granted
 * in BuyCoinGemn, while store money goes through IAPMoneyController, which grants the pack before
 * it calls back. Both routes end in ClaimLater, or in ClosePopup when the pack has no items.
 */
#include "store/HeroPackUI.h"

#include <cctype>

#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "rewards/GameItemManager.h"
#include "shell/ApplicationHelper.h"
#include "shell/PopupController.h"
#include "shell/VqHelper.h"
#include "store/IAPMoneyController.h"
#include "store/PopupBonusPackUI.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"

namespace quorvel::store {

using namespace engine;
using Type = data::BonusItems::BonusItemType;

// Cells are kept between packs: missing ones are made on demand, needed ones filled and switched
// on, surplus ones hidden. After a pack of five, a pack of three reuses cells 0 to 2 and hides 3
// and 4. A null pack only clears the model and sets the caption.
void PopupClaimIAPUI::ShowBonusPack(InAppModel* pack) {
    bonusModel = pack;
    if (auto* t = langClaim.get()) t->text = kit::Tr("claim");
    if (!pack) return;
    const auto& items = pack->listBonusItems;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i >= listItemBonusClaim.size() || !listItemBonusClaim[i]) {
            ItemBonusPackUI* cell = makeCell && cellParent ? makeCell(cellParent.get(), static_cast<int>(i)) : nullptr;
            if (!cell) break;
            // A cell past the end is appended and an empty slot is refilled in place, so cell i
            // keeps matching item i.
            if (i >= listItemBonusClaim.size())
                listItemBonusClaim.emplace_back(cell);
            else
                listItemBonusClaim[i] = Ref<ItemBonusPackUI>(cell);
        }
        listItemBonusClaim[i]->gameObject()->SetActive(true);
        listItemBonusClaim[i]->SetItemBonus(items[i], items[i].levelBonus);
    }
    // Cells beyond the pack's items hide (a shorter pack after a longer one).
    for (size_t i = items.size(); i < listItemBonusClaim.size(); ++i)
        if (auto* c = listItemBonusClaim[i].get()) c->gameObject()->SetActive(false);
}

void HeroPackUI::OnEnable() {
    if (auto* t = langBuy.get()) {
        std::string s = kit::Tr("buy");
        // toupper is undefined for negative values other than EOF, and char may be signed, hence
        // the cast through unsigned char.
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        t->text = s;
    }
}

void HeroPackUI::SetHeroPack(InAppModel* pack) {
    if (!pack) return;
    bonusModel = pack;
    // If a pack holds several main heroes the last one counts; if it holds none, heroID keeps its
    // earlier value.
    for (const auto& item : pack->listBonusItems)
        if (item.bonusItemTypes == Type::MainHero) heroID = item.itemID;
    // Coins go before gems and gems before store money. A pack with priceCoin 5000 and priceGem 50
    // costs 5000 coins; only a pack with neither uses priceUSD.
    if (pack->priceCoin > 0) {
        priceType = 2;
        price = pack->priceCoin;
    } else if (pack->priceGem > 0) {
        priceType = 3;
        price = pack->priceGem;
    } else {
        priceType = 1;
        price = pack->priceUSD;
    }
    shell::ApplicationHelper::SetActive(coin.get(), priceType == 2);
    shell::ApplicationHelper::SetActive(gem.get(), priceType == 3);
    if (auto* t = lblPrice.get()) {
        // When no store price text is available the label keeps what it showed before.
        if (priceType != 1)
            t->text = shell::VqHelper::FormatGameMoney(price);
        else if (const std::string text = IAPMoneyController::PriceText(pack->packID); !text.empty())
            t->text = text;
    }
}

void HeroPackUI::BuyHeroPack() {
    if (!bonusModel) return;
    // A hero the player has is not sold again.
    if (PopupBonusPackUI::GrantsOwnedHero(*bonusModel)) {
        kit::Alert("", kit::Tr("store_hero_owned"));
        return;
    }
    if (priceType != 1) {
        BuyCoinGemn();
        return;
    }
    // The answer may come much later, so the callback holds a Ref and does nothing if it yields
    // null.
    Ref<HeroPackUI> self(this);
    IAPMoneyController::GetInstance()->BuyConsumable(
        bonusModel->storePackName,
        [self](const Tariff& t) {
            if (auto* h = self.get()) h->OnIapSuccess(t);
        },
        nullptr);
}

// Expects priceType 2 or 3, as BuyHeroPack ensures; whatever is not 2 is paid in gems. A short
// balance returns before anything is spent or granted.
void HeroPackUI::BuyCoinGemn() {
    if (!bonusModel) return;
    data::PlayerDataModel* p = kit::Profile();
    if (!p) return;
    const int cost = static_cast<int>(price);
    if (priceType == 2) {
        if (!kit::HasCoins(cost)) return;
        data::PlayerManager::GetInstance()->SpendMoney(*p, cost, data::CurrencyDestination::BlackMarket);
    } else {
        if (!kit::HasGems(cost)) return;
        data::PlayerManager::GetInstance()->SpendDiamond(*p, cost, data::CurrencyDestination::BlackMarket);
    }
    kit::RefreshCurrency();
    engine::Log::Info("Checkpoint==>BuyHero==>" + std::to_string(bonusModel->listBonusItems.size()));
    if (auto* granter = rewards::GameItemManager::GetInstance())
        for (data::BonusItems item : bonusModel->listBonusItems) granter->ClaimBonusItem(item, false);
    kit::SaveProfile();
    if (bonusModel->listBonusItems.empty())
        ClosePopup();
    else
        StartCoroutine(ClaimLater());
}

// Grants nothing itself. The product is compared because SetHeroPack may have put another pack in
// the cell since the purchase began.
void HeroPackUI::OnIapSuccess(const Tariff& tariff) {
    // The store granted the pack; the cell shows what came.
    if (!bonusModel || tariff._productID != bonusModel->storePackName) return;
    if (bonusModel->listBonusItems.empty())
        ClosePopup();
    else
        StartCoroutine(ClaimLater());
}

Routine HeroPackUI::ClaimLater() {
    co_await WaitSeconds(kClaimDelay);
    ShowPopupClaim();
}

// Fills the claim view before switching it on, so it does not open with the cells of an earlier
// pack. The hero screen and item lists reload even when there is no claim view.
void HeroPackUI::ShowPopupClaim() {
    if (auto* claim = popupClaim.get()) {
        claim->ShowBonusPack(bonusModel);
        claim->gameObject()->SetActive(true);
    }
    if (auto& reload = StoreServices::Get().reloadHeroScreen) reload();
    if (auto& reload = StoreServices::Get().reloadItemLists) reload();
}

void HeroPackUI::TrialAction() {
    // A heroID of 0 or less keeps the trial hero chosen earlier. The choice is stored before the
    // scene change.
    if (auto* dm = shell::GameSession::Current().Find<data::GameDataManager>())
        dm->trialTestHero = heroID > 0 ? heroID : dm->trialTestHero;
    if (auto& go = StoreServices::Get().goToScene) go("TrialScene");
}

void HeroPackUI::ClosePopup() {
    // Climbs from the cell's own object, so with nested popups the nearest one closes.
    for (GameObject* g = gameObject(); g; g = g->parent()) {
        if (auto* pc = g->GetComponent<shell::PopupController>()) {
            pc->ClosePopup();
            return;
        }
    }
}

}  // namespace quorvel::store
