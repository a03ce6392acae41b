/*
 * Drives the static data manager through engine frames and checks what it leaves behind. The
 * start-up coroutine runs on a throwaway component, and the frames pumped by hand carry it on
 * until the managers can be found in the current GameSession or startError holds the reason for
 * the stop. The lookup tests take the shorter way through the fixture's Start(), which hands back
 * the loaded manager. The time text is a static function and needs no fixture.
 */
#include <gtest/gtest.h>

#include "data/FileUtils.h"
#include "data/StaticDataFixture.h"

using namespace quorvel::store;
using namespace quorvel::home;
using namespace quorvel::rewards;

namespace {

using namespace quorvel::data;

class GameDataManagerTest : public datatest::StaticDataFixture {};

struct Runner : engine::Component {};

TEST_F(GameDataManagerTest, StartUpRoutineLoadsInSteps) {
    auto* runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
    runner->StartCoroutine(GameDataManager::GameDataManagerGetDataStart());
    ASSERT_TRUE(quorvel::shell::GameSession::Current().Find<GameDataManager>());  // published before the lists load
    EXPECT_TRUE(GameDataManager::GetInstance()->listMainCharacter.listCharacters.empty());
    // Pumps at most 120 frames and stops as soon as CraftManager appears. The 60 frames after it
    // let the later steps finish, since playerData and LootBoxManager are checked below.
    for (int i = 0; i < 120 && !quorvel::shell::GameSession::Current().Find<CraftManager>(); ++i) engine_->Frame();
    for (int i = 0; i < 60; ++i) engine_->Frame();
    EXPECT_EQ(GameDataManager::startError, "");
    EXPECT_TRUE(quorvel::shell::GameSession::Current().Find<LootBoxManager>());
    auto& data = *quorvel::shell::GameSession::Current().Find<GameDataManager>();
    EXPECT_EQ(data.listMainCharacter.listCharacters.size(), 2u);
    EXPECT_FALSE(data.listMainCharacter.listCharacters[0]->isSupport);
    EXPECT_TRUE(data.listSupportCharacter.listCharacters[1]->isSupport);
    ASSERT_TRUE(data.playerData);
    EXPECT_EQ(data.playerData->_playerdata->stamina, 100);
}

TEST_F(GameDataManagerTest, ABadAssetFailsTheStartWithItsName) {
    assets->SetText("GameItemsArmor", R"({"listItemModel":[{"itemID":201,"itemType":"Helmet"}]})");
    // Start() throws on the bad asset, while the coroutine reports the same failure through
    // startError, as asset name, path and reason.
    EXPECT_THROW(Start(), StaticDataError);
    auto* runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
    runner->StartCoroutine(GameDataManager::GameDataManagerGetDataStart());
    for (int i = 0; i < 10; ++i) engine_->Frame();
    EXPECT_EQ(GameDataManager::startError, "GameItemsArmor: listItemModel[0].itemType: unknown name 'Helmet'");
}

TEST_F(GameDataManagerTest, LookupsAndMainHero) {
    auto& data = Start();
    EXPECT_EQ(data.GetItemWithId(201)->itemType, ItemType::Armor);
    EXPECT_EQ(data.GetItemWithId(602)->itemType, ItemType::Material);
    EXPECT_EQ(data.GetItemWithId(999), nullptr);
    EXPECT_EQ(data.GetEnemyWithID(2), nullptr);
    // An empty roster gives the definition with the player's id.
    EXPECT_EQ(data.GetMainHero(), data.GetMainHeroWithId(1));
    // Once the hero is unlocked, GetMainHero answers with another object than the definition,
    // though the charID is the same.
    GameItemManager::GetInstance()->UnlockMainHero(1);
    EXPECT_NE(data.GetMainHero(), data.GetMainHeroWithId(1));
    EXPECT_EQ(data.GetMainHero()->charID, 1);
}

TEST(ForMatTimeCounterTest, Forms) {
    // Hours appear from 3600 on and do not wrap into days: 93605 is 26 * 3600 + 5, so it reads
    // 26:00:05.
    const std::pair<int, const char*> cases[] = {{7, "07"},          {59, "59"},         {60, "01:00"},
                                                 {309, "05:09"},     {3600, "01:00:00"}, {86400, "24:00:00"},
                                                 {93605, "26:00:05"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(GameDataManager::ForMatTimeCounter(seconds), text) << seconds;
}

}  // namespace
