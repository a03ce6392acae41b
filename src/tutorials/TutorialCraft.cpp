/*
 * Walks the player through one craft by passing presses on the guide's areas to the real recipe
 * cell and Craft button. OnPlace stores the cell that SelectRecipe selects, and PointAtCraft
 * stores the button that CraftAction presses, so the steps depend on that order. CraftAction then
 * saves, hides the guide and has the hub open the items guide later.
 */
#include "tutorials/TutorialCraft.h"

#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "home/craft/CraftTabController.h"
#include "home/craft/DetailCraftUI.h"
#include "home/craft/ItemRecipeUI.h"
#include "home/popups/GamePopupController.h"
#include "shell/GameSession.h"
#include "tutorials/TutorialHelper.h"

namespace quorvel::tutorials {

using namespace engine;

namespace {

// Only the front cell is tried. It must be visible and hold a recipe, so a usable second cell does
// not count.
home::ItemRecipeUI* FirstRecipe() {
    auto* list = home::ListItemRecipeUI::GetInstance();
    if (!list || list->listItemRecipeUI.empty()) return nullptr;
    home::ItemRecipeUI* cell = list->listItemRecipeUI.front().get();
    return cell && cell->gameObject()->activeInHierarchy() && cell->GetCurRecipe() ? cell : nullptr;
}

}  // namespace

TutorialCraft::TutorialCraft() {
    tutorialStep = 22;
    firstHandPulse = Pulse::Yoyo;
}

void TutorialCraft::Open() {
    GameObject* guide = OpenOver(kTemplate);
    // The recipes are the list the guide points into.
    if (guide)
        if (auto* tab = home::CraftTabController::GetInstance())
            if (auto* recipes = tab->btnRecipe.get()) recipes->Press();
}

void TutorialCraft::OnEnter() {
    TutorialScreenGuide::OnEnter();
    Show(itemRecipe, false);
    Show(btnCraftGuide, false);
}

void TutorialCraft::OnPlace() {
    home::ItemRecipeUI* cell = FirstRecipe();
    // The Ref is overwritten even when there is no recipe, so a cell from an earlier opening is
    // not used again.
    recipeCell_ = cell ? Ref<GameObject>(cell->gameObject()) : Ref<GameObject>();
    PointAt(handObj, recipeCell_.get());
    Cover(itemRecipe, recipeCell_.get());
}

void TutorialCraft::OnTextShown() {
    // The base call is left out on this path, so neither the skip button nor the press area
    // appears before the guide hides.
    if (!FirstRecipe()) {
        // Nothing to craft yet: the guide waits for the next visit.
        Log::Info("Tutorial: no recipe to craft yet");
        Hide();
        return;
    }
    TutorialScreenGuide::OnTextShown();
    Show(itemRecipe, true);
}

void TutorialCraft::SelectRecipe() {
    // Hidden first, so that a second press cannot select the recipe again and start another
    // coroutine.
    Show(itemRecipe, false);
    if (GameObject* cell = recipeCell_.get())
        if (auto* recipe = cell->GetComponent<home::ItemRecipeUI>()) recipe->SelectRecipe();
    StartCoroutine(PointAtCraft());
}

Routine TutorialCraft::PointAtCraft() {
    // The recipe's detail fills in first.
    co_await NextFrame();
    auto* detail = home::DetailCraftUI::GetInstance();
    craftButton_ = detail && detail->btnCraft ? Ref<GameObject>(detail->btnCraft->gameObject()) : Ref<GameObject>();
    GameObject* craft = craftButton_.get();
    if (!craft) co_return;
    // The area works before the hand arrives: a press during the half-second glide already crafts.
    Cover(btnCraftGuide, craft);
    Show(btnCraftGuide, true);
    if (auto glide = Glide(handObj, craft, 0.5f))
        glide->OnComplete([self = Ref<TutorialCraft>(this)] {
            if (auto* g = self.get()) PulseHand(g->handObj, g->firstHandPulse);
        });
}

void TutorialCraft::CraftAction() {
    // The real button is pressed before the save, so that what the press changes can be part of
    // the saved data.
    if (GameObject* craft = craftButton_.get())
        if (auto* button = craft->GetComponent<ui::Button>()) button->Press();
    if (auto* store = shell::GameSession::Current().Find<data::PlayerManager>()) store->SavePlayerData();
    auto& prefs = Preferences::Shared();
    // TutorialEquipHero::UpgradeHero looks for this 1 at progress 2 before it moves the progress
    // to 3.
    prefs.SetInt(TutorialHelper::kReadyKey, 1);
    prefs.Save();
    Hide();
    Log::Info("Tutorial: the first craft");
    if (auto* hub = home::GamePopupController::GetInstance()) {
        Ref<home::GamePopupController> ref(hub);
        // The delay runs on the hub because the guide itself is already hidden. The Ref is tested
        // when the time is up, in case the hub has gone by then.
        hub->Invoke(
            [ref] {
                if (auto* h = ref.get()) h->ShowPopupTutorialEquipItems();
            },
            kItemsGuideDelay);
    }
    TutorialHelper::EquipItem_Enable();
    TutorialHelper::Craft_Finish();
}

namespace {

void BuildCraftGuide(GameObject& root) {
    auto* guide = MakeScreenGuide<TutorialCraft>(root, TutorialCraft::kTemplate, 20, 330);
    guide->itemRecipe =
        BindPress(PressArea(&root, "PressRecipe", 134, 1266, 180, 230), guide, &TutorialCraft::SelectRecipe)
            ->gameObject();
    guide->btnCraftGuide =
        BindPress(PressArea(&root, "PressCraft", 540, 900, 300, 110), guide, &TutorialCraft::CraftAction)->gameObject();
    // The hand starts at the centre of the recipe's press area. These are starting places only,
    // since OnPlace moves both onto the real cell.
    guide->handObj = Hand(&root, 134, 1266);
}

}  // namespace

void RegisterCraftGuideTemplate() { RegisterGuideTemplate(TutorialCraft::kTemplate, BuildCraftGuide); }

}  // namespace quorvel::tutorials
