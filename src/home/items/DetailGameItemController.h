#pragma once
// The popup host's detail popup as the home screens fill it: one of its
// panels shows a reward entry (an item at its bonus level, an ally, a main
// hero, a recipe, the item a black-market offer stands for), an item, or a
// recipe. The static Open... calls show the host's popup and fill it; the
// battle's reward cells, the store and the craft slots use them.
#include <memory>

#include "data/BonusItems.h"
#include "data/CharacterModel.h"
#include "data/CraftModel.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace quorvel::home {

class ItemDetailUIController;
class IHeroPanel;

// The ally panel of the popup (HeroSupportDetailUI of the ally screens): an
// ally shown without its level purchase.
class IAllyDetailPanel : public engine::Component {
public:
    virtual void ShowReadOnly(std::shared_ptr<data::CharacterModel> ally) = 0;
};

// The recipe panel of the popup (RecipeDetailUI of the craft screens).
class IRecipeDetailPanel : public engine::Component {
public:
    virtual void SetRecipeDetail(const std::shared_ptr<data::CraftModel>& recipe) = 0;
};

class DetailGameItemController : public engine::Component {
public:
    // The host's fixed popup this controller sits on.
    static constexpr const char* kTemplate = "popupItemDetail";

    engine::Ref<ItemDetailUIController> itemDetailObj;
    engine::Ref<IHeroPanel> heroDetailObj;
    engine::Ref<IAllyDetailPanel> alliesDetailObj;
    engine::Ref<engine::GameObject> lootBoxDetail;
    engine::Ref<IRecipeDetailPanel> recipeDetail;

    void ShowGameItemDetail(const data::BonusItems& item);
    void ShowItemDetail(std::shared_ptr<data::ItemModel> item);
    void ShowCraftDetail(const std::shared_ptr<data::CraftModel>& recipe);

    // Shows the host's popup and fills it; false when the host has none.
    static bool OpenGameItemDetail(const data::BonusItems& item);
    static bool OpenItemDetail(std::shared_ptr<data::ItemModel> item);
    static bool OpenRecipe(const std::shared_ptr<data::CraftModel>& recipe);

private:
    void ShowOnly(engine::GameObject* panel);
    static DetailGameItemController* ShowHostPopup();
};

}  // namespace quorvel::home
