/*
 * Pays end-of-battle drops and shows them in the reward cells. A grant goes out through the
 * BattleServices hooks and is refused when the id has no definition; a claim on a single cell
 * grants first and shows only if that worked. The list forms run in two passes: each drop is
 * granted on its own, then the paid ones are merged by id and laid over the cells. A cell keeps
 * the material or recipe it shows, and its tap opens the detail of that one.
 */
#include "battle/ItemEndGameRewardUI.h"

#include <algorithm>
#include <array>

#include "battle/BattleServices.h"
#include "data/GameDataManager.h"
#include "data/GamePrefabsManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::battle {

using data::GameDataManager;

namespace {

// The rarity frames of the UI skin, Common to Legendary.
const std::array<const char*, 4> kRarityFrames = {"ui/slot_common", "ui/slot_rare", "ui/slot_epic",
                                                  "ui/slot_legendary"};

// A null sprite and a sprite with an empty path both take the fallback, so a failed prefab lookup
// still leaves the image with something to draw.
std::string IconPath(const data::SpriteRef& sprite, const std::string& fallback) {
    if (sprite && !sprite->path.empty()) return sprite->path;
    return fallback;
}

}  // namespace

// Without a findRecipe hook each id counts as undefined, and recipe drops are then neither granted
// nor shown.
std::shared_ptr<data::CraftModel> ItemEndGameRewardUI::FindRecipe(int recipeID) {
    auto& services = BattleServices::Get();
    return services.findRecipe ? services.findRecipe(recipeID) : nullptr;
}

// Name and rarity come from the recipe itself, the icon from the item its itemID points to. Only a
// missing recipe fails the call; a missing item costs no more than the icon.
bool ItemEndGameRewardUI::ShowRecipeDetail(const data::BonusRecipe& recipeBonus) {
    auto recipe = FindRecipe(recipeBonus.recipeID);
    if (!recipe) return false;
    itemCraft = recipe;
    // Clearing the material matters on a reused cell: ShowItemsDetail tests curitem first, so a
    // leftover one would open in place of this recipe.
    curitem = nullptr;
    auto item = GameDataManager::GetInstance()->GetItemWithId(recipe->itemID);
    if (imgItem) {
        data::SpriteRef sprite;
        if (auto* prefabs = data::GamePrefabsManager::GetInstance(); prefabs && item)
            sprite = prefabs->GetItemRecipeSprite(*item);
        // The icon is picked in three steps: the prefab sprite's path, then the item's own
        // spritePath, then the star.
        imgItem->sprite = IconPath(sprite, item && !item->spritePath.empty() ? item->spritePath : "ui/icon_star");
    }
    ShowCount("X" + std::to_string(recipeBonus.numbRecipe));
    if (lblName) lblName->text = recipe->name;
    // The clamp keeps the index inside the four frames: a type of 5 gives 3, the legendary frame,
    // and -1 gives 0.
    const int rarity = std::clamp(static_cast<int>(recipe->gameItemType), 0, 3);
    if (imgCenter) {
        imgCenter->sprite = kRarityFrames[static_cast<size_t>(rarity)];
        imgCenter->color = engine::Color::White();
    }
    if (imgBoder) imgBoder->color = engine::Color::White();
    return true;
}

// The order of the two calls matters: a refused grant stops the && before the cell is touched, so
// a cell never shows a drop that this call did not pay.
bool ItemEndGameRewardUI::ClaimRecipe(const data::BonusRecipe& recipeBonus) {
    return GrantRecipe(recipeBonus) && ShowRecipeDetail(recipeBonus);
}

bool ItemEndGameRewardUI::GrantRecipe(const data::BonusRecipe& recipeBonus) {
    // The definition is checked before the hook runs, so an unknown id never reaches grantRecipe.
    // The count is passed on unchecked.
    if (!FindRecipe(recipeBonus.recipeID)) {
        engine::Log::Error("Reward recipe " + std::to_string(recipeBonus.recipeID) + " has no definition; skipped");
        return false;
    }
    BattleServices::Get().grantRecipe(recipeBonus.recipeID, recipeBonus.numbRecipe);
    return true;
}

bool ItemEndGameRewardUI::ShowItemBonusDetail(const data::BonusMaterial& bonusMaterial) {
    auto item = GameDataManager::GetInstance()->GetItemWithId(bonusMaterial.materialId);
    if (!item) return false;
    curitem = item;
    itemCraft = nullptr;
    if (imgItem) {
        data::SpriteRef sprite;
        if (auto* prefabs = data::GamePrefabsManager::GetInstance()) sprite = prefabs->GetItemSprite(*item);
        imgItem->sprite = IconPath(sprite, item->spritePath.empty() ? "ui/icon_star" : item->spritePath);
    }
    ShowCount("X" + std::to_string(bonusMaterial.numbMaterial));
    if (lblName) lblName->text = item->name;
    return true;
}

bool ItemEndGameRewardUI::ClaimItem(const data::BonusMaterial& bonusMaterial) {
    return GrantMaterial(bonusMaterial) && ShowItemBonusDetail(bonusMaterial);
}

bool ItemEndGameRewardUI::GrantMaterial(const data::BonusMaterial& bonusMaterial) {
    if (!GameDataManager::GetInstance()->GetItemWithId(bonusMaterial.materialId)) {
        engine::Log::Error("Reward material " + std::to_string(bonusMaterial.materialId) +
                           " has no definition; skipped");
        return false;
    }
    BattleServices::Get().grantMaterial(bonusMaterial);
    return true;
}

// Keeps the order of first appearance and works on copies, so the caller's list stays as it was:
// id 7 x2, id 3 x1, id 7 x4 becomes id 7 x6, id 3 x1.
std::vector<data::BonusRecipe> ItemEndGameRewardUI::MergeRecipes(const std::vector<data::BonusRecipe>& list) {
    std::vector<data::BonusRecipe> out;
    for (const auto& r : list) {
        auto it =
            std::find_if(out.begin(), out.end(), [&](const data::BonusRecipe& o) { return o.recipeID == r.recipeID; });
        if (it == out.end())
            out.push_back(r);
        else
            it->numbRecipe += r.numbRecipe;
    }
    return out;
}

std::vector<data::BonusMaterial> ItemEndGameRewardUI::MergeMaterials(const std::vector<data::BonusMaterial>& list) {
    std::vector<data::BonusMaterial> out;
    for (const auto& m : list) {
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const data::BonusMaterial& o) { return o.materialId == m.materialId; });
        if (it == out.end())
            out.push_back(m);
        else
            it->numbMaterial += m.numbMaterial;
    }
    return out;
}

std::vector<data::BonusRecipe> ItemEndGameRewardUI::PayRecipes(const std::vector<data::BonusRecipe>& list,
                                                               const std::vector<ItemEndGameRewardUI*>& cells) {
    // The whole list is granted whatever the number of cells; drops that find no cell are still
    // paid. The result keeps the unmerged entries, and only the display uses the merged list.
    std::vector<data::BonusRecipe> paid;
    for (const auto& r : list)
        if (GrantRecipe(r)) paid.push_back(r);
    const auto shown = MergeRecipes(paid);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        // Cells and merged drops pair up by index, and the size test must come first because it
        // guards shown[i]. With 2 drops and 4 cells, the last two cells skip the lookup and are
        // hidden.
        const bool used = i < shown.size() && cells[i]->ShowRecipeDetail(shown[i]);
        cells[i]->gameObject()->SetActive(used);
    }
    return paid;
}

// Works as PayRecipes does, keyed on materialId: refused materials are left out of both the cells
// and the returned list.
std::vector<data::BonusMaterial> ItemEndGameRewardUI::PayMaterials(const std::vector<data::BonusMaterial>& list,
                                                                   const std::vector<ItemEndGameRewardUI*>& cells) {
    std::vector<data::BonusMaterial> paid;
    for (const auto& m : list)
        if (GrantMaterial(m)) paid.push_back(m);
    const auto shown = MergeMaterials(paid);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        const bool used = i < shown.size() && cells[i]->ShowItemBonusDetail(shown[i]);
        cells[i]->gameObject()->SetActive(used);
    }
    return paid;
}

void ItemEndGameRewardUI::ShowCount(const std::string& text) {
    if (lblNumb) lblNumb->text = text;
}

// A cell that was only given a plain count has neither pointer set, and its tap does nothing.
void ItemEndGameRewardUI::ShowItemsDetail() {
    auto& services = BattleServices::Get();
    if (curitem) {
        // A copy: the detail shows the definition as it is.
        auto shown = std::make_shared<data::ItemModel>(*curitem);
        // The flag goes on the copy alone; set through curitem it would change the very object
        // GetItemWithId handed out.
        shown->isTest = true;
        services.showItemDetail(shown);
    } else if (itemCraft) {
        services.showRecipeDetail(itemCraft);
    }
}

void ItemEndGameRewardUI::ShowBottomInfo(bool show) {
    if (_bottomInfo) _bottomInfo->SetActive(show);
}

}  // namespace quorvel::battle
