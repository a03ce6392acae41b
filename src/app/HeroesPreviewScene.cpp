/*
 * Fills a throwaway save and steers the interface to one named screen. Each registered scene holds
 * a HeroesPreview, whose coroutine loads the game on an emptied folder, adds the demo inventory
 * and then opens the screen directly or loads the hub. For the hub it sends along a PreviewActor
 * that outlives the scene change, waits for the hub to settle and opens the popup. The scene's
 * name is what links the steps: it is registered, tested in Run and tested again in Act, so its
 * spelling must agree in all three. A name without a branch in Act just shows the hub's tab.
 */
#include "app/HeroesPreviewScene.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/PreviewSave.h"
#include "battle/BattleNames.h"
#include "battle/CastleManager.h"
#include "data/BonusItems.h"
#include "data/CraftDBModel.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/Component.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/CraftManager.h"
#include "home/SellPrices.h"
#include "home/allies/AlliesDetailControl.h"
#include "home/allies/PopupAlliesDetailControl.h"
#include "home/craft/CraftTabController.h"
#include "home/heroes/HeroHomeTab.h"
#include "home/heroes/HeroUIController.h"
#include "home/heroes/ListHeroesController.h"
#include "home/heroes/SkillUIController.h"
#include "home/hub/FightTabController.h"
#include "home/hub/HomeController.h"
#include "home/items/DetailGameItemController.h"
#include "home/items/ItemDetailUIController.h"
#include "home/items/ItemOperations.h"
#include "home/items/PopupItemsController.h"
#include "home/popups/GamePopupController.h"
#include "home/sell/PopupSellItem.h"
#include "home/templates/HeroScreens.h"
#include "rewards/GameItemManager.h"
#include "shell/Lang.h"

namespace quorvel::app {
namespace {

using namespace engine;
using data::GameDataManager;

// An id without a definition adds nothing and gives null, as does a refused row. The result is the
// model held by the new row, so equipping it later acts on the owned item and not on its
// definition.
std::shared_ptr<data::ItemModel> Own(int itemID, int level, int count = 1) {
    auto* dm = GameDataManager::GetInstance();
    auto def = dm->GetItemWithId(itemID);
    if (!def) return nullptr;
    auto row = dm->playerData->AddNewItems(*def, count, level);
    return row ? row->_itemModel : nullptr;
}

// A save worth looking at: two main heroes, allies of four kinds (three
// archers to evolve with), gear of every kind and rarity, materials, and
// recipe copies.
void DemoInventory() {
    auto* dm = GameDataManager::GetInstance();
    auto& roster = *dm->playerData;
    auto& player = *roster._playerdata;
    player.money = 250000;
    player.diamond = 3000;
    player.zoneID = 2;
    player.stageID = 4;
    auto* granter = rewards::GameItemManager::GetInstance();
    // The heroes have to be unlocked before the loop below, which walks the roster and looks up a
    // row for each of them.
    granter->UnlockMainHero(1);
    granter->UnlockMainHero(2);
    for (auto& hero : roster.listMainCharacter.listCharacters) {
        hero->level = hero->charID == 2 ? 20 : 12;
        // The level is held twice, in the character model and in its row. Both are set so that
        // they agree, and the row is the one that gets saved.
        roster.listMainHeroesDB[hero->charID]->level = hero->level;
        data::PlayerManager::GetInstance()->SaveMainHeroes(roster.listMainHeroesDB[hero->charID]);
    }
    // A kind may repeat, so the loop below finds each ally's row by its index and not by charID.
    for (int id : {1, 1, 1, 4, 6, 9}) granter->NewAlly(id);
    int k = 0;
    for (auto& ally : roster.listSupportCharacter.listCharacters) {
        auto row = roster.listAllyHeroesDB[ally->index];
        // Levels climb by three: 5, 8, 11, 14, 17 and 20 for six allies, and the cap would hold a
        // seventh at 20. The third in the list is also the one at evolution level 2.
        ally->level = row->level = std::min(20, 5 + 3 * k);
        ally->evolutionLevel = row->evolutionLevel = k == 2 ? 2 : 1;
        data::PlayerManager::GetInstance()->SaveAllyHeroes(row);
        ++k;
    }
    // Gear: bows and swords, armor and artifacts at several levels.
    std::vector<std::shared_ptr<data::ItemModel>> gear;
    // Pairs of item id and level. An id that gives no item is left out, so gear holds only what
    // was really added, in this order; its last entry receives the new mark below.
    for (auto [id, level] : std::initializer_list<std::pair<int, int>>{{1, 3},
                                                                       {2, 5},
                                                                       {5, 1},
                                                                       {7, 8},
                                                                       {10, 4},
                                                                       {13, 2},
                                                                       {17, 6},
                                                                       {201, 2},
                                                                       {203, 5},
                                                                       {206, 3},
                                                                       {210, 1},
                                                                       {401, 4},
                                                                       {403, 2},
                                                                       {406, 7},
                                                                       {410, 1}})
        if (auto item = Own(id, level)) gear.push_back(item);
    // Pairs of item id and count. The returned models are not needed, since nothing later equips
    // or marks a material.
    for (auto [id, count] : std::initializer_list<std::pair<int, int>>{{601, 12}, {602, 4}, {605, 7}, {612, 2}})
        Own(id, 1, count);
    // The archer wears the first bow and the first armor.
    std::shared_ptr<data::CharacterModel> archer;
    // Stays null when the roster has no hero 1, and the equip step is then passed over.
    for (auto& hero : roster.listMainCharacter.listCharacters)
        if (hero->charID == 1) archer = hero;
    auto* craft = home::CraftManager::GetInstance();
    // Recipe copies of a few kinds.
    int n = 0;
    // Takes at most the first three recipes of each list, so a shorter list is fine. The counter n
    // runs on across the lists and makes the copies go 1, 2, 3, 1, 2, 3.
    for (auto* list : {&craft->GetListCraftWeapon(), &craft->GetListCraftArmor(), &craft->GetListCraftArtifact()})
        for (size_t i = 0; i < list->size() && i < 3; ++i) {
            auto& recipe = (*list)[i];
            auto row = std::make_shared<data::CraftDBModel>();
            row->craftID = row->id = recipe->craftId;
            // The number goes into the saved row and into the recipe in memory alike; setting one
            // alone would leave the two apart until the next load.
            row->craftNumb = recipe->numbCraft = 1 + (n++ % 3);
            roster.listCraftModel.push_back(row);
            data::PlayerManager::GetInstance()->SaveCraft(row);
        }
    // Has to follow the materials and the recipe copies, so that the check works on the finished
    // inventory.
    craft->CheckCanCraftItem();
    data::PlayerManager::GetInstance()->SavePlayerData();
    if (archer && !gear.empty()) {
        // Goes through gear in the order it was added and equips the first weapon that is neither
        // for a knight nor for a mage; the break keeps it to one.
        for (auto& item : gear)
            if (item->itemType == data::ItemType::Weapon && item->characterType != data::CharacterType::Knight &&
                item->characterType != data::CharacterType::Magic) {
                home::ItemOperations::Equip(*archer, *item);
                break;
            }
    }
    // One item carries the new mark; no offer pops up over the screen.
    dm->listNewItemID.clear();
    if (!gear.empty()) dm->listNewItemID.push_back(gear.back()->counterID);
    auto& prefs = Preferences::Shared();
    prefs.SetInt("FirstPlay", 1);
    prefs.Save();
}

// Gives the first match in the inventory's own order, or null when there is none, which callers
// test for. A nonzero equip counts as worn.
std::shared_ptr<data::ItemModel> FirstItem(data::ItemType type, bool worn) {
    auto* dm = GameDataManager::GetInstance();
    for (auto& item : dm->playerData->listItemAllModel.listItemModel)
        if (item->itemType == type && (item->equip != 0) == worn) return item;
    return nullptr;
}

// Opens the screen once the hub stands on its tab.
class PreviewActor : public Component {
public:
    // Filled in by HeroesPreview right after the component is added; Act reads it only once the
    // hub is up.
    std::string scene;

protected:
    void Start() override { StartCoroutine(Run()); }

private:
    Routine Run() {
        // The hub does not exist until its scene has loaded, and it may still be changing tabs
        // after that, so both are asked again each frame. There is no time limit: without a hub
        // the actor goes on waiting.
        while (!home::HomeController::GetInstance() || home::HomeController::GetInstance()->switching())
            co_await NextFrame();
        co_await WaitSeconds(1.2f);
        Act();
        co_await WaitSeconds(1.0f);
        // The actor was kept across scene loads, so it has to remove itself; no later load would
        // do it.
        engine::Destroy(gameObject());
    }

    // The tests stand side by side and not in an else chain, because "ItemUpgrade" needs two of
    // them in order. Where a controller is tested and absent, the step is left out and the hub
    // stays as it is.
    void Act() {
        auto* tab = home::HeroHomeTab::GetInstance();
        auto* popups = home::GamePopupController::GetInstance();
        if (scene == "AlliesTab" && tab) tab->ChangeHeroTab(1);
        if ((scene == "ItemPopup" || scene == "ItemUpgrade") && tab)
            if (auto item = FirstItem(data::ItemType::Armor, false)) tab->SelectItem(item);
        // DemoInventory puts a weapon on the archer, so an item that is not worn has a worn one to
        // be compared with.
        if (scene == "ItemCompare" && tab)
            if (auto item = FirstItem(data::ItemType::Weapon, false)) tab->SelectItem(item);
        // The second step of "ItemUpgrade". It relies on the SelectItem above having brought up
        // the item popup in this same call.
        if (scene == "ItemUpgrade")
            if (auto* popup = home::PopupItemsController::GetInstance())
                if (auto* d = popup->itemDetail.get()) d->UpgradeAction();
        if (scene == "EvolutionPopup" && tab)
            if (auto* list = home::ListHeroesController::GetInstance()) {
                // The selection comes first because GetCurrentHero is asked straight afterwards.
                // Hero 2 is the one DemoInventory raised to level 20.
                list->OnSelectHero(2);
                if (auto* panel = tab->GetCurrentHero()) panel->EvolutionHero();
            }
        if (scene == "CraftMaterials")
            if (auto* craftTab = home::CraftTabController::GetInstance())
                for (auto* b : craftTab->gameObject()->GetComponentsInChildren<ui::Button>(false))
                    if (auto* label = b->gameObject()->GetComponentInChildren<ui::Text>(true);
                        label && label->text == shell::Lang::GetInstance()->getString("material") &&
                        b->gameObject()->parent() == craftTab->gameObject())
                        b->Press();
        if (scene == "SkillDetail" && tab)
            if (auto* panel = tab->GetCurrentHero())
                if (auto* skills = panel->listSkillUI.get(); skills && !skills->listSkill.empty())
                    skills->listSkill[0]->SelectSkill();
        if (scene == "AllyEvolution")
            if (auto* hub = home::HomeController::GetInstance())
                home::FightTabController::OpenScreen(home::templates::kAlliesEvolution,
                                                     hub->gameObject()->parent()->FindInChildren("Screens"));
        auto* dm = GameDataManager::GetInstance();
        auto& allies = dm->playerData->listSupportCharacter.listCharacters;
        // back() needs a list that is not empty, hence the test; it opens the ally at the end of
        // the list.
        if (scene == "AllyDetail" && !allies.empty()) home::PopupAlliesDetailControl::Open(allies.back());
        if (scene == "SellPopup")
            for (auto& item : dm->playerData->listItemMaterialModel.listItemModel) {
                const home::UnitPrice unit = home::SellPrices::DetailUnit(*item);
                home::PopupSellItem::Open(item, unit.gems, unit.coins);
                break;
            }
        if (scene == "RewardDetail") {
            // Describes a reward that is not owned, so no item of the inventory is involved.
            data::BonusItems reward;
            reward.bonusItemTypes = data::BonusItems::BonusItemType::ItemWeapon;
            reward.itemID = 7;
            reward.levelBonus = 5;
            home::DetailGameItemController::OpenGameItemDetail(reward);
        }
        // Takes the first armor recipe and looks it up again by its id. The armor list must hold
        // at least one recipe for front().
        if (scene == "RecipeDetail")
            home::DetailGameItemController::OpenRecipe(home::CraftManager::GetInstance()->GetCraftModelByID(
                home::CraftManager::GetInstance()->GetListCraftArmor().front()->craftId));
        if (scene == "CraftReward" && popups)
            if (auto item = FirstItem(data::ItemType::Weapon, false)) popups->ShowPopupCraftReward(item, true);
        (void)popups;
    }
};

// Loads the game as a start would, on a save of its own, then opens the hub.
class HeroesPreview : public Component {
public:
    std::string scene;

protected:
    void Start() override { StartCoroutine(Run()); }

private:
    Routine Run() {
        // A save of its own inside the run's data folder (a throwaway one
        // under the temporary folder when there is none).
        const std::filesystem::path run = DataFolder::Path();
        const auto folder = run.empty() ? PreviewSaveFolder() : run / "heroes-preview";
        std::error_code ec;
        // DemoInventory adds to whatever it finds, so a save left from an earlier run would pile
        // up items and allies. The error code form does not throw when the folder is missing or
        // cannot be removed.
        std::filesystem::remove_all(folder, ec);
        bool loaded = false;
        // loaded is filled in by reference while this coroutine waits. If it comes back false the
        // coroutine ends, and neither the inventory nor a screen is set up.
        co_await LoadGameOnPreviewSave(folder, false, loaded);
        if (!loaded) co_return;
        DemoInventory();
        co_await NextFrame();
        // This screen and the next do without the hub, so they leave before an actor is created
        // that would wait for it.
        if (scene == "UpgradePopup") {
            Templates::Instantiate(battle::templates::kPopupUpgrade, Vector3{});
            co_return;
        }
        if (scene == "SellScreen") {
            SceneManager::LoadScene("ShopScene");
            co_return;
        }
        auto* dm = GameDataManager::GetInstance();
        // Set before the hub's scene loads, since the hub opens on this tab. Three names go to the
        // craft tab and the rest to the heroes tab; "AlliesTab" is among the latter, and the actor
        // switches it over.
        dm->lastTabSelect = scene == "CraftTab" || scene == "CraftMaterials" || scene == "CraftReward"
                                ? data::HomeTab::Craft
                                : data::HomeTab::Heroes;
        GameObject* actor = GameObject::Create("PreviewActor");
        // Loading the hub's scene clears away the objects of this one, so the actor must be
        // exempted before LoadScene is called.
        DontDestroyOnLoad(actor);
        actor->AddComponent<PreviewActor>()->scene = scene;
        SceneManager::LoadScene(home::HomeController::kSceneName);
    }
};

}  // namespace

void RegisterHeroesPreviewScenes() {
    for (const char* name : {"HeroesTab", "AlliesTab", "CraftTab", "CraftMaterials", "ItemPopup", "ItemCompare",
                             "ItemUpgrade", "EvolutionPopup", "SkillDetail", "AllyEvolution", "AllyDetail", "SellPopup",
                             "RewardDetail", "RecipeDetail", "CraftReward", "SellScreen", "UpgradePopup"}) {
        // Copied into a string that the lambda holds by value, so the scene can be opened at any
        // later time. Registering builds nothing yet.
        const std::string scene = name;
        SceneManager::Register(scene, [scene](Scene&) {
            GameObject* canvas = GameObject::Create("Preview");
            canvas->AddComponent<HeroesPreview>()->scene = scene;
        });
    }
}

}  // namespace quorvel::app
