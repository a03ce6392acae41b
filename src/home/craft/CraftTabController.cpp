#include "home/craft/CraftTabController.h"

#include "engine/GameObject.h"
#include "home/items/ItemDetailUIController.h"
#include "shell/Lang.h"

namespace quorvel::home {

void CraftTabController::OnDestroy() { engine::SceneInstance<CraftTabController>::Withdraw(this); }

void CraftTabController::OnEnable() {
    Lang* lang = Lang::GetInstance();
    for (auto& t : lblRecipe)
        if (auto* text = t.get()) text->text = lang->getString("recipe");
    for (auto& t : lblMaterial)
        if (auto* text = t.get()) text->text = lang->getString("material");
    if (btnRecipe)
        Invoke(
            "SetTabCraft", [this] { SetTabCraft(); }, 0.1f);
    // The craft tutorial counts as finished in this game: its overlay never shows.
}

void CraftTabController::OnDisable() { CancelInvoke("SetTabCraft"); }

void CraftTabController::SetTabCraft() {
    if (auto* b = btnRecipe.get()) b->onClick.Emit();
}

void CraftTabController::SelectItem(const std::shared_ptr<data::ItemModel>& item) {
    if (auto* d = itemDetailUIController.get(); d && item) d->SetItemDetail(item, nullptr);
}

}  // namespace quorvel::home
