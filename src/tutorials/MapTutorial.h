#pragma once
// The map's pointing hand toward the next level of the first zone. This map
// is the battle tab's button, the zone cards and each zone's map of level
// nodes; each of them carries its own hand: on the battle tab it points at
// the way into battle, on the cards at the first zone's card, on the first
// zone's map at the node of the next level.
//
// Each time such a screen shows, the hand is asked again from the player's
// progress: at step 3, and at step 7 once no home guide waits, the map's flag
// ("ShowMapTutorial") is raised; past step 8 it is lowered and every hand
// hides; otherwise the hand shows half a second later while the flag is up
// and the player is in zone 1 before its fifth level. A shown hand holds the
// tab bar and the zone cards still, so that the next level is played; the
// skip of the guides gives the tab bar back.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace quorvel::tutorials {

class MapTutorial : public engine::Component {
public:
    static constexpr float kShowDelay = 0.5f;
    static constexpr float kPulseScale = 0.7f;
    static constexpr float kPulseSeconds = 0.3f;
    static constexpr float kPulseDelay = 1.0f;

    // The hand of this screen, made at first use.
    engine::GameObject* hand = nullptr;

    // The screen's hand asked again (the map screens call it as they show).
    static void Reload(engine::GameObject* screen);
    void ReloadTutorial();
    // Hides the hands of every map screen.
    static void HideAllTutorial();
    void HideHand();
    bool handShown() const;

    // The control the hand points at on this screen, or null (no hand here).
    engine::GameObject* Target() const;

protected:
    void OnDisable() override;

private:
    engine::Routine ShowHandLater();
    engine::RoutineHandle showing_;
};

}  // namespace quorvel::tutorials
