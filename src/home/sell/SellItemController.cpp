/*
 * Keeps the running selection of the bulk sale screen and turns it into one sale. Cells report
 * each toggle to UpgradeMoneySell, which changes listCellItemUI and coinsSell together.
 * SellItemAction converts the listed cells to stacks, hands them to SellOperations::SellStacks and
 * resets the selection before the grids reload. Start publishes the instance through which the
 * cells find this screen, and OnDestroy withdraws it.
 */
#include "home/sell/SellItemController.h"

#include <algorithm>

#include "battle/SceneChange.h"
#include "engine/GameObject.h"
#include "home/HomeEffects.h"
#include "home/craft/ItemRecipeUI.h"
#include "home/items/ListItemUIController.h"
#include "home/sell/SellItemUI.h"
#include "home/sell/SellOperations.h"
#include "shell/ApplicationHelper.h"
#include "shell/IPlayerPanel.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

void SellItemController::Start() {
    engine::SceneInstance<SellItemController>::Publish(this, *this);
    ShowTotal();
    shell::Lang* lang = shell::Lang::GetInstance();
    for (auto& t : langRecipe)
        if (auto* text = t.get()) text->text = lang->getString("recipe");
    for (auto& t : langEquipment)
        if (auto* text = t.get()) text->text = lang->getString("equipment");
    for (auto& t : langMaterial)
        if (auto* text = t.get()) text->text = lang->getString("material");
    if (auto* t = langSell.get()) t->text = lang->getString("sell");
    if (auto* t = langBack.get()) t->text = lang->getString("back");
    if (auto* t = langTitle.get()) t->text = lang->getString("sell_title");
}

void SellItemController::OnDestroy() { engine::SceneInstance<SellItemController>::Withdraw(this); }

void SellItemController::ShowTotal() {
    if (auto* t = lblTotalCoins.get()) t->text = shell::VqHelper::FormatGameMoney(static_cast<double>(coinsSell));
}

// Expects the cell to have flipped isSelect already, since that flag alone decides between adding
// and removing. With 500 in the total, selecting a cell worth 120 gives 620, and deselecting it
// gives 500 again.
void SellItemController::UpgradeMoneySell(SellItemUI* cell) {
    if (!cell) return;
    if (cell->isSelect) {
        listCellItemUI.emplace_back(cell);
        coinsSell += cell->sellCoins;
    } else {
        std::erase_if(listCellItemUI, [cell](const engine::Ref<SellItemUI>& c) { return c.get() == cell; });
        coinsSell -= cell->sellCoins;
    }
    if (coinsSell < 0) coinsSell = 0;
    ShowTotal();
}

void SellItemController::SellItemAction() {
    if (coinsSell == 0 || listCellItemUI.empty()) return;
    std::vector<SellOperations::Stack> stacks;
    for (auto& c : listCellItemUI) {
        SellItemUI* cell = c.get();
        if (!cell) continue;
        // Cleared directly and not through SelectItem, which would call UpgradeMoneySell and erase
        // from the list this loop is walking.
        cell->isSelect = false;
        if (auto* mark = cell->imgSelect.get()) mark->SetActive(false);
        SellOperations::Stack s;
        // A recipe cell can hold an item as well, so the recipe is tested first; SellStacks uses
        // the same precedence.
        if (cell->curCarftModel)
            s.recipe = cell->curCarftModel;
        else
            s.item = cell->curItem;
        s.unitCoins = cell->unitCoins;
        stacks.push_back(std::move(s));
    }
    const SellOperations::Sold sold = SellOperations::SellStacks(stacks);
    if (auto* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    if (sold.result == Purchase::Done) {
        shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::Sell);
        HomeEffects::LevelUp(lblTotalCoins ? lblTotalCoins->gameObject() : nullptr);
    }
    // The selection is dropped whatever the sale returned, and before the reloads, so the total
    // starts again from 0 with the refreshed cells.
    listCellItemUI.clear();
    coinsSell = 0;
    if (auto* t = lblTotalCoins.get()) t->text = "0";
    for (auto* grid : {_listItemUI.get(), _listItemMaterial.get()})
        if (grid) grid->ReloadListItem();
    if (auto* recipes = _listItemRecipe.get()) recipes->ReloadItem();
    shell::ApplicationHelper::PostAnalyticsEvent("item_sell");
}

void SellItemController::BackAction() { battle::GoToScene(kHomeScene); }

}  // namespace quorvel::home
