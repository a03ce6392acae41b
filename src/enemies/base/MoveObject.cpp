/*
 * Advances a battle object each frame along its current pattern and ties its depth to its height.
 * SetMoveSpeed supplies the speeds, SlowDown and IncreaseSlowDownPercent feed two separate slows,
 * and StepLength folds them all into one distance before Update picks the direction. MoveBy and
 * LoopVertical go through the rigid body when there is one, while the zigzag writes the transform
 * directly. Update lifts a finished slow first, so that same frame already runs at the restored
 * speed.
 */
#include "enemies/base/MoveObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/EnemyBulf.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

namespace quorvel::enemies {

void MoveObject::Start() {
    enemyBulf_ = battle::EnemyBulf::GetInstance();
    if (!_rigidbody2D) _rigidbody2D = GetComponent<engine::Rigidbody2D>();
    // The scale held now is the base for every later spin about x or y; a scale set afterwards is
    // overwritten by such a spin.
    spinScale_ = transform().localScale;
    if (isAutoDestroy) engine::Destroy(gameObject(), timeToDestroy);
}

// Every call ends a running timed slow, while the poison slow stays. A zigzag mover also draws its
// path anew: 35% of the time a slanting one, split evenly between the two sides, otherwise the
// straight one.
void MoveObject::SetMoveSpeed(float speed, float extraHighSpeed) {
    originalSpeed = moveSpeed = speed;
    HighSpeed = speed + extraHighSpeed;
    slowDownPercent = 0;
    slowEnds_ = -1;
    if (move == Move::ZigZagMove) {
        auto& rng = engine::Random::Shared();
        if (rng.Value() <= 0.35f)
            moveZigZagType = rng.Value() <= 0.5f ? MoveZigZagType::ZigZagLeft : MoveZigZagType::ZigZagRight;
        else
            moveZigZagType = MoveZigZagType::ZigZagUp;
    }
    if (auto* cam = engine::Camera::main()) {
        screenHeight = 2 * cam->orthographicSize;
        screenWidth = cam->orthographicWidth();
    }
}

void MoveObject::SetPostion(engine::Vector3 pos) {
    if (_rigidbody2D) _rigidbody2D->MovePosition({pos.x, pos.y});
    // Depth follows height, so an object lower on the field gets a smaller z: y 3 gives z 2, y -1
    // gives z -2.
    pos.z = pos.y - 1;
    transform().SetPosition(pos);
}

void MoveObject::SlowDown(float pecent, float time) {
    slowDownPercent = pecent;
    slowEnds_ = engine::Time::DueIn(time);
}

void MoveObject::IncreaseSlowDownPercent(float percent) {
    poisonSlowPercent_ = std::max(0.0f, poisonSlowPercent_ + percent);
}

void MoveObject::ExpireSlow() {
    // The timed slow ends on game time; it also ends while the mover is off
    // (at the castle or in a knock-back), and is lifted on its next frame.
    if (slowEnds_ >= 0 && engine::Time::Reached(slowEnds_)) {
        slowDownPercent = 0;
        slowEnds_ = -1;
    }
}

// Slow and bonus are both percentages of the base speed and are added, not compounded: speed 10
// with a slow of 30 and a bonus of 20 gives 10 - 3 + 2 = 9, so 0.1 s covers 0.09 units. The floor
// at 0 keeps slows beyond 100% from driving the object backwards.
float MoveObject::StepLength(float dt) const {
    const float a = UseHighSpeed ? HighSpeed : moveSpeed;
    const float bulf = enemyBulf_ ? enemyBulf_->speedBulf : battle::EnemyBulf::GetInstance()->speedBulf;
    return std::max(0.0f, dt * (a - a * TotalSlowPercent() / 100.0f + a * bulf / 100.0f) / 10.0f);
}

void MoveObject::MoveBy(engine::Vector2 localDelta) {
    auto& t = transform();
    // Along the object's own axes (turned by its rotation): with a body, the
    // body moves to that point of the object's own frame.
    const engine::Vector3 to = t.TransformPoint({localDelta.x, localDelta.y, 0});
    if (_rigidbody2D) {
        _rigidbody2D->MovePosition({to.x, to.y});
        return;
    }
    // Subtracting the transformed origin leaves just the turned offset, which is added to the
    // position with z kept.
    const engine::Vector3 world = to - t.TransformPoint({0, 0, 0});
    engine::Vector3 p = t.position();
    t.SetPosition({p.x + world.x, p.y + world.y, p.z});
}

void MoveObject::Spin(float dt) {
    const float step = rotateSpeed * dt * 20;
    if (rotateDirection == RotateDirection::Z) {
        transform().localRotation += step;
        return;
    }
    spin_ = std::fmod(spin_ + step, 360.0f);
    const float c = std::cos(spin_ * std::numbers::pi_v<float> / 180.0f);
    // Starts from the stored scale, because multiplying the current one would compound the cosine
    // frame after frame. At 60 degrees the axis is at half size, at 180 it is mirrored at full
    // size.
    engine::Vector3 s = spinScale_;
    if (rotateDirection == RotateDirection::X)
        s.y *= c;
    else
        s.x *= c;
    transform().localScale = s;
}

void MoveObject::Update() {
    ExpireSlow();
    const float dt = engine::Time::deltaTime();
    if (isMove && !isMovingToPosition) {
        const float step = StepLength(dt);
        auto& t = transform();
        switch (move) {
            case Move::Horizontal: MoveBy({step, 0}); break;
            case Move::LoopHorizontal: MoveBy({isMoveRight ? step : -step, 0}); break;
            case Move::Vertical: MoveBy({0, walkDown ? -step : step}); break;
            case Move::LoopVertical: {
                engine::Vector3 p = t.position();
                if (_rigidbody2D) {
                    // Through the body the leg is 6.5 times as long, turned into the object's frame.
                    const float dy = (isMoveUp ? step : -step) * 6.5f;
                    const engine::Vector3 turned = t.TransformPoint({0, dy, 0}) - t.TransformPoint({0, 0, 0});
                    _rigidbody2D->MovePosition({p.x + turned.x, p.y + turned.y});
                } else {
                    t.SetPosition({p.x, p.y + (isMoveUp ? step : -step), p.z});
                }
                break;
            }
            // Raising the flag shuts out this whole branch from the next frame until something
            // clears it.
            case Move::ToPosition:
            case Move::ToPositionLoop: isMovingToPosition = true; break;
            case Move::ToPositionLoopFromStart:
                isMovingToPosition = true;
                MoveBy({step, 0});
                break;
            case Move::FrogMove: break;
            case Move::ZigZagMove: {
                const float x = t.position().x;
                const float down = -step / 1.4f, side = step / 2.2f;
                // ZigZagLeft adds to x and flips one unit inside the positive screen edge; the
                // other two types become ZigZagLeft one unit inside the negative edge. With a
                // width of 10 the turns come beyond 4 and below -4.
                if (moveZigZagType == MoveZigZagType::ZigZagLeft) {
                    if (x > screenWidth / 2 - 1) moveZigZagType = MoveZigZagType::ZigZagRight;
                } else if (x < 1 - screenWidth / 2) {
                    moveZigZagType = MoveZigZagType::ZigZagLeft;
                }
                engine::Vector3 p = t.position();
                if (moveZigZagType == MoveZigZagType::ZigZagLeft)
                    t.SetPosition({p.x + side, p.y + down, p.z});
                else if (moveZigZagType == MoveZigZagType::ZigZagRight)
                    t.SetPosition({p.x - side, p.y + down, p.z});
                else
                    t.SetPosition({p.x, p.y + (isMoveUp ? step : -step), p.z});
                break;
            }
            // Returns before both the depth update and the spin.
            default: engine::Log::Error("MoveObject: move pattern out of range"); return;
        }
        engine::Vector3 p = t.position();
        t.SetPosition({p.x, p.y, p.y - 1});
    }
    if (isRotation) Spin(dt);
}

}  // namespace quorvel::enemies
