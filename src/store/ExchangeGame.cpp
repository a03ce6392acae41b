/*
 * Sells stamina, raid tickets and coin bundles for gems on one page. Start and OnEnable fill in
 * the amounts and captions, and Labels scales stamina and coins by the player's zone. A purchase
 * takes two steps: an Exchange method checks the gems and opens a question, and the callback
 * behind it looks up the profile and page again, checks the gems once more, credits the goods and
 * spends the gems. Done then closes the question, saves and refreshes for all three kinds.
 */
#include "store/ExchangeGame.h"

#include "data/CurrencyDestination.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;

namespace {
// With no profile the zone counts as 1, so the page can still show its base amounts.
int Zone() {
    const data::PlayerDataModel* p = kit::Profile();
    return p ? p->zoneID : 1;
}
}  // namespace

// Either label may be absent and is then skipped. Only the amount gets a plus sign, as the gem
// figure is a price.
void ExchangeItemUI::SetExchangeData(int64_t amount, int64_t gem) {
    if (Text* t = lblAmount.get()) t->text = "+" + shell::VqHelper::FormatGameMoney(static_cast<double>(amount));
    if (Text* t = lblGem.get()) t->text = shell::VqHelper::FormatGameMoney(static_cast<double>(gem));
}

// Zones up to 1 pay the base amount and later zones pay it times zone plus one, so the factor goes
// from 1 straight to 3. The default 2000 of bundle 0 gives 2000 in zone 1, 6000 in zone 2 and 8000
// in zone 3. The index is not checked here, so callers must pass 0 to 2.
int64_t ExchangeGame::BundleCoins(int i) const {
    const int64_t base = coins[static_cast<size_t>(i)];
    const int zone = Zone();
    return zone <= 1 ? base : base * (zone + 1);
}

void ExchangeGame::Start() {
    if (auto* ui = staminaUI.get()) ui->SetExchangeData(stamina, staminaGem);
    if (auto* ui = raidTicketUI.get()) ui->SetExchangeData(raidTicket, raidTicketGem);
    for (size_t i = 0; i < coinsUI.size(); ++i)
        if (auto* ui = coinsUI[i].get()) ui->SetExchangeData(coins[i], coinsGems[i]);
    Labels();
}

void ExchangeGame::OnEnable() {
    Labels();
    LoadLanguage();
}

void ExchangeGame::Labels() {
    // Rewrites the field from the zone, for example 300 in zone 3. ExchangeStamina sells whatever
    // this field holds, so the label and the sale agree.
    stamina = Zone() * 100;
    if (Text* t = lblStamina.get()) t->text = "+" + std::to_string(stamina);
    if (Zone() >= 2)
        for (size_t i = 0; i < lblCoins.size(); ++i)
            if (Text* t = lblCoins[i].get())
                t->text = "+" + shell::VqHelper::FormatGameMoney(static_cast<double>(BundleCoins(static_cast<int>(i))));
}

void ExchangeGame::LoadLanguage() {
    if (Text* t = langRaidTicket.get()) t->text = kit::Tr("raid_ticket");
    if (Text* t = langSmallCoins.get()) t->text = kit::Tr("small_coins");
    if (Text* t = langMediumCoins.get()) t->text = kit::Tr("medium_coins");
    if (Text* t = langBigCoins.get()) t->text = kit::Tr("big_coins");
}

// Must run after the profile holds the goods and the reduced gems, because it saves and redraws
// the balance from there. The reward display is optional and is skipped when its slot is empty.
void ExchangeGame::Done(int64_t coinsGot, int64_t staminaGot, int64_t raid) {
    engine::Log::Info("Gem exchange: coins +" + std::to_string(coinsGot) + ", stamina +" + std::to_string(staminaGot) +
                      ", raid tickets +" + std::to_string(raid));
    kit::CloseConfirm();
    kit::SaveProfile();
    kit::RefreshCurrency();
    kit::Sound(shell::SoundManager::OpenBox);
    if (auto& show = StoreServices::Get().showAddMoney) show(coinsGot, 0, staminaGot, raid, "");
}

void ExchangeGame::ExchangeStamina() {
    if (!kit::HasGems(staminaGem)) return;
    Ref<ExchangeGame> self(this);
    // Copied before the question opens, so the callback charges what was quoted even if Labels
    // rewrites stamina meanwhile.
    const int amount = stamina, price = staminaGem;
    kit::Confirm("Buy " + std::to_string(amount) + " stamina with price " + std::to_string(price) + " gem?", "Buy",
                 [self, amount, price] {
                     data::PlayerDataModel* p = kit::Profile();
                     ExchangeGame* page = self.get();
                     // The gems may have been spent while the question was open. A missing profile
                     // or page, or too few gems, closes it with nothing changed.
                     if (!p || !page || p->diamond < price) return kit::CloseConfirm();
                     p->stamina = data::PlayerDataModel::ClampedSum(p->stamina, amount);
                     data::PlayerManager::GetInstance()->SpendDiamond(*p, price, data::CurrencyDestination::Others);
                     page->Done(0, amount, 0);
                 });
}

void ExchangeGame::ExchangeRaidTicket() {
    if (!kit::HasGems(raidTicketGem)) return;
    Ref<ExchangeGame> self(this);
    // Raid tickets do not grow with the zone; the fields are used as they are, 10 tickets for 30
    // gems by default.
    const int amount = raidTicket, price = raidTicketGem;
    kit::Confirm(kit::Fmt("buy_raid_ticket_msg", {std::to_string(amount), std::to_string(price)}), kit::Tr("buy"),
                 [self, amount, price] {
                     data::PlayerDataModel* p = kit::Profile();
                     ExchangeGame* page = self.get();
                     if (!p || !page || p->diamond < price) return kit::CloseConfirm();
                     p->raidTicket = data::PlayerDataModel::ClampedSum(p->raidTicket, amount);
                     data::PlayerManager::GetInstance()->SpendDiamond(*p, price, data::CurrencyDestination::Others);
                     page->Done(0, 0, amount);
                 });
}

void ExchangeGame::ExchangeCoins(int index) {
    data::PlayerDataModel* p = kit::Profile();
    if (!p) return;
    if (index == -1) {
#ifdef QUORVEL_DEV_TOOLS
        // The developer tools' grant: no payment, no question.
        p->IncreaseDiamond(1000, data::CurrencyDestination::Others);
        p->IncreaseMoney(100000, data::CurrencyDestination::Others);
        p->stamina = data::PlayerDataModel::ClampedSum(p->stamina, 20000);
        if (auto& show = StoreServices::Get().showAddMoney) show(100000, 1000, 20000, 0, "");
        kit::SaveProfile();
        kit::RefreshCurrency();
#endif
        // With index -1 the method ends here in every build, so the value never reaches the array
        // lookups below.
        return;
    }
    if (index < 0 || index > 2) return;
    // The zone is applied now, so the coins quoted and the coins credited match even if the zone
    // changes before the answer.
    const int64_t got = BundleCoins(index);
    const int64_t price = coinsGems[static_cast<size_t>(index)];
    if (!kit::HasGems(static_cast<int>(price))) return;
    Ref<ExchangeGame> self(this);
    kit::Confirm(kit::Fmt("buy_coins_msg", {shell::VqHelper::FormatGameMoney(static_cast<double>(got)),
                                            shell::VqHelper::FormatGameMoney(static_cast<double>(price))}),
                 kit::Tr("buy"), [self, got, price] {
                     data::PlayerDataModel* q = kit::Profile();
                     ExchangeGame* page = self.get();
                     if (!q || !page || q->diamond < price) return kit::CloseConfirm();
                     q->IncreaseMoney(static_cast<int>(got), data::CurrencyDestination::Others);
                     data::PlayerManager::GetInstance()->SpendDiamond(*q, static_cast<int>(price),
                                                                      data::CurrencyDestination::Others);
                     page->Done(got, 0, 0);
                 });
}

}  // namespace quorvel::store
