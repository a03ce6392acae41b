// The mover: speed with slows and the battle-wide bonus, the timed slow that
// a later one replaces, the zigzag leg draw, the patterns that stand still,
// moves through a rigid body and the spins.
#include <cmath>
#include <numbers>

#include "../EnemyFixture.h"
#include "engine/physics/Rigidbody2D.h"

namespace quorvel::enemies::testing {
namespace {

// Puts a mover on an object, runs the fixture's clock for a set time and compares where the object
// ended, or how far it turned, with values worked out by hand. `Mover` serves the tests that need
// nothing but a speed and a pattern; the body and spin tests build their objects step by step,
// with body, rotation or scale in place before the mover is added. The battle-wide bonus sits in a
// shared singleton, so the speed test writes it afresh for each case.
class MoveObjectTest : public EnemyFixture {
protected:
    // The pattern goes in before the speed because SetMoveSpeed is also what draws the zigzag leg.
    // Speed counts in tenths of a unit per second, so 10 falls one unit a second.
    MoveObject* Mover(float speed, MoveObject::Move pattern = MoveObject::Move::Vertical) {
        auto* obj = engine::GameObject::Create("Mover");
        auto* m = obj->AddComponent<MoveObject>();
        m->move = pattern;
        m->SetMoveSpeed(speed, 0);
        return m;
    }
};

struct SpeedCase {
    float speed, slow, bulf, unitsPerSecond;
};

TEST_F(MoveObjectTest, SpeedTable) {
    // Slow and bonus are summed before they scale the speed: 20 with slow 50 and bonus 100 gives 2
    // x (1 - 0.5 + 1) = 3, where applying them in turn would give 2. A slow above 100 stops the
    // mover instead of sending it back up, and a slow of -50 speeds it up, 2 x 1.5 = 3.
    const SpeedCase cases[] = {
        {10, 0, 0, 1}, {20, 50, 100, 3}, {20, 150, 0, 0}, {20, -50, 0, 3}, {8, 0, 100, 1.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " slow " << c.slow << " bulf " << c.bulf);
        battle::EnemyBulf::GetInstance()->speedBulf = c.bulf;
        MoveObject* m = Mover(c.speed);
        m->slowDownPercent = c.slow;
        const float y0 = m->transform().position().y;
        Seconds(1);
        EXPECT_NEAR(y0 - m->transform().position().y, c.unitsPerSecond, 0.02f);
        EXPECT_NEAR(m->transform().position().z, m->transform().position().y - 1, 1e-4) << "depth follows height";
    }
}

TEST_F(MoveObjectTest, ALaterSlowReplacesTheFirstAndItsResetNeverRuns) {
    MoveObject* m = Mover(10);
    m->SlowDown(30, 2);
    Seconds(1);
    m->SlowDown(25, 0.4f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(m->slowDownPercent, 25);
    Seconds(0.15f);
    // The clock stands at 1.45 s, still inside the 2 s of the first slow, so zero means the 30
    // does not come back when the 25 runs out.
    EXPECT_FLOAT_EQ(m->slowDownPercent, 0);
    m->SlowDown(40, 5);
    m->SetMoveSpeed(10, 0);
    EXPECT_FLOAT_EQ(m->slowDownPercent, 0) << "a new speed clears the slow";
}

TEST_F(MoveObjectTest, ChargeUsesHighSpeed) {
    MoveObject* m = Mover(10);
    m->SetMoveSpeed(10, 20);
    m->UseHighSpeed = true;
    Seconds(1);
    // High speed is added to the base speed, (10 + 20) / 10 = 3 units; used in its place it would
    // give 2.
    EXPECT_NEAR(m->transform().position().y, -3, 0.02f);
}

TEST_F(MoveObjectTest, ToPositionPatternsNeverMove) {
    for (auto p : {MoveObject::Move::ToPosition, MoveObject::Move::ToPositionLoop, MoveObject::Move::FrogMove}) {
        MoveObject* m = Mover(10, p);
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(m->transform().position().y, 0);
        EXPECT_FLOAT_EQ(m->transform().position().x, 0);
    }
}

TEST_F(MoveObjectTest, ARigidBodyCarriesTheMovesAlongTheObjectsOwnAxes) {
    struct Case {
        MoveObject::Move pattern;
        bool up;
        float turn;
        engine::Vector2 perSecond;  // world units
    } cases[] = {
        {MoveObject::Move::Vertical, false, 0, {0, -1}},
        {MoveObject::Move::Vertical, false, 90, {1, 0}},  // turned a quarter: down its own axis is right
        {MoveObject::Move::Horizontal, false, 0, {1, 0}},
        {MoveObject::Move::LoopVertical, true, 0, {0, 6.5f}},  // through a body the leg is 6.5 times as long
        {MoveObject::Move::LoopVertical, false, 90, {6.5f, 0}},
    };
    for (const auto& c : cases) {
        auto* obj = engine::GameObject::Create("Body");
        auto* body = obj->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::BodyType::Kinematic);
        obj->transform().localRotation = c.turn;
        auto* m = obj->AddComponent<MoveObject>();
        m->move = c.pattern;
        m->isMoveUp = c.up;
        m->SetMoveSpeed(10, 0);
        // The mover starts and finds the body in this frame. The start point is read after it, so
        // the measured second holds movement alone.
        engine.RunFrames(1);
        ASSERT_EQ(m->_rigidbody2D, body) << "the object's own body is found at start";
        const auto p0 = obj->transform().position();
        Seconds(1);
        const auto p1 = obj->transform().position();
        EXPECT_NEAR(p1.x - p0.x, c.perSecond.x, 0.05f) << static_cast<int>(c.pattern) << " at " << c.turn;
        EXPECT_NEAR(p1.y - p0.y, c.perSecond.y, 0.05f) << static_cast<int>(c.pattern) << " at " << c.turn;
        EXPECT_NEAR(body->position().y, p1.y, 1e-4) << "the body is where the object is";
        engine::Destroy(obj);
        engine.RunFrames(1);
    }
}

TEST_F(MoveObjectTest, SpinsAboutEachAxis) {
    // 4.5 x 20 = 90 degrees a second. About z the object turns; about x or y
    // the flat picture's height or width turns through cos(angle), its far
    // side mirrored.
    struct Case {
        MoveObject::RotateDirection axis;
        float seconds;
        float scaleX, scaleY;  // after those seconds from the start, from a scale of 2
    } cases[] = {
        {MoveObject::RotateDirection::Z, 1, 2, 2},           {MoveObject::RotateDirection::X, 1, 2, 0},
        {MoveObject::RotateDirection::X, 2, 2, -2},          {MoveObject::RotateDirection::Y, 2.0f / 3, 1, 2},
        {MoveObject::RotateDirection::Y, 3.5f, 1.41421f, 2},
    };
    // About y, 60 degrees after 2/3 s gives 2 x 0.5 = 1, and 315 after 3.5 s gives 2 x 0.7071.
    // About x the height is 0 at 90 degrees and must still reach -2 at 180, so it has to come from
    // the starting scale; scaling the last frame's height would leave it at 0.
    for (const auto& c : cases) {
        auto* obj = engine::GameObject::Create("Spinner");
        obj->transform().localScale = {2, 2, 1};
        auto* m = obj->AddComponent<MoveObject>();
        m->move = MoveObject::Move::ToPosition;
        m->isRotation = true;
        m->rotateDirection = c.axis;
        m->rotateSpeed = 4.5f;
        Seconds(c.seconds);
        const bool z = c.axis == MoveObject::RotateDirection::Z;
        EXPECT_NEAR(z ? obj->transform().localRotation : m->spinDegrees(), std::fmod(c.seconds * 90, 360.0f), 0.01f)
            << static_cast<int>(c.axis) << " after " << c.seconds;
        EXPECT_NEAR(obj->transform().localScale.x, c.scaleX, 1e-3)
            << static_cast<int>(c.axis) << " after " << c.seconds;
        EXPECT_NEAR(obj->transform().localScale.y, c.scaleY, 1e-3)
            << static_cast<int>(c.axis) << " after " << c.seconds;
        engine::Destroy(obj);
        engine.RunFrames(1);
    }
}

TEST_F(MoveObjectTest, ZigzagDrawsASidewaysLegAboutAThirdOfTheTime) {
    MoveObject* m = Mover(10, MoveObject::Move::ZigZagMove);
    int left = 0, right = 0, up = 0;
    // No frame has to run, since SetMoveSpeed itself draws the leg. About 1400 of 4000 draws go
    // sideways, with a standard deviation near 30; the 0.03 margin is 120 draws, four deviations,
    // so chance alone hardly ever fails the test.
    for (int i = 0; i < 4000; ++i) {
        m->SetMoveSpeed(10, 0);
        switch (m->moveZigZagType) {
            case MoveObject::MoveZigZagType::ZigZagLeft: ++left; break;
            case MoveObject::MoveZigZagType::ZigZagRight: ++right; break;
            default: ++up;
        }
    }
    EXPECT_NEAR((left + right) / 4000.0, 0.35, 0.03);
    EXPECT_NEAR(left / double(left + right), 0.5, 0.06);
}

}  // namespace
}  // namespace quorvel::enemies::testing
