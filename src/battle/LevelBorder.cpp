/*
 * Works out four thin box colliders from the field's size and margin and hangs them under the
 * parent.
 */
#include "battle/LevelBorder.h"

#include "battle/BattleNames.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace quorvel::battle {

void BuildLevelBorder(engine::GameObject* parent, engine::Vector2 centre, engine::Vector2 size, float margin) {
    constexpr float kThickness = 1;
    // The box centre lies half a thickness past the margin, which puts the inner face exactly on
    // it: size.x 10 and margin 2 give 7.5, a face at 7 and a width of 16, so the corners close.
    const float halfW = size.x / 2 + margin + kThickness / 2;
    const float halfH = size.y / 2 + margin + kThickness / 2;
    const float width = 2 * halfW + kThickness, height = 2 * halfH + kThickness;
    const struct {
        float x, y, w, h;
    } sides[] = {{0, halfH, width, kThickness},
                 {0, -halfH, width, kThickness},
                 {-halfW, 0, kThickness, height},
                 {halfW, 0, kThickness, height}};
    for (const auto& side : sides) {
        engine::GameObject* border = engine::GameObject::Create("Border", parent);
        border->tag = tags::kBorder;
        border->transform().localPosition = {centre.x + side.x, centre.y + side.y, 0};
        border->AddComponent<engine::BoxCollider2D>()->size = {side.w, side.h};
    }
}

}  // namespace quorvel::battle
