/*
 * Works out whose pick comes next in the draft from two values, the side on turn and the side that
 * last started.
 */
#include "bossmodes/pvp/BossPVPSelectHeroController.h"

#include <algorithm>

#include "bossmodes/pvp/BossPVPManager.h"

namespace quorvel::bossmodes {

void BossPVPSelectHeroController::NextTurn(int& current, int& lastStart) {
    const int c = current, s = lastStart;
    current = -c;
    // From (1, 1) the turn passes to (-1, 1); here that becomes (-1, -1), the same side's second
    // pick, and then (1, -1).
    if (c == -s) {
        current = c;
        lastStart = c;
    }
}

void BossPVPSelectHeroController::ChangeTurn() {
    ++turnCount;
    NextTurn(currentTurn, lastStartTurn);
    if (manager) manager->OnTurnChanged(currentTurn, lastStartTurn);
}

int BossPVPSelectHeroController::GetHeroCount() const {
    if (currentTurn == lastStartTurn) return 1;
    const int limit = computerMatch ? BossPVPManager::maxAlly : BossPVPManager::maxAlly / 2;
    return std::min(2, limit - turnCount);
}

void BossPVPSelectHeroController::ResetMatch() {
    myTurn = 0;
    currentTurn = 1;
    lastStartTurn = 1;
    turnCount = 0;
}

}  // namespace quorvel::bossmodes
