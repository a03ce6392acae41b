#pragma once
// The crafting panel's slots: the recipe slot (copies held "n/1") and the
// ingredient slots (held "n/needed", green when enough), with the gems a
// missing material costs.
#include <memory>

#include "data/CraftModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class MaterialRecipeItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblName, lblNumb;
    engine::Ref<engine::ui::Image> imgMaterial;
    std::unique_ptr<data::CraftItem> curMaterial;
    std::string defaultMaterialImg;
    std::shared_ptr<data::CraftModel> curRecipe;
    int numbGemsFill = 0;

    void SetRecipeData(std::shared_ptr<data::CraftModel> recipe);
    void SetMaterialData(const data::CraftItem* material);
    // A tap on an ingredient: the host's item detail of its definition.
    void ShowItemDetail();
    int GetGemFill() const { return numbGemsFill; }
    // Shows the held count after a fill or a craft.
    void Refresh();
};

}  // namespace quorvel::home
