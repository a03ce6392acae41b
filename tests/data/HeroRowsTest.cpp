/*
 * Checks how equipment and skill levels move between the hero rows and the objects the game works
 * with. EquipItem and UnEquipItem change a slot of the row at once and leave the write to the main
 * work queue, so the stored row is read only after NextFrame. The skill half needs no database: it
 * copies levels between a row's three columns and the SkillModels of a definition.
 */
#include <gtest/gtest.h>

#include "data/CharacterModel.h"
#include "data/ItemModel.h"
#include "data/SaveFixture.h"
#include "data/SkillModel.h"

using namespace quorvel::data;

using quorvel::data::PlayerManager;

namespace {

class HeroRowsTest : public datatest::SaveFixture {
protected:
    PlayerManager* store = nullptr;
    void SetUp() override {
        SaveFixture::SetUp();
        store = PlayerManager::GetInstance();
    }
    // The type picks the slot, and the counter id is the number written into it.
    static std::shared_ptr<ItemModel> Item(ItemType type, int counter) {
        auto item = std::make_shared<ItemModel>();
        item->itemType = type;
        item->counterID = counter;
        return item;
    }
};

TEST_F(HeroRowsTest, EquipFillsOrEmptiesOnlyTheSlotOfTheItemsType) {
    auto hero = std::make_shared<MainHeroesDBModel>();
    hero->charID = 2;
    hero->itemWeapon = 1;
    hero->itemArmor = 2;
    hero->itemArtifact = 3;
    auto armor = Item(ItemType::Armor, 20);
    // The second argument is the item to put on, the third the item to take off. Armor goes from 2
    // to 20 and the other two slots keep their values.
    store->EquipItem(hero, armor.get(), nullptr);
    EXPECT_EQ(std::tie(hero->itemWeapon, hero->itemArmor, hero->itemArtifact), std::make_tuple(1, 20, 3));
    EXPECT_EQ(engine::WorkQueue::Main().Pending(), 1u);  // saved once
    auto artifact = Item(ItemType::Artifact, 3);
    store->EquipItem(hero, nullptr, artifact.get());
    // A slot value of 0 means that nothing is equipped.
    EXPECT_EQ(std::tie(hero->itemWeapon, hero->itemArmor, hero->itemArtifact), std::make_tuple(1, 20, 0));
    auto material = Item(ItemType::Material, 9);
    store->EquipItem(hero, material.get(), nullptr);  // no slot: unchanged, still saved
    // Each of the three calls queued its own save, the one without a matching slot included.
    EXPECT_EQ(engine::WorkQueue::Main().Pending(), 3u);
    NextFrame();
    auto stored = store->ds->GetById<MainHeroesDBModel>(2);
    ASSERT_TRUE(stored);
    EXPECT_EQ(std::tie(stored->itemWeapon, stored->itemArmor, stored->itemArtifact), std::make_tuple(1, 20, 0));

    auto ally = std::make_shared<AllyHeroesDBModel>();
    ally->indexHero = 4;
    ally->itemWeapon = 8;
    auto weapon = Item(ItemType::Weapon, 8);
    store->UnEquipItem(ally, weapon.get());
    NextFrame();
    // Ally rows are looked up by indexHero, here 4.
    EXPECT_EQ(store->ds->GetById<AllyHeroesDBModel>(4)->itemWeapon, 0);
}

TEST_F(HeroRowsTest, SkillLevelsMoveBetweenRowAndDefinition) {
    CharacterModel def;
    // The ids are the definitions' own (101...): the row's columns follow the
    // list's order.
    for (int id : {101, 102, 103, 104}) {
        auto s = std::make_shared<SkillModel>();
        s->skillID = id;
        // Level 7 differs from the row's levels, so a skill that was not touched can be
        // recognised.
        s->level = 7;
        def.skillList.push_back(s);
    }
    MainHeroesDBModel row;
    row.skill1Level = 5;
    row.skill2Level = 6;
    row.skill3Level = 2;
    // The levels are written into the definition's own SkillModels, so everyone who holds them
    // sees the change.
    row.GetListSkill(def);
    EXPECT_EQ(row.listSkill.size(), 3u);
    EXPECT_EQ(def.skillList[0]->level, 5);
    EXPECT_EQ(def.skillList[2]->level, 2);
    EXPECT_EQ(def.skillList[3]->level, 7);  // skill 4 is left as defined

    // listSkill counts from 1, unlike def.skillList: entry 2 is saved to skill2Level.
    row.listSkill[2]->level = 9;
    row.SaveListSkill();
    EXPECT_EQ(row.skill2Level, 9);

    MainHeroesDBModel fresh;
    // Puts the levels back to 1, the fourth skill included, which GetListSkill leaves alone.
    fresh.SetListSkill(def);
    EXPECT_EQ(fresh.listSkill.size(), 3u);
    EXPECT_EQ(def.skillList[3]->level, 1);
    EXPECT_EQ(std::tie(fresh.skill1Level, fresh.skill2Level, fresh.skill3Level), std::make_tuple(1, 1, 1));
}

}  // namespace
