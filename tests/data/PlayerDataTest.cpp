/*
 * Runs the game's start-up load against static definitions and a save database, then checks the
 * roster, items and hero stats that come out of it. Most tests start once to create the profile,
 * write rows straight into the database, and start again so that the load has to read them. The
 * profile must be written back with Update before that second start, since changes made through
 * Profile() are otherwise in memory alone. HeroData is then filled from the loaded models to show
 * that the worn items and levels reach the damage figure.
 */
#include <gtest/gtest.h>

#include "data/StaticDataFixture.h"

using namespace quorvel::store;
using namespace quorvel::home;
using namespace quorvel::rewards;

namespace {

using namespace quorvel::data;

class PlayerDataTest : public datatest::StaticDataFixture {};

TEST_F(PlayerDataTest, FirstStartStoresANewProfileWithoutCompensation) {
    auto& data = Start();
    EXPECT_EQ(data.listMainCharacter.listCharacters.size(), 2u);
    EXPECT_TRUE(data.listSupportCharacter.listCharacters[0]->isSupport);
    EXPECT_EQ(data.GetEnemyWithID(1)->trueBlood, 50.0f);
    EXPECT_EQ(Profile().money, 500);
    EXPECT_EQ(Profile().stamina, 100);
    EXPECT_EQ(Profile().fixBug, 1);
    ASSERT_TRUE(Profile().name);
    // Searching backwards from position 0 can match at the very start alone, so this is a
    // starts-with test; the rest of the name is left open.
    EXPECT_EQ(Profile().name->rfind("Guest ", 0), 0u);
    NextFrame();
    auto stored = Db().First<PlayerDataModel>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->money, 500);
    EXPECT_EQ(stored->diamond, 50);
    // The fallback of -1 comes back, which shows that the key was not written at all, rather than
    // written as 0.
    EXPECT_EQ(engine::Preferences::Shared().GetInt("gemFixBugUpgrade", -1), -1);
}

TEST_F(PlayerDataTest, GemCompensationIsGivenOnceForUpgradedHeroes) {
    Start();
    Profile().Tutorial = 1;
    // Puts the profile back to the state before the grant; the first start had already set this to
    // 1.
    Profile().fixBug = 0;
    Profile().diamond = 0;
    Db().Update(Profile());
    MainHeroesDBModel a{};
    a.charID = 1;
    a.level = 25;
    a.evolutionLevel = 1;
    MainHeroesDBModel b{};
    b.charID = 2;
    b.level = 12;
    b.evolutionLevel = 3;
    Db().Insert(a);
    Db().Insert(b);

    Start();
    // The terms add up as 250 + 1410 + 200. The first one equals GetGemUpgrade(25), the level of
    // hero 1.
    EXPECT_EQ(Profile().diamond, 1860);  // 250 + (60 + 1350) + 200
    EXPECT_EQ(Profile().fixBug, 1);
    EXPECT_EQ(engine::Preferences::Shared().GetInt("gemFixBugUpgrade", 0), 1860);

    // The stored fixBug is now 1, so a further start must leave the diamonds at 1860 instead of
    // doubling them.
    Start();
    EXPECT_EQ(Profile().diamond, 1860);
}

TEST_F(PlayerDataTest, StoredLevelsOutsideTheHeroRowsAreClamped) {
    Start();
    Profile().Tutorial = 1;
    Db().Update(Profile());
    MainHeroesDBModel hero{};
    hero.charID = 1;
    hero.level = 4;
    hero.evolutionLevel = 9;  // the definition has three rows
    Db().Insert(hero);
    AllyHeroesDBModel ally{};
    ally.indexHero = 1;
    ally.charID = 2;
    ally.level = 1;
    ally.evolutionLevel = -4;
    Db().Insert(ally);

    auto& data = Start();
    ASSERT_EQ(Roster().listMainCharacter.listCharacters.size(), 1u);
    // An evolution above the range falls to the last row, 3, and the ally's -4 rises to the first,
    // 1. The level is not touched by this.
    EXPECT_EQ(Roster().listMainCharacter.listCharacters[0]->evolutionLevel, 3);
    ASSERT_EQ(Roster().listSupportCharacter.listCharacters.size(), 1u);
    EXPECT_EQ(Roster().listSupportCharacter.listCharacters[0]->evolutionLevel, 1);
    EXPECT_EQ(data.GetMainHero()->level, 4);
    HeroData stats;
    stats.SetHeroModel(data.GetMainHero());
    EXPECT_FLOAT_EQ(stats.GetHeroDamage(), 30.0f + 3.0f);
}

TEST_F(PlayerDataTest, ItemsAreFiledByKindAndClassAndEquipIsRecomputed) {
    Start();
    Profile().Tutorial = 1;
    Db().Update(Profile());
    const int ids[] = {1, 2, 201, 401, 601, 1200};
    int counter = 1;
    for (int id : ids) {
        ItemsDBModel row{};
        // Counters run from 1 to 6 in the order of the ids, so the row with id 1200 has counter 6.
        row.counterID = counter++;
        row.id = id;
        row.level = 1;
        row.numb = 1;
        row.equip = 1;  // stored flag is not trusted
        Db().Insert(row);
    }
    MainHeroesDBModel hero{};
    hero.charID = 1;
    hero.level = 1;
    hero.evolutionLevel = 1;
    // Holds the counterID of an item row, not its item id; in this row both happen to be 1.
    hero.itemWeapon = 1;
    Db().Insert(hero);

    Start();
    auto& r = Roster();
    // The six rows give five models, 2 + 1 + 1 + 1 by kind, because id 1200 gets none.
    EXPECT_EQ(r.listItemWeapontModel.listItemModel.size(), 2u);
    EXPECT_EQ(r.listItemArmorModel.listItemModel.size(), 1u);
    EXPECT_EQ(r.listItemArtifactModel.listItemModel.size(), 1u);
    EXPECT_EQ(r.listItemMaterialModel.listItemModel.size(), 1u);
    EXPECT_EQ(r.listItemAllModel.listItemModel.size(), 4u);
    EXPECT_EQ(r.listItemArcherModel.listItemModel.size(), 2u);  // the bow and the All-class staff
    EXPECT_EQ(r.listItemKnightModel.listItemModel.size(), 2u);
    EXPECT_EQ(r.listItemMageModel.listItemModel.size(), 2u);
    EXPECT_EQ(r.listAllItemsDB.at(6)->_itemModel, nullptr);  // id above 1000
    EXPECT_EQ(r.listAllItemsDB.at(1)->_itemModel->equip, 1);
    // Stored as worn, but no hero refers to counter 2, so the load clears the flag.
    EXPECT_EQ(r.listAllItemsDB.at(2)->_itemModel->equip, 0);
    // The next free counter is one past the highest in use, 6.
    EXPECT_EQ(r.GetItemCounterID(), 7);

    HeroData stats;
    stats.SetHeroModel(r.listMainCharacter.listCharacters[0]);
    ASSERT_EQ(stats.listItems.size(), 1u);
    EXPECT_FLOAT_EQ(stats.GetHeroDamage(), 10.0f + 5.0f);
}

TEST_F(PlayerDataTest, AnAllyWearsTheItemsOfItsRow) {
    Start();
    Profile().Tutorial = 1;
    Db().Update(Profile());
    ItemsDBModel staff{};
    staff.counterID = 4;
    staff.id = 2;
    staff.level = 1;
    staff.numb = 1;
    Db().Insert(staff);
    AllyHeroesDBModel ally{};
    ally.indexHero = 3;
    ally.charID = 1;
    ally.level = 1;
    ally.evolutionLevel = 1;
    // Refers to counter 4, whose item id is 2. The two numbers differ here, so a mix-up of counter
    // and id would show in weaponID below.
    ally.itemWeapon = 4;
    Db().Insert(ally);

    Start();
    auto model = Roster().GetAlliesHeroWithID(3);
    ASSERT_TRUE(model);
    HeroData stats;
    stats.SetHeroModel(model);
    ASSERT_EQ(stats.listItems.size(), 1u);
    EXPECT_EQ(stats.weaponID, 2);
    EXPECT_EQ(stats.listItems[0]->equip, 1);
    EXPECT_EQ(Roster().listAllItemsDB.at(4)->equip, 1);  // worn by an ally: recomputed on load

    // A copy is needed: setting the index on the model itself would change the ally held by the
    // roster.
    auto stranger = std::make_shared<CharacterModel>(*model);
    stranger->index = 99;  // no row: the items stay as they were
    stats.SetAlliesHeroModel(stranger);
    EXPECT_EQ(stats.listItems.size(), 1u);
}

TEST_F(PlayerDataTest, GrantsAddToTheRightRow) {
    Start();
    auto& r = Roster();
    auto bow = GameDataManager::GetInstance()->GetItemWithId(1);
    auto first = r.AddNewItems(*bow, 1, 3);
    auto equipped = r.AddNewItems(*bow, 1, 1);
    // Marked as worn before the third grant, so that grant and the lookups after it meet a worn
    // bow of the same id and have to pass it over.
    equipped->equip = 1;
    auto free = r.AddNewItems(*bow, 1, 1);
    EXPECT_EQ(r.GetItemModelWithID(1), free);
    EXPECT_NE(r.GetItemModelWithID(1), first);
    EXPECT_EQ(r.GetItemCraftWithID(1).front(), free);
    EXPECT_EQ(quorvel::data::PlayerData::GetGemUpgrade(0), 0);
    EXPECT_EQ(quorvel::data::PlayerData::GetGemUpgrade(25), 250);
}

}  // namespace
