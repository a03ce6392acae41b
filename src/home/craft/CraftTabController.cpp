/*
 * Fills the captions each time the tab is enabled and starts two timers: after 0.1 s the recipe
 * button's own click event is fired, and after 0.5 s the craft tutorial is shown if its status is
 * not 0. Disabling cancels both timers. Destroying the tab withdraws its two scene entries.
 */
#include "home/craft/CraftTabController.h"

#include "engine/GameObject.h"
#include "home/HomeServices.h"
#include "home/items/ItemDetailUIController.h"
#include "shell/Lang.h"

namespace quorvel::home {

void CraftTabController::OnDestroy() {
    engine::SceneInstance<CraftTabController>::Withdraw(this);
    engine::SceneInstance<ICraftItemPicker>::Withdraw(this);
}

void CraftTabController::OnEnable() {
    shell::Lang* lang = shell::Lang::GetInstance();
    for (auto& t : lblRecipe)
        if (auto* text = t.get()) text->text = lang->getString("recipe");
    for (auto& t : lblMaterial)
        if (auto* text = t.get()) text->text = lang->getString("material");
    if (btnRecipe)
        Invoke(
            "SetTabCraft", [this] { SetTabCraft(); }, 0.1f);
    if (HomeServices::Get().tutorialStatus(TutorialHook::Craft) != 0)
        Invoke(
            "TutorialCraft", [] { HomeServices::Get().showTutorialGuide(TutorialHook::Craft); }, 0.5f);
}

void CraftTabController::OnDisable() {
    // Timers are cancelled by name, so these strings must match the ones given to Invoke in
    // OnEnable.
    CancelInvoke("SetTabCraft");
    CancelInvoke("TutorialCraft");
}

void CraftTabController::SetTabCraft() {
    if (auto* b = btnRecipe.get()) b->onClick.Emit();
}

void CraftTabController::SelectItem(const std::shared_ptr<data::ItemModel>& item) {
    if (auto* d = itemDetailUIController.get(); d && item) d->SetItemDetail(item, nullptr);
}

}  // namespace quorvel::home
