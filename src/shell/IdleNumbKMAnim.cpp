/*
 * Flies the object to its target in 0.3 seconds, spawns the optional effect there, then hides the
 * object and destroys it two seconds later.
 */
#include "shell/IdleNumbKMAnim.h"

#include "engine/Templates.h"
#include "engine/motion/Tweens.h"

namespace quorvel::shell {
using namespace engine;

void IdleNumbKMAnim::GoToDesObj() {
    GameObject* target = desObj.get();
    if (!target) return;
    Ref<GameObject> self(gameObject());
    Ref<GameObject> dest(target);
    const std::string fx = anim_fx;
    // The callback checks its refs again because either object may be gone when the move ends.
    Tweens::Move(gameObject(), target->transform().position(), kFlySeconds)->OnComplete([self, dest, fx] {
        GameObject* me = self.get();
        if (!me) return;
        if (GameObject* d = dest.get(); d && !fx.empty()) {
            // Parented beside the flyer, not under it, so hiding the flyer leaves the effect
            // visible.
            if (GameObject* spark = Templates::Instantiate(fx, me->parent())) {
                spark->transform().localScale = Vector3::One();
                spark->transform().SetPosition(d->transform().position());
                Destroy(spark, 3.0f);
            }
        }
        me->SetActive(false);
        Destroy(me, 2.0f);
    });
}

}  // namespace quorvel::shell
