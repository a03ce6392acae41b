/*
 * Gives a graphic its rect transform on waking and tests pointer hits against that transform's
 * rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"

namespace engine::ui {

void Graphic::Awake() { GetOrAddRect(gameObject()); }

RectTransform* Graphic::rectTransform() { return GetOrAddRect(gameObject()); }

bool Graphic::Raycast(Vector2 screenPoint) { return rectTransform()->ContainsScreenPoint(screenPoint); }

}  // namespace engine::ui
