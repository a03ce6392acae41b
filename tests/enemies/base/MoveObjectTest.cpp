// The mover: speed with slows and the battle-wide bonus, the timed slow that
// a later one replaces, the zigzag leg draw and the patterns that stand still.
#include "../EnemyFixture.h"

namespace quorvel::enemies::testing {
namespace {

class MoveObjectTest : public EnemyFixture {
protected:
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

TEST_F(MoveObjectTest, ZigzagDrawsASidewaysLegAboutAThirdOfTheTime) {
    MoveObject* m = Mover(10, MoveObject::Move::ZigZagMove);
    int left = 0, right = 0, up = 0;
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
