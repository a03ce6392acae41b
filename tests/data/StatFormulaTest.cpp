/*
 * Pins the arithmetic of hero, item and skill stats with small numbers that can be checked by
 * hand. Most cases build a CharacterModel with one evolution row, wrap it in a HeroData and query
 * that; the others query an item, a skill, a stat block or a hero list directly. Some queries
 * write a corrected level back into the model, so the order of the steps inside a case matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/CharacterModel.h"
#include "data/HeroData.h"
#include "data/HeroDataModel.h"
#include "data/ItemModel.h"
#include "data/SkillModel.h"

using namespace quorvel::data;

namespace {

// At level 1 growth adds nothing, so a test sees the row's own values until it raises the level.
// Each further level then adds 2 damage.
std::shared_ptr<CharacterModel> Hero(float damage, float atkRate, bool ally = false) {
    auto hero = std::make_shared<CharacterModel>();
    hero->level = 1;
    hero->evolutionLevel = 1;
    hero->isSupport = ally;
    EvolutionLevel row;
    row.damage = damage;
    row.atkRate = atkRate;
    row.regain = 1;
    row._levelUpModel->damage = 2;
    hero->evolutionList.push_back(row);
    return hero;
}

// The HeroData holds the same hero object as the caller, so later changes to the hero show in the
// next query.
HeroData Bound(std::shared_ptr<CharacterModel> hero) {
    HeroData data;
    data.curHero = std::move(hero);
    return data;
}

TEST(HeroStatsTest, AttackRateCapsAreEightForAlliesAndTwelveForAll) {
    // A rate of 9.5 lies between the two caps, so the ally flag alone decides whether it is cut to
    // 8. At 14 both caps apply and an ally still ends at 8.
    struct C {
        float rate;
        bool ally;
        float expected;
    } cases[] = {
        {9.5f, true, 8.0f}, {9.5f, false, 9.5f}, {14.0f, false, 12.0f}, {14.0f, true, 8.0f}, {3.0f, true, 3.0f}};
    for (const auto& c : cases) {
        auto data = Bound(Hero(1, c.rate, c.ally));
        EXPECT_FLOAT_EQ(data.GetHeroAtkRate(), c.expected) << c.rate << (c.ally ? " ally" : " main");
    }
}

TEST(HeroStatsTest, DpsRoundsHalvesToEven) {
    struct C {
        float rate, damage;
        // The products 7.5, 2.5, 2.5 and 3.5 are exact halves and go to the even neighbour: 8, 2,
        // 2 and 4. Rounding halves up would turn 2.5 into 3.
        double dps;
    } cases[] = {{1.5f, 5.0f, 8.0}, {0.5f, 5.0f, 2.0}, {1.0f, 2.5f, 2.0}, {1.0f, 3.5f, 4.0}, {1.0f, 3.4f, 3.0}};
    for (const auto& c : cases) {
        auto data = Bound(Hero(c.damage, c.rate));
        EXPECT_EQ(data.GetHeroDPS(), c.dps) << c.rate << " x " << c.damage;
    }
}

TEST(HeroStatsTest, ItemsAddBaseAndPercentWithUncappedItemLevels) {
    auto hero = Hero(10, 1);
    hero->level = 3;  // +2 x 2 damage from growth
    auto data = Bound(hero);
    EXPECT_FLOAT_EQ(data.GetHeroDamage(), 14.0f);

    auto sword = std::make_shared<ItemModel>();
    sword->level = 5;
    sword->maxLevelUpgrade = 3;  // not applied to worn items
    sword->damage = 1;
    sword->lvUpDamage = 1;      // 1 + 4 = 5
    sword->inreaseDamage = 10;  // +10 %
    sword->regainBulf = 2;
    sword->lvUpRegainBulf = 1;  // 2 + 4 = 6
    data.listItems.push_back(sword);
    // The flat parts are summed first, 14 + 5 = 19, and the 10 % then applies to the whole sum,
    // giving 20.9. Cutting the sword to level 3 would give 17 x 1.1 = 18.7.
    EXPECT_FLOAT_EQ(data.GetHeroDamage(), 19.0f * 1.1f);
    EXPECT_FLOAT_EQ(data.GetHeroRegain(), 1.0f + 6.0f);

    auto ring = std::make_shared<ItemModel>();
    ring->level = 3;
    ring->regainBulf = 2;
    ring->lvUpRegainBulf = 1;
    // Replacing the list takes the sword off, so its 6 regain must vanish. The ring gives 2 + 2 x
    // 1 = 4 on top of the hero's 1.
    data.listItems = {ring};
    EXPECT_FLOAT_EQ(data.GetHeroRegain(), 1.0f + 4.0f);
}

TEST(HeroStatsTest, EvolutionLevelOutsideTheRowsIsClampedAndZeroIsRaised) {
    auto hero = Hero(10, 1);
    // The second row differs from the first in damage alone, so a result of 30 or 10 tells which
    // row was read.
    EvolutionLevel second = hero->evolutionList[0];
    second.damage = 30;
    hero->evolutionList.push_back(second);
    auto data = Bound(hero);

    hero->evolutionLevel = 7;  // a stored level past the hero's rows reads the last row
    EXPECT_FLOAT_EQ(data.GetHeroDamage(), 30.0f);
    hero->evolutionLevel = 0;  // raised to 1 and kept
    EXPECT_FLOAT_EQ(data.GetHeroDamage(), 10.0f);
    // The query itself stores the raised level in the shared hero.
    EXPECT_EQ(hero->evolutionLevel, 1);
    hero->evolutionLevel = -3;
    EXPECT_FLOAT_EQ(data.GetHeroArmor(), 0.0f);

    // Without a hero the damage query yields zero and the skill query null.
    HeroData none;
    EXPECT_EQ(none.GetHeroDamage(), 0.0f);
    EXPECT_EQ(none.GetHeroSkill(0), nullptr);
}

TEST(ItemStatsTest, LevelQueriesCapAtMaxLevelAndCombatPowerTruncates) {
    ItemModel item;
    item.damage = 10;
    item.lvUpDamage = 2;
    item.maxLevelUpgrade = 5;
    // Level 7 is cut to 5, giving 10 + 4 x 2 = 18. There is no lower limit here: level 0 gives 10
    // - 2 = 8.
    EXPECT_FLOAT_EQ(item.GetItemDamage(7), 18.0f);
    EXPECT_FLOAT_EQ(item.GetItemDamage(1), 10.0f);
    EXPECT_FLOAT_EQ(item.GetItemDamage(0), 8.0f);

    ItemModel cp;
    cp.level = 1;
    cp.maxLevelUpgrade = 10;
    cp.damage = 10;
    cp.atkRate = 1;
    EXPECT_EQ(cp.GetItemCP(), 22560);
    // The query also stores its result in the item.
    EXPECT_EQ(cp.itemCP, 22560);

    ItemModel material;
    EXPECT_EQ(material.GetItemCP(), 10);

    ItemModel fraction;  // S = 10 x 1.0025 = 10.025 -> 10
    fraction.maxLevelUpgrade = 1;
    fraction.level = 1;
    fraction.armorBulfPecent = 5;
    EXPECT_EQ(fraction.GetItemCP(), 10);

    ItemModel copy;
    copy.itemCP = 500;
    ItemModel source = cp;
    source.itemCP = 1;
    source.isTest = true;
    copy.CopyFromOther(source);
    // The copy keeps its own itemCP and isTest while damage is taken over.
    EXPECT_EQ(copy.itemCP, 500);
    EXPECT_FALSE(copy.isTest);
    EXPECT_EQ(copy.damage, 10);
}

TEST(SkillStatsTest, LevelZeroReadsAsOneAndCooldownShrinks) {
    SkillModel skill;
    skill.coolDown = 10;
    skill.lvUpCoolDown = 1;
    skill.level = 4;
    // Three levels above the first take off 1 each: 10 - 3 = 7.
    EXPECT_FLOAT_EQ(skill.GetSkillCoolDown(), 7.0f);
    skill.level = 0;
    skill.damagePercentIncrease = 50;
    skill.lvUpDamage = 5;
    // Level 0 is raised to 1 and stored, so no growth is added or subtracted and the base 50
    // remains.
    EXPECT_FLOAT_EQ(skill.GetSkillDamage(), 50.0f);
    EXPECT_EQ(skill.level, 1);
}

TEST(StatBlockTest, SkillBuffOfFiftyPercentRaisesAndRestoresTheAttackRate) {
    auto hero = Hero(10, 2);
    auto data = std::make_shared<HeroData>(Bound(hero));
    HeroDataModel block;
    block.GetHeroData(data);
    EXPECT_FLOAT_EQ(block.atkRate, 2.0f);
    SkillModel buff;
    buff.level = 1;
    buff.atkRate = 50;
    block.AddBulfFromSkill(buff);
    // The buff is a percentage: 2 x 1.5 = 3. Removal must take off half of the base 2, since half
    // of the buffed 3 would leave 1.5.
    EXPECT_FLOAT_EQ(block.atkRate, 3.0f);
    block.RemoveBulfSkillActive(buff);
    EXPECT_FLOAT_EQ(block.atkRate, 2.0f);
}

TEST(CharacterModelTest, CopiesShareSkillsAndNewIndexIsLargestPlusOne) {
    CharacterModel def;
    def.skillList.push_back(std::make_shared<SkillModel>());
    CharacterModel copy;
    copy.CopyDataFromOtherChar(def);
    copy.skillList[0]->level = 4;
    // The copy holds pointers to the same skills, so levelling one through the copy changes the
    // definition as well.
    EXPECT_EQ(def.skillList[0]->level, 4);
    EXPECT_FALSE(copy.CheckLearnSkill(1));

    ListCharacter list;
    EXPECT_EQ(list.GetNewHeroIndex(), 1);
    // Out of order and with gaps, so neither the last index plus one (4), the count plus one (4)
    // nor the first gap (2) passes for the right answer, 6.
    for (int index : {1, 5, 3}) {
        auto h = std::make_shared<CharacterModel>();
        h->index = index;
        list.AddNewCharacterModel(h);
    }
    EXPECT_EQ(list.GetNewHeroIndex(), 6);
}

}  // namespace
