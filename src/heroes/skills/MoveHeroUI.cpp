/*
 * Turns finger polling into drag and drop callbacks, with one reading of the world point per
 * update.
 */
#include "heroes/skills/MoveHeroUI.h"

#include "engine/GameObject.h"
#include "heroes/HeroBattle.h"

namespace quorvel::heroes {

void MoveHeroUI::Update() {
    const engine::Vector3 p = FingerWorldPoint();
    if (FingerHeld()) {
        transform().SetPosition({p.x, p.y, 0});
        if (onMoveHeroDelegate) onMoveHeroDelegate({p.x, p.y});
    } else if (FingerReleased()) {
        // Hidden first, so a listener may show it again.
        gameObject()->SetActive(false);
        if (endMoveHeroDelegate) endMoveHeroDelegate({p.x, p.y});
    }
}

}  // namespace quorvel::heroes
