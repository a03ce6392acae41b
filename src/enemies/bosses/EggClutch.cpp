/*
 * Throws a grid of eggs from one point, then leaves tweens and timers to carry each egg through
 * landing, cracking and hatching after the call has returned. The callbacks of one egg share only
 * their copies of the two functions and a reference to the egg, which each step looks up again in
 * case it has gone.
 */
#include "enemies/bosses/EggClutch.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/motion/Tweens.h"

namespace quorvel::enemies {

bool LayEggClutch(const EggClutch& clutch) {
    if (!engine::Templates::Exists(clutch.eggTemplate)) return false;
    const engine::Vector3 from = clutch.from;
    // Copied out because the callbacks run after this function returns, when the caller's struct
    // may no longer exist.
    auto mayHatch = clutch.mayHatch;
    auto hatch = clutch.hatch;
    for (int r = 0; r < clutch.rows; ++r) {
        for (int i = 0; i < clutch.perRow; ++i) {
            engine::GameObject* egg = engine::Templates::Instantiate(clutch.eggTemplate, from);
            if (!egg) return true;
            egg->SetActive(true);
            engine::Ref<engine::GameObject> eggRef(egg);
            // With the default sizes, i = 4 and r = 1 give x = 2 and y = from.y - 4; x does not
            // depend on the throw point.
            const engine::Vector3 to{static_cast<float>(i - clutch.xOffset), from.y - 3 - static_cast<float>(r),
                                     from.z};
            engine::Tweens::Move(egg, to, 0.4f)->SetDelay(static_cast<float>(i) * 0.2f)->OnComplete([=] {
                if (mayHatch && !mayHatch()) {
                    if (engine::GameObject* e = eggRef.get()) engine::Destroy(e);
                    return;
                }
                // Two timers: the hatching look, then what comes out.
                engine::Tweens::DelayedCall(0.6f, [=] {
                    engine::GameObject* e = eggRef.get();
                    if (!e) return;
                    if (e->childCount() > 0) e->GetChild(0)->SetActive(true);
                    engine::Tweens::DelayedCall(0.85f, [=] {
                        engine::GameObject* hatched = eggRef.get();
                        if (!hatched) return;
                        // Asked again because the answer may have changed in the 0.85 s since the
                        // crack.
                        if (!mayHatch || mayHatch()) {
                            const engine::Vector3 at = hatched->transform().position();
                            if (hatch) hatch(at);
                        }
                        engine::Destroy(hatched);
                    });
                });
            });
        }
    }
    return true;
}

}  // namespace quorvel::enemies
