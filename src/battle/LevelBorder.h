#pragma once
// The level border: four static boxes tagged "Boder" round a battlefield,
// `margin` clear of its edges. A projectile that reaches one ends its flight,
// so missed shots do not fly on (and stay in the physics) for ever.
#include "engine/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::battle {

// Makes the border under `parent` round a field of `size` centred on `centre`.
void BuildLevelBorder(engine::GameObject* parent, engine::Vector2 centre, engine::Vector2 size, float margin);

}  // namespace quorvel::battle
