/*
 * Works out an object's effective opacity and interactability by walking its parents anew on each
 * call; no result is stored.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine::ui {

float CanvasGroup::AlphaAt(GameObject* object) {
    float a = 1;
    for (GameObject* g = object; g; g = g->parent()) {
        auto* group = g->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, so its ignoreParentGroups does not end the walk
        // either.
        if (!group || !group->enabled()) continue;
        a *= group->alpha;
        if (group->ignoreParentGroups) break;
    }
    return a;
}

bool CanvasGroup::InteractableAt(GameObject* object) {
    for (GameObject* g = object; g; g = g->parent()) {
        auto* group = g->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

}  // namespace engine::ui
