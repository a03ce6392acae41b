/*
 * Sends the local player's picks and turn changes to the room as events, or, when IsAIMode holds,
 * lets the computer opponent answer them. News of the other side is stored in damage, fightTime
 * and isEnd, and OnUpdateOpponentResult tells listeners to read those fields again. ResetMatch
 * restores the fields without emitting anything.
 */
#include "bossmodes/pvp/BossPVPOpponentController.h"

#include "bossmodes/pvp/BossPVPManager.h"
#include "bossmodes/pvp/BossPVPSelectHeroController.h"

namespace quorvel::bossmodes {

void BossPVPOpponentController::OnPlayerSelectAlly(int index) {
    if (!IsAIMode() && manager)
        manager->CustomRaiseEvent(NetworkEvent::OpponentSelectAlly, engine::RoomValue::Int(index));
}

void BossPVPOpponentController::OnChangeTurn(int currentTurn, int lastStartTurn) {
    if (!IsAIMode()) {
        if (manager)
            manager->CustomRaiseEvent(NetworkEvent::ChangeTurn,
                                      engine::RoomValue::IntArray({currentTurn, lastStartTurn}));
        return;
    }
    // Against the computer, side 1 is the player, so the computer picks only when the turn has
    // gone to -1.
    if (currentTurn != 1) aiController.OnSelectHero();
}

void BossPVPOpponentController::OnPlayerSelectMainHero(int index) {
    mainHeroIndex = index;
    aiController.SetupDamageIngame();
}

void BossPVPOpponentController::OnUpdateDamage(int64_t total) {
    // Totals that come in after the end are dropped, so damage keeps its final value until
    // ResetMatch.
    if (isEnd) return;
    damage = total;
    OnUpdateOpponentResult.Emit();
    OnUpdateOpponentDamage.Emit(total);
}

void BossPVPOpponentController::SetFightTime(double seconds) {
    fightTime = seconds;
    OnUpdateOpponentResult.Emit();
}

void BossPVPOpponentController::OnOpponentEndFight() {
    isEnd = true;
    OnUpdateOpponentResult.Emit();
}

void BossPVPOpponentController::OnPlayerEndFight() {
    if (IsAIMode()) aiController.OnPlayerEndFIght();
}

void BossPVPOpponentController::StartAiMode() {
    aiController.SetController(this, manager);
    aiController.SetActive(true);
    if (manager && manager->selectHeroController) manager->selectHeroController->computerMatch = true;
}

void BossPVPOpponentController::ResetMatch() {
    isEnd = false;
    damage = 0;
    fightTime = 0;
    // -1 means no main hero yet, since 0 is a valid index.
    mainHeroIndex = -1;
    aiController.ResetMatch();
}

}  // namespace quorvel::bossmodes
