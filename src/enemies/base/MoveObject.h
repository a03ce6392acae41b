#pragma once
// Moves an enemy (or any moving object of the battle) each frame at a set
// speed in one of nine patterns, with a timed slow, the poison's own slow,
// a charge speed and the battle-wide speed bonus.
#include <cstdint>
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Rigidbody2D;
}  // namespace engine

namespace quorvel::battle {
class EnemyBulf;
}  // namespace quorvel::battle

namespace quorvel::enemies {

class MoveObject : public engine::Component {
public:
    enum class Move {
        Horizontal = 0,
        LoopHorizontal = 1,
        Vertical = 2,
        LoopVertical = 3,
        ToPosition = 4,
        ToPositionLoop = 5,
        ToPositionLoopFromStart = 6,
        FrogMove = 7,
        ZigZagMove = 8
    };
    enum class RotateDirection { X = 0, Y = 1, Z = 2 };
    enum class MoveZigZagType { ZigZagUp = 0, ZigZagLeft = 1, ZigZagRight = 2 };

    bool isMove = true;
    Move move = Move::Vertical;
    // `Vertical` walks down the field, towards the castle below, when set.
    bool walkDown = true;
    float moveSpeed = 0;
    float HighSpeed = 0;
    bool UseHighSpeed = false;
    bool isMovingToPosition = false;
    bool isMoveRight = false;
    bool isMoveUp = false;
    bool isRotation = false;
    // When set (or found on the object at start), moves go through the body.
    engine::Rigidbody2D* _rigidbody2D = nullptr;
    RotateDirection rotateDirection = RotateDirection::Z;
    float rotateSpeed = 0;
    bool isAutoDestroy = false;
    float timeToDestroy = 0;
    float originalSpeed = 0;
    // The timed slow in percent (SlowDown); replaced by each SlowDown.
    float slowDownPercent = 0;
    MoveZigZagType moveZigZagType = MoveZigZagType::ZigZagUp;
    float screenHeight = 0, screenWidth = 0;

    void SetMoveSpeed(float speed, float extraHighSpeed);
    void SetPostion(engine::Vector3 pos);
    // A slow of `pecent` for `time` seconds of game time, replacing the timed slow.
    void SlowDown(float pecent, float time);
    // The poison's slow: its own term beside the timed slow, never below 0.
    void IncreaseSlowDownPercent(float percent);
    float PoisonSlowPercent() const { return poisonSlowPercent_; }
    void ClearPoisonSlow() { poisonSlowPercent_ = 0; }
    // Both slows together.
    float TotalSlowPercent() const { return slowDownPercent + poisonSlowPercent_; }
    // World units the mover covers in `dt` seconds now.
    float StepLength(float dt) const;
    void SetTimeToReverseMove() {}
    void ScaleController() {}
    // The spin so far, degrees about `rotateDirection`. The battle is drawn
    // flat, so a spin about x or y shows as the object's height or width
    // turning through cos(angle), mirrored on its far side.
    float spinDegrees() const { return spin_; }

protected:
    void Start() override;
    void Update() override;

private:
    void MoveBy(engine::Vector2 localDelta);
    void Spin(float dt);
    void ExpireSlow();

    battle::EnemyBulf* enemyBulf_ = nullptr;
    float poisonSlowPercent_ = 0;
    float spin_ = 0;
    engine::Vector3 spinScale_{1, 1, 1};  // the scale a spin about x or y turns
    int64_t slowEnds_ = -1;               // game-time ticks; -1: no timed slow
};

}  // namespace quorvel::enemies
