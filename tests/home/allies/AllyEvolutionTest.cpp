/*
 * Checks the odds, the price and the outcome of raising an ally's evolution by using up other
 * allies of its kind. The rate test calls the arithmetic on bare models, while the fixture tests
 * put allies into the roster and run Evolve with a fixed draw, so that winning and losing are both
 * repeatable. An owned ally exists as a model and as a roster row under its index, and a change of
 * evolution has to reach both.
 */
#include "home/allies/AllyEvolution.h"

#include <gtest/gtest.h>

#include "home/HomeFixture.h"

namespace {

using namespace quorvel::home;
using quorvel::data::CharacterModel;

// In these cases only the gap between target and material counts: none gives 100 percent, then 50,
// 20, 10 and 4, and from a gap of 5 nothing. {5, 1} is a gap of 4 and gives 4.
TEST(AllyEvolutionRateTest, MaterialsAddByTheirGapBelowTheTarget) {
    struct Case {
        int target, material;
        float percent;
    };
    const Case cases[] = {{3, 3, 100}, {3, 4, 100}, {3, 2, 50}, {3, 1, 20},
                          {5, 2, 10},  {5, 1, 4},   {6, 1, 0},  {9, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(AllyEvolution::MaterialPercent(c.target, c.material), c.percent) << c.target << " " << c.material;

    // The target is one above the ally's own evolution, here 2 + 1 = 3, so m2 gives 50 and m1
    // gives 20. The ad bonus adds 10, and 50 + 50 + 10 = 110 is cut to 100.
    CharacterModel ally, m2, m1;
    ally.evolutionLevel = 2;
    m2.evolutionLevel = 2;
    m1.evolutionLevel = 1;
    EXPECT_EQ(AllyEvolution::Rate(ally, &m2, nullptr, 0), 50);
    EXPECT_EQ(AllyEvolution::Rate(ally, &m2, &m1, 0), 70);
    EXPECT_EQ(AllyEvolution::Rate(ally, &m2, &m1, AllyEvolution::kAdBonus), 80);
    EXPECT_EQ(AllyEvolution::Rate(ally, &m2, &m2, AllyEvolution::kAdBonus), 100);  // never above 100
    EXPECT_EQ(AllyEvolution::Rate(ally, nullptr, nullptr, 0), 0);
}

class AllyEvolutionTest : public hometest::HomeFixture {
protected:
    // The level goes into the model and into its row, found by index, so that the two agree before
    // a test starts.
    std::shared_ptr<CharacterModel> Own(int charID, int evolution) {
        auto ally = OwnAlly(charID);
        ally->evolutionLevel = evolution;
        Roster().listAllyHeroesDB[ally->index]->evolutionLevel = evolution;
        return ally;
    }
    void SetUp() override {
        HomeFixture::SetUp();
        Profile().money = 50000;
        Profile().diamond = 500;
    }
};

TEST_F(AllyEvolutionTest, CandidatesAreFreeInstancesOfTheSameKind) {
    auto ally = Own(1, 1);
    auto same = Own(1, 1);
    auto slotted = Own(1, 2);
    slotted->equip = true;
    // Three are left out: the ally itself, the one with equip set and this one of another kind.
    Own(2, 1);
    const auto candidates = AllyEvolution::Candidates(*ally);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0], same);
}

TEST_F(AllyEvolutionTest, SuccessAndFailureBothSpendThePriceAndTheMaterials) {
    auto ally = Own(1, 1);
    // The price list is indexed from 0 by the evolution the ally has now, so entry 1 prices the
    // step from 1 to 2.
    ally->evolutionList[1].goldEvolution = 1000;
    ally->evolutionList[1].gemEvolution = 10;
    auto mat = Own(1, 2);  // at the target: 100 %
    const size_t owned = Roster().listSupportCharacter.listCharacters.size();
    // A draw of 1.0 still wins at 100 percent, so a draw equal to the rate counts as a success.
    auto won = AllyEvolution::Evolve(*ally, mat, nullptr, 0, [] { return 1.0f; });
    ASSERT_EQ(won.result, Purchase::Done);
    EXPECT_TRUE(won.success);
    EXPECT_EQ(ally->evolutionLevel, 2);
    EXPECT_EQ(Profile().money, 49000);
    EXPECT_EQ(Profile().diamond, 490);
    EXPECT_EQ(Roster().listSupportCharacter.listCharacters.size(), owned - 1);
    EXPECT_FALSE(Roster().listAllyHeroesDB.count(mat->index));
    EXPECT_EQ(Roster().listAllyHeroesDB[ally->index]->evolutionLevel, 2);

    // 50 %: a draw above 0.5 fails and the ally drops one evolution.
    ally->evolutionList[2].goldEvolution = 100;
    auto weak = Own(1, 2);
    auto lost = AllyEvolution::Evolve(*ally, weak, nullptr, 0, [] { return 0.51f; });
    ASSERT_EQ(lost.result, Purchase::Done);
    EXPECT_FALSE(lost.success);
    EXPECT_EQ(ally->evolutionLevel, 1);
    EXPECT_EQ(Profile().money, 48900);
    EXPECT_FALSE(Roster().listAllyHeroesDB.count(weak->index));

    // At evolution 1 a failure stays at 1.
    auto weaker = Own(1, 1);
    ally->evolutionList[1].goldEvolution = 0;
    ally->evolutionList[1].gemEvolution = 0;
    auto stay = AllyEvolution::Evolve(*ally, weaker, nullptr, 0, [] { return 0.9f; });
    EXPECT_FALSE(stay.success);
    EXPECT_EQ(ally->evolutionLevel, 1);
}

TEST_F(AllyEvolutionTest, RefusalsSpendNothing) {
    auto ally = Own(1, 1);
    ally->evolutionList[1].goldEvolution = 1000;
    ally->evolutionList[1].gemEvolution = 10;
    auto far = Own(1, 1);
    far->evolutionLevel = -4;  // five or more below the target: 0 %
    // A draw of 0 is the luckiest there is, so the refusal must come from the rate itself: the gap
    // is 2 + 4 = 6.
    EXPECT_EQ(AllyEvolution::Evolve(*ally, far, nullptr, 0, [] { return 0.0f; }).result, Purchase::NotAllowed);
    auto other = Own(2, 2);
    EXPECT_EQ(AllyEvolution::Evolve(*ally, other, nullptr, 0, [] { return 0.0f; }).result, Purchase::NotAllowed);
    auto mat = Own(1, 2);
    Profile().diamond = 9;
    EXPECT_EQ(AllyEvolution::Evolve(*ally, mat, nullptr, 0, [] { return 0.0f; }).result, Purchase::NoGems);
    Profile().diamond = 10;
    Profile().money = 999;
    EXPECT_EQ(AllyEvolution::Evolve(*ally, mat, nullptr, 0, [] { return 0.0f; }).result, Purchase::NoCoins);
    EXPECT_EQ(ally->evolutionLevel, 1);
    EXPECT_TRUE(Roster().listAllyHeroesDB.count(mat->index));
    // The last evolution cannot rise.
    ally->evolutionLevel = static_cast<int>(ally->evolutionList.size());
    Profile().money = 50000;
    EXPECT_EQ(AllyEvolution::Evolve(*ally, mat, nullptr, 0, [] { return 0.0f; }).result, Purchase::AtCap);
}

}  // namespace
