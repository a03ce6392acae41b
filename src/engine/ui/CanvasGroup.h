#pragma once
// Opacity and interaction for a whole subtree: `alpha` multiplies every
// graphic below, `interactable` false makes every selectable below
// non-interactable, `blocksRaycasts` false lets the pointer pass through.
#include "engine/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // When set, groups above this one are not applied.
    bool ignoreParentGroups = false;

    // Product of the alphas from this object up (groups on disabled components skipped).
    static float AlphaAt(GameObject* object);
    // False when any group from this object up is not interactable.
    static bool InteractableAt(GameObject* object);
};

}  // namespace engine::ui
