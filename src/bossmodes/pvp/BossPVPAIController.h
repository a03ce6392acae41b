#pragma once
// The computer opponent of a boss PvP match when nobody is found: it picks a
// random free ally 2 to 4 s after its turn begins, takes the player's main
// hero, and during the fight earns damage in proportion to the player's own,
// scaled by the strength of the two line-ups, ending 0.5 to 1 s after the
// player (or when its 600 s of play run out).
#include <cstdint>

#include "bossmodes/pvp/RealTimer.h"

namespace quorvel::bossmodes {

class BossPVPManager;
class BossPVPOpponentController;

class BossPVPAIController {
public:
    static constexpr float updateRate = 0.1f;

    bool isActive = false;
    float playTime = 100;
    float damgeRate = 1;
    double lastPlayerDamage = 0;
    BossPVPOpponentController* opponentController = nullptr;
    BossPVPManager* manager = nullptr;

    void SetController(BossPVPOpponentController* controller, BossPVPManager* owner) {
        opponentController = controller;
        manager = owner;
    }
    void SetActive(bool active) { isActive = active; }
    // Its turn began: a pick 2, 3 or 4 s of real time later.
    void OnSelectHero();
    // The player chose the main hero: the damage rate of the two line-ups, and
    // the first tick 5 s of real time later.
    void SetupDamageIngame();
    // One tick of 0.1 s.
    void UpdateDamage();
    // The player's fight ended: 0.5 to 1 s of play left.
    void OnPlayerEndFIght();
    void ResetMatch();

    // Sum of the opponent's three figures over the player's (1 when the player's is 0).
    static float DamageRate(int64_t opponentSum, int64_t playerSum);

private:
    void End();
    RealTimer selectectTween;
    RealTimer tickTimer_;
};

}  // namespace quorvel::bossmodes
