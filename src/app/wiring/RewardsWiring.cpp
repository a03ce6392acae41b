#include "app/Wiring.h"
#include "app/wiring/StandIns.h"
#include "data/PlayerManager.h"
#include "home/CraftManager.h"
#include "home/allies/AlliesDetailControl.h"
#include "home/craft/ItemRecipeUI.h"
#include "home/hub/HomeController.h"
#include "home/items/DetailGameItemController.h"
#include "home/items/ListItemTabController.h"
#include "home/popups/GamePopupController.h"
#include "rewards/GameItemManager.h"
#include "rewards/RewardsServices.h"
#include "screens/MainController.h"
#include "screens/PopupAddMoneyUI.h"
#include "shell/IPlayerPanel.h"
#include "store/LootBoxManager.h"
#include "store/PopupLootBoxInfo.h"

namespace quorvel::app {

// The host's received-rewards notice for coins and gems (also the battle's).
void ShowAddMoneyNotice(int coins, int gems) {
    auto* host = screens::MainController::GetInstance();
    engine::GameObject* notice = host ? host->ShowPopupAddMoney() : nullptr;
    if (auto* ui = notice ? notice->GetComponent<screens::PopupAddMoneyUI>() : nullptr)
        ui->SetAddMoney(coins, gems, 0, 0, "");
}

void WireRewards() {
    using home::GamePopupController;
    auto& rewards = rewards::RewardsServices::Get();
    rewards.showCraftReward = [](const data::ItemModel& item) {
        if (auto* hub = GamePopupController::GetInstance()) hub->ShowPopupCraftReward(&item, true);
    };
    rewards.showAllyReward = [](const data::CharacterModel& ally) {
        if (auto* hub = GamePopupController::GetInstance()) hub->ShowPopupAlliesReward(&ally, true);
    };
    rewards.showItemDetail = [](const data::ItemModel& item) {
        auto shown = std::make_shared<data::ItemModel>(item);
        shown->isTest = true;
        home::DetailGameItemController::OpenItemDetail(shown);
    };
    // Granted boxes open in the popup host's loot-box popup: rolled and
    // granted as the opening starts, then revealed.
    // Without the host (a test, a tool) the rolls are granted all the same.
    rewards.openLootBox = [](data::TreaSureModel& box, int count) {
        auto* host = engine::SceneInstance<screens::MainController>::Get();
        if (!host || !host->OpenLootBox(box, count)) store::PopupLootBoxInfo::RollAndGrant(box, count, false);
    };
    rewards.showAddMoney = [](int coins, int gems) { ShowAddMoneyNotice(coins, gems); };
    // The allies side and the line-up's ally list rebuild on their next enable.
    rewards.reloadAllies = [] {
        if (auto* allies = home::AlliesDetailControl::GetInstance();
            allies && allies->gameObject()->activeInHierarchy())
            allies->BuildList();
    };
    rewards.reloadItemList = [] {
        if (auto* lists = home::ListItemTabController::GetInstance()) lists->ReloadItemList();
        if (auto* recipes = home::ListItemRecipeUI::GetInstance()) recipes->ReloadItem();
    };
    rewards.currencyChanged = [] {
        if (shell::IPlayerPanel* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    };
    // A new hero or ally may finish a gathering quest: the quest panel looks again.
    rewards.gatherQuestChanged = [] {
        if (auto* store = shell::GameSession::Current().Find<data::PlayerManager>())
            store->countedQuestTypes.push_back(data::QuestType::Gather);
    };
    rewards.craftNotice = [] {
        if (auto* home = home::HomeController::GetInstance()) home->CheckNotifiCraftITem();
    };
    rewards.recipeWithID = [](int recipeID) { return home::CraftManager::GetInstance()->GetCraftModelByID(recipeID); };
    rewards.recountCraftable = [] { home::CraftManager::GetInstance()->CheckCanCraftItem(); };
    rewards.lootBoxWithID = [](int lootBoxID) {
        return store::LootBoxManager::GetInstance()->GetTreaSureModelWithID(lootBoxID);
    };
}

}  // namespace quorvel::app
