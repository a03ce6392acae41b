/*
 * Turns recipe models into cells. The list's Start gathers four kinds of recipe from CraftManager
 * into _listAllCraftModel, and Draw sorts and packs whichever list it is given into a pool of
 * reused cells. Reloads and both filters go through Draw, which reads counts and craft flags from
 * the shared models anew. A tapped cell hands its recipe to the open crafting panel or to the
 * popup, whose recipe detail is filled at the end. The new-recipe marks come from one id list in
 * GameDataManager, read when a cell changes recipe and trimmed on a tap.
 */
#include "home/craft/ItemRecipeUI.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "home/CraftManager.h"
#include "home/craft/DetailCraftUI.h"
#include "home/items/DetailGameItemController.h"
#include "home/items/ItemLook.h"
#include "shell/GameNotifiManager.h"
#include "shell/GameSession.h"
#include "shell/Lang.h"

namespace quorvel::home {

namespace {

// Points at the live list, not a copy, so an erase through it changes the game data. Null when the
// session has no data manager.
std::vector<int>* NewRecipes() {
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    return dm ? &dm->listNewRecipeID : nullptr;
}

std::shared_ptr<data::ItemModel> Product(const data::CraftModel& recipe) {
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    return dm ? dm->GetItemWithId(recipe.itemID) : nullptr;
}

}  // namespace

// The icon, frames, badge and new mark are redrawn just for a different recipe object; pointers
// are compared, not ids. Count, name and craft flag are written on each call, as they can change
// inside the same model. A null recipe leaves the cell as it was.
void ItemRecipeUI::SetRecipeData(const std::shared_ptr<data::CraftModel>& recipe) {
    if (!recipe) return;
    if (recipe != curRecipe) {
        curRecipe = recipe;
        if (auto* news = imgNews.get()) {
            auto* list = NewRecipes();
            news->SetActive(list && std::find(list->begin(), list->end(), recipe->craftId) != list->end());
        }
        ItemLook::SetSprite(imgRecipe.get(), ItemLook::RecipeIcon(*recipe));
        ItemLook::SetSprite(imgCenter.get(), ItemLook::RarityBackground(recipe->gameItemType));
        ItemLook::SetSprite(imgBoder.get(), ItemLook::RarityFrame(recipe->gameItemType));
        if (auto* badge = imgRecipeType.get()) {
            auto product = Product(*recipe);
            if (product) {
                const int c = static_cast<int>(product->characterType);
                // Knight takes sprite 1, Magic 2 and the remaining classes 0, so a Magic weapon
                // gets sprWeapon[2]. Artifacts and materials have one badge each, whatever the
                // class.
                const size_t cls = product->characterType == data::CharacterType::Knight  ? 1
                                   : product->characterType == data::CharacterType::Magic ? 2
                                                                                          : 0;
                switch (product->itemType) {
                    case data::ItemType::Weapon:
                        if (c <= 3) ItemLook::SetSprite(badge, sprWeapon[cls]);
                        break;
                    case data::ItemType::Armor:
                        if (c <= 3) ItemLook::SetSprite(badge, sprArmor[cls]);
                        break;
                    case data::ItemType::Artifact: ItemLook::SetSprite(badge, sprArtifact); break;
                    case data::ItemType::Material: ItemLook::SetSprite(badge, sprMaterial); break;
                    default: break;
                }
            }
        }
    }
    // The sale price follows the copies held on every fill.
    if (auto* sell = _sellItemUI.get())
        if (auto product = Product(*curRecipe)) sell->SetItemData(product, curRecipe->numbCraft, curRecipe);
    if (auto* t = lblNumb.get()) t->text = "X" + std::to_string(curRecipe->numbCraft);
    if (auto* t = lblName.get()) t->text = curRecipe->name;
    if (auto* g = canCraftObj.get()) g->SetActive(curRecipe->canCraft);
}

void ItemRecipeUI::CheckRecipeData(bool show) {
    gameObject()->SetActive(curRecipe && curRecipe->numbCraft > 0 && show);
}

// A cell with a sale mark passes the tap to it and does nothing more, so selling neither clears
// the new mark nor opens a detail.
void ItemRecipeUI::SelectRecipe() {
    if (auto* sell = _sellItemUI.get()) {
        sell->SelectItem();
        return;
    }
    if (!curRecipe) return;
    if (auto* news = imgNews.get(); news && news->activeSelf()) {
        news->SetActive(false);
        // The id must leave the list as well, or SetRecipeData would light the mark again once a
        // cell is given this recipe anew.
        if (auto* list = NewRecipes())
            list->erase(std::remove(list->begin(), list->end(), curRecipe->craftId), list->end());
    }
    if (auto* panel = DetailCraftUI::GetInstance(); panel && panel->gameObject()->activeInHierarchy())
        panel->SetRecipeData(curRecipe);
    else
        DetailGameItemController::OpenRecipe(curRecipe);
}

// Reads through each pointer, so the list must hold no nulls. With (canCraft, copies) of (no, 9),
// (yes, 1), (yes, 3) the order becomes (yes, 3), (yes, 1), (no, 9).
void ListItemRecipeUI::Sort(std::vector<std::shared_ptr<data::CraftModel>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a->canCraft != b->canCraft) return a->canCraft;
        return a->numbCraft > b->numbCraft;
    });
}

// Takes the list by value: dropping nulls and sorting must not reorder the lists of CraftManager
// or _listAllCraftModel, which callers pass in.
void ListItemRecipeUI::Draw(std::vector<std::shared_ptr<data::CraftModel>> list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    Sort(list);
    size_t filled = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // Skipped recipes do not advance filled, so the shown cells stay packed from index 0
        // without gaps.
        if (list[i]->numbCraft <= 0 && !isdebug) continue;
        while (filled >= listItemRecipeUI.size()) {
            ItemRecipeUI* cell = cellTemplate ? cellTemplate(listItemUI.get()) : nullptr;
            if (!cell) break;
            cell->gameObject()->transform().localScale = {1, 1, 1};
            listItemRecipeUI.emplace_back(cell);
        }
        // The break above leaves just the inner loop; this one ends the fill when no further cell
        // can be made.
        if (filled >= listItemRecipeUI.size()) break;
        if (ItemRecipeUI* cell = listItemRecipeUI[filled].get()) {
            cell->SetRecipeData(list[i]);
            cell->gameObject()->SetActive(true);
        }
        ++filled;
    }
    // Cells past the last filled one still hold recipes from an earlier, longer draw. With a pool
    // of 5 and 3 filled, cells 3 and 4 are hidden and kept for reuse.
    for (size_t k = filled; k < listItemRecipeUI.size(); ++k)
        if (auto* cell = listItemRecipeUI[k].get()) cell->gameObject()->SetActive(false);
    if (auto* note = emptyNote.get()) note->SetActive(filled == 0);
}

size_t ListItemRecipeUI::ShownCells() const {
    size_t n = 0;
    for (const auto& c : listItemRecipeUI)
        if (c && c->gameObject()->activeSelf()) ++n;
    return n;
}

void ListItemRecipeUI::Start() {
    engine::SceneInstance<ListItemRecipeUI>::Publish(this, *this);
    auto* craft = CraftManager::GetInstance();
    if (!craft) return;
    _listAllCraftModel.clear();
    // Collects pointers to the manager's lists, so the lists are not copied before their entries
    // are appended.
    for (auto* l : {&craft->GetListCraftWeapon(), &craft->GetListCraftArmor(), &craft->GetListCraftArtifact(),
                    &craft->GetListCraftMaterial()})
        _listAllCraftModel.insert(_listAllCraftModel.end(), l->begin(), l->end());
    Draw(_listAllCraftModel);
    isLoadData = true;
}

void ListItemRecipeUI::OnDestroy() { engine::SceneInstance<ListItemRecipeUI>::Withdraw(this); }

// Redraws just when a change was flagged, and clears the flag so that the next enable costs
// nothing. Before Start has filled the list, isLoadData is false and the draw is left to Start.
void ListItemRecipeUI::OnEnable() {
    auto* notices = shell::GameNotifiManager::GetInstance();
    if (!notices->changeItemRecipe) return;
    notices->changeItemRecipe = false;
    if (isLoadData) Draw(_listAllCraftModel);
}

void ListItemRecipeUI::ReloadItem() { Draw(_listAllCraftModel); }

// The tab is stored after the draw, so an unknown value changes neither the list nor curTabType.
void ListItemRecipeUI::SelectRecipeType(int t) {
    if (t == curTabType) return;
    auto* craft = CraftManager::GetInstance();
    switch (t) {
        case 1: Draw(craft->GetListCraftWeapon()); break;
        case 2: Draw(craft->GetListCraftArmor()); break;
        case 3: Draw(craft->GetListCraftArtifact()); break;
        case 4: Draw(craft->GetListCraftMaterial()); break;
        default: return;
    }
    curTabType = t;
}

// Draws a whole class list and does not combine with the kind tab. 3 stands for all recipes; the
// initial -1 matches no case, so a first call with 0 is not taken for a repeat.
void ListItemRecipeUI::SelectRecipeCharacterType(int t) {
    if (t == characterType) return;
    auto* craft = CraftManager::GetInstance();
    switch (t) {
        case 0: Draw(craft->GetListCraftKnight()); break;
        case 1: Draw(craft->GetListCraftArcher()); break;
        case 2: Draw(craft->GetListCraftMage()); break;
        case 3: Draw(_listAllCraftModel); break;
        default: return;
    }
    characterType = t;
}

void ListItemRecipeUI::SellItem() {
    for (auto& c : listItemRecipeUI)
        if (auto* cell = c.get()) cell->SellItem();
}

void RecipeDetailUI::SetRecipeDetail(const std::shared_ptr<data::CraftModel>& recipe) {
    if (!recipe) return;
    ItemLook::SetSprite(imgItems.get(), ItemLook::RecipeIcon(*recipe));
    if (auto* t = lblItemName.get()) t->text = recipe->name;
    if (auto* t = lblItemDes.get()) t->text = recipe->description;
    if (auto* t = lblHeroType.get()) {
        auto product = Product(*recipe);
        t->text = product ? ItemLook::TypeName(product->itemType) : "";
    }
    ItemLook::ShowRarity(imgCenter.get(), imgBoder.get(), recipe->gameItemType);
    if (auto* t = _txtRarity.get()) {
        // The rarity name is upper-cased before the suffix is added; a name of "Rare" would read
        // "RARE ITEM".
        std::string rarity = ItemLook::RarityName(recipe->gameItemType);
        std::transform(rarity.begin(), rarity.end(), rarity.begin(), [](unsigned char c) { return std::toupper(c); });
        t->text = rarity + " ITEM";
        t->color = ItemLook::RarityColor(recipe->gameItemType);
    }
    if (auto* t = lblClose.get()) t->text = shell::Lang::GetInstance()->getString("close");
}

}  // namespace quorvel::home
