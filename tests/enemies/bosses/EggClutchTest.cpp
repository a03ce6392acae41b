// A boss's egg clutch: where the eggs land, when they crack and hatch, and
// that eggs which may no longer hatch leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "enemies/bosses/EggClutch.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"

namespace quorvel::enemies {
namespace {

// Lays real clutches in a running engine and judges them by what is left in the scene. A bare
// marker component sits on the root of a small egg template, so eggs are counted by searching for
// that type, and an egg counts as cracked once its first child is active. The tests fill in an
// EggClutch, lay it, step whole frames and compare those counts with what the hatch callback
// recorded.
struct TestEgg : engine::Component {};

class EggClutchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Templates::Register("ClutchTestEgg", [](engine::GameObject& root, bool&) {
            root.AddComponent<TestEgg>();
            engine::GameObject::Create("Crack", &root)->SetActive(false);
        });
    }
    // Sixty frames make a second, and the added half rounds to the nearest frame: 1.3 seconds
    // becomes 78 frames.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    size_t EggsOut() const { return engine.FindObjectsOfType<TestEgg>().size(); }
    size_t Cracked() const {
        size_t n = 0;
        // Child 0 has to be the crack, so the template must create it before any other child.
        for (TestEgg* egg : engine.FindObjectsOfType<TestEgg>())
            n += egg->gameObject()->GetChild(0)->activeSelf() ? 1 : 0;
        return n;
    }

    engine::Engine engine;
};

TEST_F(EggClutchTest, EggsLandInRowsCrackThenHatchWhereTheyLay) {
    std::vector<std::pair<float, float>> hatched;
    EggClutch clutch;
    clutch.eggTemplate = "ClutchTestEgg";
    clutch.from = {0.5f, 6, 0};
    clutch.rows = 2;
    clutch.perRow = 3;
    clutch.xOffset = 1;
    clutch.hatch = [&hatched](engine::Vector3 at) { hatched.emplace_back(at.x, at.y); };
    ASSERT_TRUE(LayEggClutch(clutch));
    EXPECT_EQ(EggsOut(), 6u);
    // The last column lands at 0.8 s and cracks 0.6 s later.
    Seconds(1.3f);
    EXPECT_EQ(Cracked(), 4u) << "the first two columns have cracked";
    EXPECT_TRUE(hatched.empty());
    Seconds(1.5f);
    EXPECT_EQ(EggsOut(), 0u);
    // Pairs sort by x and then y, which makes the comparison independent of the order in which the
    // eggs hatch.
    std::sort(hatched.begin(), hatched.end());
    const std::vector<std::pair<float, float>> expected = {{-1, 2}, {-1, 3}, {0, 2}, {0, 3}, {1, 2}, {1, 3}};
    ASSERT_EQ(hatched.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(hatched[i].first, expected[i].first, 1e-4f) << i;
        EXPECT_NEAR(hatched[i].second, expected[i].second, 1e-4f) << i;
    }
}

TEST_F(EggClutchTest, EggsThatMayNoLongerHatchGoWithoutHatching) {
    struct Case {
        const char* when;
        float stopAt;  // seconds after the throw the eggs may no longer hatch
    } cases[] = {{"before they land", 0.1f}, {"after they cracked", 1.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        bool allowed = true;
        int hatched = 0;
        EggClutch clutch;
        clutch.eggTemplate = "ClutchTestEgg";
        clutch.from = {0, 6, 0};
        // The flag is captured by reference, so clearing it after the throw reaches a clutch that
        // is already laid.
        clutch.mayHatch = [&allowed] { return allowed; };
        clutch.hatch = [&hatched](engine::Vector3) { ++hatched; };
        ASSERT_TRUE(LayEggClutch(clutch));
        Seconds(c.stopAt);
        allowed = false;
        Seconds(3);
        EXPECT_EQ(EggsOut(), 0u) << "no egg is left lying on the field";
        EXPECT_EQ(hatched, 0);
    }
}

TEST_F(EggClutchTest, AnUnknownEggTemplateLaysNothing) {
    EggClutch clutch;
    clutch.eggTemplate = "NoSuchEgg";
    EXPECT_FALSE(LayEggClutch(clutch));
    EXPECT_EQ(EggsOut(), 0u);
}

}  // namespace
}  // namespace quorvel::enemies
