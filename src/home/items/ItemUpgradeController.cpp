/*
 * Drives the upgrade part of the item detail: it shows the next level's price and the multi-level
 * offer, and runs the purchase when a button is tapped. SetItemDetail has to come first, since it
 * stores the item and the detail that the other steps work on. ItemOperations checks, charges and
 * saves; this code turns its answer into an alert or a refresh. A successful purchase ends in
 * Finish, which reloads the prices, the offer and the views that depend on the item.
 */
#include "home/items/ItemUpgradeController.h"

#include "data/GameDataManager.h"
#include "data/PlayerDataModel.h"
#include "engine/GameObject.h"
#include "home/HomeEffects.h"
#include "home/HomeServices.h"
#include "home/items/IEquipScreen.h"
#include "home/items/IHeroPanel.h"
#include "home/items/ItemDetailUIController.h"
#include "home/items/ItemLook.h"
#include "home/items/ItemOperations.h"
#include "shell/AnalyticsService.h"
#include "shell/ApplicationHelper.h"
#include "shell/IPlayerPanel.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

namespace {

void BoxText(const engine::Ref<engine::GameObject>& box, const std::string& text) {
    if (auto* g = box.get())
        if (auto* t = g->GetComponentInChildren<engine::ui::Text>(true)) t->text = text;
}

}  // namespace

void ItemUpgradeController::SetButtonText(const std::string& text) { BoxText(btnUpgrade, text); }

void ItemUpgradeController::SetItemDetail(std::shared_ptr<data::ItemModel> item, ItemDetailUIController* itemDetail) {
    curItem = std::move(item);
    _itemDetail = engine::Ref<ItemDetailUIController>(itemDetail);
    if (!curItem) return;
    const Price price = ItemOperations::UpgradePrice(*curItem);
    // The per-level cost decides which price boxes appear, so an item priced in coins alone shows
    // no gem box, whatever the player holds.
    if (auto* g = goldUpgrade.get()) g->SetActive(curItem->lvUpGold > 0);
    if (auto* g = gemUpgrade.get()) g->SetActive(curItem->lvUpGem > 0);
    BoxText(goldUpgrade, shell::VqHelper::FormatGameMoney(static_cast<double>(price.coins)));
    BoxText(gemUpgrade, shell::VqHelper::FormatGameMoney(static_cast<double>(price.gems)));
    // Level and purse both shape the offer, so it is worked out again on each call, also after a
    // purchase.
    CaculatorUpgradeLevel();
    shell::Lang* lang = shell::Lang::GetInstance();
    SetButtonText(lang->getString(curItem->level < curItem->maxLevelUpgrade ? "upgrade" : "max_level"));
}

void ItemUpgradeController::CaculatorUpgradeLevel() {
    engine::GameObject* button = btnUpgradeMax.get();
    if (!button || !curItem) return;
    const data::PlayerDataModel* profile = Profile();
    // Without a profile the offer is empty, which sets the count to 0 and hides the button.
    const ItemOperations::Levels offer =
        profile ? ItemOperations::MaxUpgrade(*curItem, profile->money, profile->diamond) : ItemOperations::Levels{};
    // Kept for UpgradeMaxLevel, which hands this count back as the offer the player saw.
    numbMaxLevelCanUpgrade = offer.count;
    coinsLvUpMax = offer.price.coins;
    const bool show = offer.Offered();
    // An offer alone is not enough: maxUpdateEnable can keep the button hidden even when several
    // levels are covered.
    button->SetActive(show && maxUpdateEnable);
    if (auto* t = lblUpgradeMaxPrice.get()) {
        t->text = shell::VqHelper::FormatGameMoney(static_cast<double>(coinsLvUpMax));
        // Gems are appended only when the offer costs some. An offer paid in gems alone still
        // begins with the formatted zero coins.
        if (offer.price.gems > 0)
            t->text += " + " + shell::VqHelper::FormatGameMoney(static_cast<double>(offer.price.gems));
    }
}

void ItemUpgradeController::UpgradeAction() {
    if (!curItem) return;
    auto& services = HomeServices::Get();
    // On Done the currency is already spent and the item saved, so only the display is left to
    // update. NotAllowed and NotOwned fall to the default and stay silent.
    switch (ItemOperations::Upgrade(*curItem)) {
        case Purchase::Done:
            if (curItem->level >= curItem->maxLevelUpgrade) SetButtonText("Max Level");
            Finish();
            break;
        case Purchase::AtCap: services.showAlert("", "Max Level Upgrade"); break;
        case Purchase::NoCoins: services.showAlertNoCoins(); break;
        case Purchase::NoGems: services.showAlertNoGem(); break;
        default: break;
    }
}

void ItemUpgradeController::UpgradeMaxLevel() {
    if (!curItem) return;
    int bought = 0;
    // The purse or level may have changed since the offer was drawn, so fewer levels than offered
    // can be bought; `bought` holds the real number.
    const Purchase result = ItemOperations::UpgradeMany(*curItem, numbMaxLevelCanUpgrade, &bought);
    auto& services = HomeServices::Get();
    if (result == Purchase::NoCoins) {
        services.showAlertNoCoins();
        // The refusal shows that the displayed offer no longer holds, so it is worked out again
        // and the button hides if fewer than two levels are covered.
        CaculatorUpgradeLevel();
        return;
    }
    if (result == Purchase::NoGems) {
        services.showAlertNoGem();
        CaculatorUpgradeLevel();
        return;
    }
    if (result != Purchase::Done) return;
    // Sent only after a completed bulk purchase, with the levels actually bought rather than those
    // offered.
    shell::ApplicationHelper::PostAnalyticsEvent(
        "item_upgrade", shell::AnalyticsService::Parameters{{"id", std::to_string(curItem->itemID)},
                                                            {"numb", std::to_string(bought)},
                                                            {" item_rare", ItemLook::RarityName(curItem->gameItemType)},
                                                            {"success", "1"}});
    if (curItem->level >= curItem->maxLevelUpgrade) SetButtonText("Max Level");
    Finish();
}

void ItemUpgradeController::Finish() {
    // Passes a copy of the shared pointer, so moving it back into curItem keeps the item alive.
    // This comes first to renew the prices and the offer at the new level.
    SetItemDetail(curItem, _itemDetail.get());
    if (auto* detail = _itemDetail.get()) detail->ReloadItem();
    if (auto* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    // A hero's equipment panel needs reloading only when the item is worn, which is the 1 that
    // Equip sets. The heroes list is preferred, and the allies' detail is asked only when there is
    // no such list.
    if (curItem && curItem->equip == 1) {
        if (auto* heroes = IEquipScreen::HeroesList()) {
            if (auto* panel = heroes->EquipPanel()) panel->ReloadData();
        } else if (auto* allies = IEquipScreen::AlliesDetail()) {
            if (auto* panel = allies->EquipPanel()) panel->ReloadData();
        }
    }
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::LevelUpItem);
    HomeEffects::LevelUp(upgradeParticle.get());
}

}  // namespace quorvel::home
