#pragma once
// The craft tab's guide: the recipe list opens, the hand points at the first
// recipe, then glides to Craft; once crafted, the items guide follows.
#include "engine/Object.h"
#include "tutorials/ScreenGuide.h"

namespace quorvel::tutorials {

class TutorialCraft : public TutorialScreenGuide {
public:
    static constexpr const char* kTemplate = "TutorialCraft";
    // After the craft, the items guide opens this much later.
    static constexpr float kItemsGuideDelay = 4.0f;

    // Press areas over the first recipe and over the Craft button.
    engine::GameObject* itemRecipe = nullptr;
    engine::GameObject* btnCraftGuide = nullptr;

    TutorialCraft();
    // Opens the guide over the craft tab.
    static void Open();

    void SelectRecipe();
    void CraftAction();

protected:
    void OnEnter() override;
    void OnPlace() override;
    void OnTextShown() override;

private:
    engine::Routine PointAtCraft();
    engine::Ref<engine::GameObject> recipeCell_, craftButton_;
};

void RegisterCraftGuideTemplate();

}  // namespace quorvel::tutorials
