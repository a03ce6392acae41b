// The dropped coin: its rise, a flight time from the distance in whole units,
// and the credit that lands only on arrival.
#include "enemies/EnemyFixture.h"
#include "enemies/base/EnemyCoin.h"

namespace quorvel::enemies::testing {
namespace {

class EnemyCoinTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // The coin's money is counted here, so the manager has to exist before a coin arrives.
        waves = engine::GameObject::Create("Waves")->AddComponent<battle::EnemyWaveManager>();
    }
    EnemyCoin* Coin(engine::Vector3 at) {
        auto* obj = engine::GameObject::Create("Coin");
        obj->transform().localPosition = at;
        return obj->AddComponent<EnemyCoin>();
    }
    battle::EnemyWaveManager* waves = nullptr;
};

struct FlightCase {
    float distance, flight;
};

TEST_F(EnemyCoinTest, CreditsOnArrivalAfterTheRiseAndTheFlight) {
    // The distance is cut to whole units, each worth 0.033 s: 9.9 counts as 9 and gives 0.297,
    // 30.2 gives 0.99, and 0.5 counts as 0, so there is no flight.
    const FlightCase cases[] = {{9.9f, 0.297f}, {0.5f, 0}, {30.2f, 0.99f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(EnemyCoin::FlightTime({0, 0, 0}, {0, c.distance, 0}), c.flight, 1e-5);
        // The counter outlives each case and must start from zero.
        waves->collectedMoney = 0;
        EnemyCoin* coin = Coin({0, 0, 0});
        coin->SetData(7, {c.distance, 0, 0});
        Seconds(0.45f);
        EXPECT_NEAR(coin->transform().position().y, 2, 0.05f) << "the rise is nearly over";
        // The rise takes half a second, so this stops 0.04 s before arrival. The next step carries
        // the coin past it.
        Seconds(0.05f + c.flight - 0.04f);
        EXPECT_EQ(waves->collectedMoney, 0) << "nothing before arrival";
        Seconds(0.1f);
        EXPECT_EQ(waves->collectedMoney, 7);
        EXPECT_TRUE(coin->arrived());
        Seconds(0.4f);
    }
}

}  // namespace
}  // namespace quorvel::enemies::testing
