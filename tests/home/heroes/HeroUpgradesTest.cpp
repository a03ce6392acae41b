/*
 * Checks what heroes and allies pay for levels, evolutions and skills, and what a purchase
 * changes. The price tests work on plain numbers and table rows. The upgrade tests run the
 * operations on a hero or ally of the roster and follow one purchase through the profile's
 * balance, the model, the roster row, the database and the quest counter. The database is read
 * only after a further frame, because the save comes later than the change in memory.
 */
#include "home/heroes/HeroUpgrades.h"

#include <gtest/gtest.h>

#include "data/PlayerManager.h"
#include "home/HomeFixture.h"
#include "home/heroes/HeroPrices.h"

namespace {

using namespace quorvel::home;
using quorvel::data::CharacterModel;
using quorvel::data::EvolutionLevel;

// The evolution prices default to 0 because most tests only need the level-up rates. A row's
// evolution price is paid to enter that row, not to leave it.
EvolutionLevel Row(int maxLevel, int goldLvUp, int gemLvUp, int goldEvo = 0, int gemEvo = 0) {
    EvolutionLevel r;
    r.maxLevel = maxLevel;
    r.goldLvUp = goldLvUp;
    r.gemLvUp = gemLvUp;
    r.goldEvolution = goldEvo;
    r.gemEvolution = gemEvo;
    return r;
}

// The base price is level x rate, with a surcharge that grows: nothing at level 9, 1000 coins at
// 10 and 2000 at 25. So 25 x 100 = 2500 becomes 4500. Gems follow the same pattern: 25 x 4 = 100
// plus 10 gives 110.
TEST(HeroPricesTest, OneLevelOfAMainHeroAndOfAnAlly) {
    struct Case {
        int level, gold, gem;
        bool ally;
        Price price;
    };
    const Case cases[] = {
        {9, 100, 0, false, {900, 0}},   {10, 100, 0, false, {2000, 0}},   // 1000 + 1000 from level 10 on
        {25, 100, 0, false, {4500, 0}}, {10, 100, 3, false, {2000, 35}},  // 5 + 30 gems beside the coins
        {5, 0, 0, false, {0, 0}},                                         // no coin rate: nothing shown or charged
        {25, 200, 0, true, {7000, 0}},                                    // an ally pays coins ...
        {25, 200, 4, true, {0, 110}},                                     // ... or gems, never both
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeroPrices::OneLevel(c.level, Row(40, c.gold, c.gem), c.ally), c.price)
            << c.level << " " << c.gold << " " << c.gem << " " << c.ally;
}

// Adds up the price of one level after another and stops at the cap or where the balance no longer
// suffices. Coins must stay above the total, while gems may be spent to the last one: from level 9
// the two steps cost 27 + 35 = 62 gems, and 62 held is enough.
TEST(HeroPricesTest, MultiLevelOffersWhatTheCoinsCoverWithoutTheLastCoin) {
    struct Case {
        int level, maxLevel, gold, gem;
        int64_t coins, gems;
        int count;
        Price price;
    };
    const Case cases[] = {
        // Steps 100 + 200 + 300 + 400 = 1000: the fourth would take every coin.
        {1, 20, 100, 0, 1000, 0, 3, {600, 0}},
        {1, 20, 100, 0, 1001, 0, 4, {1000, 0}},
        // Exactly enough for two more levels buys one at most: not offered.
        {1, 20, 100, 0, 300, 0, 1, {100, 0}},
        // One level short of the cap: nothing at once.
        {19, 20, 100, 0, 100000, 0, 0, {0, 0}},
        // Up to the cap and no further.
        {17, 20, 100, 0, 100000, 0, 3, {2700 + 2800 + 2900, 0}},
        // Gems count too: the steps' gems must be held.
        {9, 20, 100, 3, 100000, 61, 1, {900, 27}},
        {9, 20, 100, 3, 100000, 62, 2, {900 + 2000, 27 + 35}},
    };
    for (const Case& c : cases) {
        const auto got = HeroPrices::MaxLevels(c.level, Row(c.maxLevel, c.gold, c.gem), false, c.coins, c.gems);
        EXPECT_EQ(got.count, c.count) << c.level << " " << c.coins << " " << c.gems;
        EXPECT_EQ(got.price, c.price) << c.level << " " << c.coins << " " << c.gems;
        // An offer of a single level is no multi-level purchase, so it takes two or more to be
        // offered.
        EXPECT_EQ(got.Offered(), c.count >= 2);
    }
}

class HeroUpgradesTest : public hometest::HomeFixture {
protected:
    std::shared_ptr<CharacterModel> hero;

    void SetUp() override {
        HomeFixture::SetUp();
        // The hero has to be unlocked through the manager, because the operations refuse a hero
        // that has no roster row.
        quorvel::rewards::GameItemManager::GetInstance()->UnlockMainHero(2);
        for (auto& h : Roster().listMainCharacter.listCharacters)
            if (h->charID == 2) hero = h;
        // Without this stop the lines below would dereference a null hero.
        ASSERT_TRUE(hero);
        // Entry 0 sets the cap and rates for evolution 1. Entry 1 holds what the step to evolution
        // 2 costs.
        hero->evolutionList[0] = Row(20, 100, 0);
        hero->evolutionList[1] = Row(40, 250, 0, 20000, 50);
        Profile().money = 100000;
        Profile().diamond = 1000;
    }

    // Reads how often a kind of upgrade has been counted for the quests. In these tests target 0
    // is a main hero's level, 1 an ally's level and 4 a skill.
    int UpgradeQuest(int target) {
        return quorvel::data::PlayerManager::GetInstance()->GetCurrentUpgradeQuest(0, target);
    }
};

TEST_F(HeroUpgradesTest, OneLevelChargesWritesTheRowAndCounts) {
    hero->level = 10;
    ASSERT_EQ(HeroUpgrades::LevelUp(*hero), Purchase::Done);
    EXPECT_EQ(hero->level, 11);
    // Level 10 costs 10 x 100 + 1000 = 2000; the price is that of the level the hero leaves.
    EXPECT_EQ(Profile().money, 100000 - 2000);
    EXPECT_EQ(Roster().listMainHeroesDB[2]->level, 11);
    // The roster row changes at once, but the database row is only compared after this frame.
    NextFrame();
    EXPECT_EQ(Db().GetById<quorvel::data::MainHeroesDBModel>(2)->level, 11);
    EXPECT_EQ(UpgradeQuest(0), 1);

    // The cap holds inside the operation, not only on the screen.
    hero->level = 20;
    EXPECT_EQ(HeroUpgrades::LevelUp(*hero), Purchase::AtCap);
    EXPECT_EQ(hero->level, 20);

    // Gems are tested before coins.
    hero->level = 10;
    hero->evolutionList[0] = Row(20, 100, 3);
    Profile().money = 0;
    Profile().diamond = 0;
    EXPECT_EQ(HeroUpgrades::LevelUp(*hero), Purchase::NoGems);
    // 10 x 3 + 5 = 35 gems is the exact price, so the gem check passes and the empty purse is what
    // refuses.
    Profile().diamond = 35;
    EXPECT_EQ(HeroUpgrades::LevelUp(*hero), Purchase::NoCoins);
    EXPECT_EQ(hero->level, 10);
}

TEST_F(HeroUpgradesTest, AHeroWithoutARowIsNotUpgraded) {
    // A copy with a full set of prices and a rich player: the missing row for kind 1 is the only
    // ground for refusal.
    auto stranger = std::make_shared<CharacterModel>(*hero);
    stranger->charID = 1;
    EXPECT_EQ(HeroUpgrades::LevelUp(*stranger), Purchase::NotOwned);
    EXPECT_EQ(HeroUpgrades::UseHero(*stranger), Purchase::NotOwned);
    EXPECT_EQ(Profile().money, 100000);
}

TEST_F(HeroUpgradesTest, MultiLevelBelowTwoLevelsChargesNothingAndCountsNothing) {
    hero->level = 1;
    // The last coin may not be spent, so 300 covers one level only. LevelUpMany then refuses
    // altogether instead of buying that one.
    Profile().money = 300;  // two levels cost exactly 300
    EXPECT_EQ(HeroUpgrades::LevelUpMany(*hero, 2), Purchase::NoCoins);
    EXPECT_EQ(hero->level, 1);
    EXPECT_EQ(Profile().money, 300);
    EXPECT_EQ(UpgradeQuest(0), 0);

    Profile().money = 1000;
    int bought = 0;
    // 100 + 200 + 300 = 600 leaves 400 of the 1000 coins.
    ASSERT_EQ(HeroUpgrades::LevelUpMany(*hero, 3, &bought), Purchase::Done);
    EXPECT_EQ(bought, 3);
    EXPECT_EQ(hero->level, 4);
    EXPECT_EQ(Profile().money, 400);
    EXPECT_EQ(UpgradeQuest(0), 1);  // one count for the whole purchase
}

TEST_F(HeroUpgradesTest, MultiLevelChargesTheGemsOfTheLevelsItBuys) {
    hero->evolutionList[0] = Row(20, 100, 3);
    hero->level = 9;
    const auto offer = HeroUpgrades::MaxLevelOffer(*hero);
    ASSERT_GE(offer.count, 2);
    // The expected price is worked out from the starting level 9, since the purchase moves
    // hero->level on. The last check of the test makes sure that the gems compared are not simply
    // zero.
    const Price price = HeroPrices::LevelsPrice(9, hero->evolutionList[0], false, offer.count);
    ASSERT_EQ(HeroUpgrades::LevelUpMany(*hero, offer.count), Purchase::Done);
    EXPECT_EQ(Profile().diamond, 1000 - price.gems);
    EXPECT_GT(price.gems, 0);
}

TEST_F(HeroUpgradesTest, EvolutionOnlyFromTheTopLevelAndWithTheNextRowsPrice) {
    // One below the cap of 20. The player could pay, so the level alone refuses.
    hero->level = 19;
    EXPECT_EQ(HeroUpgrades::Evolve(*hero), Purchase::NotAllowed);
    hero->level = 20;
    // One coin short, then one gem short, then exactly enough: both balances may go down to 0.
    Profile().money = 19999;
    EXPECT_EQ(HeroUpgrades::Evolve(*hero), Purchase::NoCoins);
    Profile().money = 20000;
    Profile().diamond = 49;
    EXPECT_EQ(HeroUpgrades::Evolve(*hero), Purchase::NoGems);
    Profile().diamond = 50;
    ASSERT_EQ(HeroUpgrades::Evolve(*hero), Purchase::Done);
    // Evolving starts the level over at 1, and both values must reach the saved row together.
    EXPECT_EQ(hero->level, 1);
    EXPECT_EQ(hero->evolutionLevel, 2);
    EXPECT_EQ(Profile().money, 0);
    EXPECT_EQ(Profile().diamond, 0);
    NextFrame();
    auto row = Db().GetById<quorvel::data::MainHeroesDBModel>(2);
    EXPECT_EQ(row->evolutionLevel, 2);
    EXPECT_EQ(row->level, 1);
    // The last row: no further evolution.
    hero->evolutionLevel = static_cast<int>(hero->evolutionList.size());
    // Puts the hero at the top level, so that the refusal comes from the end of the list and not
    // from the level check.
    hero->level = hero->evolutionList.back().maxLevel;
    EXPECT_EQ(HeroUpgrades::Evolve(*hero), Purchase::AtCap);
}

TEST_F(HeroUpgradesTest, MainSkillUpgradeRespectsLockAndCapAndWritesItsColumn) {
    // The second skill in the list, whose level is saved in the skill2Level column.
    auto& skill = *hero->skillList[1];
    skill.level = 3;
    skill.maxLevel = 4;
    skill.goldUpgrade = 2000;
    // The skill opens at hero level 5; at 4 it is locked even though the coins would do.
    skill.characterLevel = 5;
    hero->level = 4;
    EXPECT_EQ(HeroUpgrades::UpgradeSkill(*hero, skill), Purchase::Locked);
    hero->level = 5;
    ASSERT_EQ(HeroUpgrades::UpgradeSkill(*hero, skill), Purchase::Done);
    EXPECT_EQ(Profile().money, 100000 - 6000);  // 2000 x level 3
    EXPECT_EQ(skill.level, 4);
    EXPECT_EQ(Roster().listMainHeroesDB[2]->skill2Level, 4);
    EXPECT_EQ(HeroUpgrades::UpgradeSkill(*hero, skill), Purchase::AtCap);
    // The locked and the capped attempts are not counted, only the one that was paid for.
    EXPECT_EQ(UpgradeQuest(4), 1);
}

TEST_F(HeroUpgradesTest, AnAllysSkillTakesTheAllyPathAndItsOwnRow) {
    ASSERT_TRUE(quorvel::rewards::GameItemManager::GetInstance()->NewAlly(1));
    ASSERT_TRUE(quorvel::rewards::GameItemManager::GetInstance()->NewAlly(1));
    auto& allies = Roster().listSupportCharacter.listCharacters;
    auto first = allies[allies.size() - 2], second = allies.back();
    // Two instances of one kind level their skills apart.
    ASSERT_NE(first->skillList[0].get(), second->skillList[0].get());
    auto& skill = *second->skillList[0];
    skill.maxLevel = 2;
    skill.goldUpgrade = 100;
    // The main-hero call on an ally goes the ally's way.
    ASSERT_EQ(HeroUpgrades::UpgradeSkill(*second, skill), Purchase::Done);
    EXPECT_EQ(skill.level, 2);
    EXPECT_EQ(first->skillList[0]->level, 1);
    // An ally's row keeps its skill level as text, unlike the numbered columns of a main hero.
    EXPECT_EQ(*Roster().listAllyHeroesDB[second->index]->skillLevel, "2");
    // The count comes first so that the lookup does not create a main-hero row while testing for
    // one.
    EXPECT_FALSE(Roster().listMainHeroesDB.count(second->charID) &&
                 Roster().listMainHeroesDB[second->charID]->skill1Level == 2);
    EXPECT_EQ(HeroUpgrades::UpgradeAllySkill(*second), Purchase::AtCap);
    // And it comes back at that level after a restart.
    NextFrame();
    Start();
    for (auto& a : Roster().listSupportCharacter.listCharacters)
        if (a->index == second->index) {
            EXPECT_EQ(a->skillList[0]->level, 2);
        }
}

TEST_F(HeroUpgradesTest, AnAllyLevelUpNeedsItsRowAndPaysTheAllyPrice) {
    ASSERT_TRUE(quorvel::rewards::GameItemManager::GetInstance()->NewAlly(1));
    auto ally = Roster().listSupportCharacter.listCharacters.back();
    // With a gem rate above 0 an ally pays gems only: 10 x 4 + 5 = 45, and the coins stay
    // untouched.
    ally->evolutionList[0] = Row(20, 200, 4);
    ally->level = 10;
    const size_t allies = Roster().listSupportCharacter.listCharacters.size();
    ASSERT_EQ(HeroUpgrades::LevelUp(*ally), Purchase::Done);
    EXPECT_EQ(Profile().diamond, 1000 - (5 + 40));
    EXPECT_EQ(Profile().money, 100000);
    EXPECT_EQ(Roster().listAllyHeroesDB[ally->index]->level, 11);
    EXPECT_EQ(UpgradeQuest(1), 1);

    // A copy of the ally that has no row of its own is refused: no ally is granted.
    auto copy = std::make_shared<CharacterModel>(*ally);
    // Ally rows are looked up by index and not by kind, so a copy with a strange index counts as
    // not owned although its kind is.
    copy->index = 99;
    EXPECT_EQ(HeroUpgrades::LevelUp(*copy), Purchase::NotOwned);
    EXPECT_EQ(Roster().listSupportCharacter.listCharacters.size(), allies);
    EXPECT_FALSE(Roster().listAllyHeroesDB.count(99));
}

}  // namespace
