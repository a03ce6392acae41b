#pragma once
// The other side of a boss PvP match as this device sees it: its damage, its
// main hero, its fight time and whether its fight has ended; and, in a match
// against the computer, the computer opponent playing it.
#include <cstdint>

#include "bossmodes/pvp/BossPVPAIController.h"
#include "engine/Signal.h"

namespace quorvel::bossmodes {

class BossPVPManager;

class BossPVPOpponentController {
public:
    int64_t damage = 0;
    bool isEnd = false;
    int mainHeroIndex = -1;
    double fightTime = 0;
    BossPVPAIController aiController;
    BossPVPManager* manager = nullptr;

    engine::Signal<> OnUpdateOpponentResult;
    engine::Signal<int64_t> OnUpdateOpponentDamage;

    // The player's own moves, passed on to the other side.
    void OnPlayerSelectAlly(int index);
    void OnChangeTurn(int currentTurn, int lastStartTurn);
    void OnPlayerSelectMainHero(int index);
    // The other side's news.
    void OnUpdateDamage(int64_t total);
    void UpdateAIDamage(int64_t add) { OnUpdateDamage(damage + add); }
    void SetFightTime(double seconds);
    void OnOpponentEndFight();
    void OnPlayerEndFight();
    void StartAiMode();
    bool IsAIMode() const { return aiController.isActive; }
    void ResetMatch();
};

}  // namespace quorvel::bossmodes
