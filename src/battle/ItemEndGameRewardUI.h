#pragma once
// One reward cell of the end-of-battle popups: a recipe or a material with
// its icon, name and count, or just a count (the coin and gem cells). The
// claim forms grant the drop, then show it.
#include <memory>
#include <vector>

#include "data/CraftModel.h"
#include "data/ItemModel.h"
#include "data/LevelModel.h"
#include "engine/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace quorvel::battle {

class ItemEndGameRewardUI : public engine::Component {
public:
    engine::ui::Text* lblName = nullptr;
    engine::ui::Text* lblNumb = nullptr;
    engine::ui::Image* imgItem = nullptr;
    engine::ui::Image* imgCenter = nullptr;
    engine::ui::Image* imgBoder = nullptr;
    engine::GameObject* _bottomInfo = nullptr;
    std::shared_ptr<data::ItemModel> curitem;
    std::shared_ptr<data::CraftModel> itemCraft;

    // Shows without granting; false (the cell unchanged) when the id has no definition.
    bool ShowRecipeDetail(const data::BonusRecipe& recipeBonus);
    bool ShowItemBonusDetail(const data::BonusMaterial& bonusMaterial);
    // Grants, then shows; false (nothing granted, one log line) for an id without a definition.
    bool ClaimRecipe(const data::BonusRecipe& recipeBonus);
    bool ClaimItem(const data::BonusMaterial& bonusMaterial);
    // Writes a plain count into the count label.
    void ShowCount(const std::string& text);
    // The cell's tap: the popup host's detail of the material or recipe shown.
    void ShowItemsDetail();
    void ShowBottomInfo(bool show);

    static std::shared_ptr<data::CraftModel> FindRecipe(int recipeID);
    // The grants alone; false (nothing granted, one log line) for an id without a definition.
    static bool GrantRecipe(const data::BonusRecipe& recipeBonus);
    static bool GrantMaterial(const data::BonusMaterial& bonusMaterial);
    // Pays every drop of the list, then shows them merged by id in the cells
    // (cells beyond the list hidden). Returns what was paid.
    static std::vector<data::BonusRecipe> PayRecipes(const std::vector<data::BonusRecipe>& list,
                                                     const std::vector<ItemEndGameRewardUI*>& cells);
    static std::vector<data::BonusMaterial> PayMaterials(const std::vector<data::BonusMaterial>& list,
                                                         const std::vector<ItemEndGameRewardUI*>& cells);
    // A drop list as the cells show it: one entry per id with the counts added.
    static std::vector<data::BonusRecipe> MergeRecipes(const std::vector<data::BonusRecipe>& list);
    static std::vector<data::BonusMaterial> MergeMaterials(const std::vector<data::BonusMaterial>& list);
};

}  // namespace quorvel::battle
