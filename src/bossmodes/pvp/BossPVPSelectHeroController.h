#pragma once
// The draft's turn state. Sides are 1 (the room owner, or the player against
// the computer) and -1. Picks come in the order 1, -1, -1, 1, 1, -1, -1, 1:
// side 1 picks first and last and the middle picks come in pairs.
#include "engine/Component.h"

namespace quorvel::bossmodes {

class BossPVPManager;

class BossPVPSelectHeroController : public engine::Component {
public:
    static constexpr int MAX_TURN = 4;

    int myTurn = 0;
    int currentTurn = 1;
    int lastStartTurn = 1;
    // Picks counted here by ChangeTurn: every pick against the computer, only
    // this device's own picks online.
    int turnCount = 0;
    // Whether this device plays the computer (the pick count of the banner differs).
    bool computerMatch = false;
    BossPVPManager* manager = nullptr;

    // After a pick that does not end the draft, on the device that made it.
    void ChangeTurn();
    bool IsMyTurn() const { return myTurn == currentTurn; }
    // How many picks the banner announces for the current turn.
    int GetHeroCount() const;
    void SetupMyTurn(bool owner) { myTurn = owner ? 1 : -1; }
    void UpdateTurn(int current, int lastStart) {
        currentTurn = current;
        lastStartTurn = lastStart;
    }
    void ResetMatch();

    // The state after a pick of `current` from (current, lastStart).
    static void NextTurn(int& current, int& lastStart);
};

}  // namespace quorvel::bossmodes
