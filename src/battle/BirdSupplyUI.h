#pragma once
// The supply bird: a bird with a crate flying across the battlefield. Tapping
// it (or the event mode's automatic catch) bursts it and pays coins and gems,
// in event mode event points too. It pays once.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class TextRenderer;
}  // namespace engine

namespace quorvel::battle {

class BirdSupplyUI : public engine::Component {
public:
    bool isEvent = false;
    bool isBigEvent = false;
    int eventID = 0;
    engine::GameObject* birdObj = nullptr;
    engine::GameObject* exploreEffect = nullptr;
    engine::TextRenderer* _txtCoins = nullptr;
    engine::TextRenderer* _txtCash = nullptr;
    engine::TextRenderer* _txtEvent = nullptr;
    // The flight: from start to end in `flightSeconds` of game time, bobbing.
    engine::Vector3 flightStart{-7, 4, 0};
    engine::Vector3 flightEnd{7, 6, 0};
    float flightSeconds = 9;
    // Half the size of the tap area, world units.
    engine::Vector2 tapHalfSize{0.8f, 0.6f};
    bool isClaim = false;

    void CollectPrize();
    void StopMove() { flying_ = false; }
    void FinishFly();
    void SetEventId(int id) { eventID = id; }
    void ClaimEvent(int numbCandy);
    // Coins in [200, 999] and gems in [2, 9]; after five claims a third of the drops carry no gems.
    static void DrawPrize(int claimedBefore, int& coins, int& gems);

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Claim();
    bool flying_ = false;
    float flown_ = 0;
};

}  // namespace quorvel::battle
