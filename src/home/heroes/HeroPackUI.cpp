/*
 * Shows a hero pack's price, starts its purchase and launches the trial battle. SetHeroPack stores
 * the id that BuyAction later buys, while TrialAction takes its hero from the heroes tab instead.
 * Catalogue lookups go through Pack, so callers see a read failure as a missing pack.
 */
#include "home/heroes/HeroPackUI.h"

#include "battle/SceneChange.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "home/HomeServices.h"
#include "home/heroes/HeroHomeTab.h"
#include "home/heroes/HeroUIController.h"
#include "home/heroes/ListHeroesController.h"
#include "shell/GameSession.h"
#include "shell/IPlayerPanel.h"
#include "shell/VqHelper.h"
#include "store/IAPMoneyController.h"
#include "store/ListIAPManager.h"

namespace quorvel::home {

namespace {

// The store's pack of an id; none when the catalogue cannot be read.
const store::InAppModel* Pack(int pack) {
    try {
        auto* packs = store::ListIAPManager::GetInstance();
        return packs ? packs->GetInAppModelWithPackID(pack) : nullptr;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Hero pack: ") + e.what());
        return nullptr;
    }
}

}  // namespace

std::vector<data::BonusItems> HeroPackUI::Rewards(int pack) {
    const store::InAppModel* model = Pack(pack);
    return model ? model->listBonusItems : std::vector<data::BonusItems>{};
}

// Coins come before gems: a pack with both prices shows its coins. The store's price is used when
// both are zero, and an unknown pack gives empty text.
std::string HeroPackUI::PriceText(int pack) {
    const store::InAppModel* model = Pack(pack);
    if (!model) return "";
    if (model->priceCoin > 0) return shell::VqHelper::FormatGameMoney(model->priceCoin);
    if (model->priceGem > 0) return shell::VqHelper::FormatGameMoney(model->priceGem);
    return store::IAPMoneyController::PriceText(pack);
}

void HeroPackUI::SetHeroPack(int pack) {
    packID = pack;
    // The id is stored before this check, so 0 also turns BuyAction off.
    if (pack <= 0) return;
    const store::InAppModel* model = Pack(pack);
    if (auto* t = lblPrice.get()) t->text = PriceText(pack);
    if (auto* icon = imgCurrency.get()) {
        // Follows the same order as PriceText, so the icon matches the number; a pack at the
        // store's price shows no icon.
        const bool coins = model && model->priceCoin > 0, gems = model && !coins && model->priceGem > 0;
        icon->sprite = coins ? "ui/icon_coin" : "ui/icon_gem";
        icon->SetEnabled(coins || gems);
    }
}

void HeroPackUI::BuyAction() {
    if (packID <= 0) return;
    engine::Ref<HeroPackUI> self(this);
    // The list and the player bar are looked up when the purchase completes, as either may be
    // absent by then.
    store::IAPMoneyController::BuyPack(packID, [self](const store::Tariff&) {
        // The pack granted its hero: the heroes tab shows it owned.
        if (auto* list = ListHeroesController::GetInstance()) list->Refresh();
        if (auto* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
        (void)self;
    });
}

void HeroPackUI::TrialAction() {
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    auto* tab = HeroHomeTab::GetInstance();
    HeroUIController* panel = tab ? tab->GetCurrentHero() : nullptr;
    if (!dm || !panel || !panel->curHero) return;
    // The hero's id has to be stored before the scene changes.
    dm->trialTestHero = panel->curHero->charID;
    battle::GoToScene(kTrialScene);
}

}  // namespace quorvel::home
