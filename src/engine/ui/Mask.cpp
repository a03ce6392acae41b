/*
 * Gives the object a rect transform on waking, if it lacks one.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Mask::Awake() { GetOrAddRect(gameObject()); }

}  // namespace engine::ui
