// The older level list: the zone's three star chests (silver at 15 stars,
// gold at 20, diamond at 30, in that order, one claim each) open loot boxes
// 2, 3 and 4; and a stage played from the list checks stamina before the
// daily plays and spends its cost once.
#include <gtest/gtest.h>

#include "app/Wiring.h"
#include "data/ZoneDBModel.h"
#include "home/map/LevelCell.h"
#include "home/map/LevelController.h"
#include "home/map/MapFixture.h"
#include "rewards/GameItemManager.h"
#include "rewards/RewardsServices.h"

namespace maptest {
namespace {

using quorvel::home::LevelCell;
using quorvel::home::LevelController;
using quorvel::rewards::GameItemManager;

// The number of chests claimed is also the index of the next one, and -1 means nothing can be
// claimed. With 0 claimed and 30 stars the answer is 0, not 2: enough stars for diamond still
// start with silver. With 3 claimed no chest remains, however many stars there are.
TEST(StarChests, EachChestWaitsForItsStarsAndTheOneBefore) {
    struct Case {
        int claimed, stars, chest;
    } cases[] = {{0, 14, -1}, {0, 15, 0}, {0, 30, 0},  {1, 19, -1}, {1, 20, 1},
                 {2, 29, -1}, {2, 30, 2}, {3, 30, -1}, {1, 14, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelController::ClaimableChest(c.claimed, c.stars), c.chest) << c.claimed << " " << c.stars;
}

class StarChestTest : public MapFixture {
protected:
    // Ids of the boxes handed to openLootBox, in call order.
    std::vector<int> opened;

    void SetUp() override {
        MapFixture::SetUp();
        std::string boxes = R"({"listTreaSureModel":[)";
        for (int id = 2; id <= 4; ++id) {
            // The comma goes before every box but the first, which keeps the array valid JSON.
            if (id > 2) boxes += ",";
            // Each box holds one entry at a rate of 100 that gives 2 of material 601, so a test
            // that really opens one knows the result.
            boxes += R"({"id":)" + std::to_string(id) + R"(,"normalRare":100,"treasureType":"Silver",
                "listItemsNormal":[{"numb":2,"dropRate":100,"items":{"itemID":601,"bonusItemTypes":"Material"}}]})";
        }
        assets->SetText("TreasureBox", boxes + "]}");
        // Zone 1 with a progress row and `stars` stars over its ten stages.
        quorvel::data::ZoneDBModel zone{};
        zone.id = 1;
        zone.zoneID = 1;
        Db().Insert(zone);
        // Start runs a second time because the first call, in MapFixture::SetUp, came before the
        // boxes and the zone row were in place.
        Start();
        // Records the box in place of opening it, so tests using this slot see which chest was
        // claimed without any items being granted.
        quorvel::rewards::RewardsServices::Get().openLootBox = [this](quorvel::data::TreaSureModel& box, int n) {
            EXPECT_EQ(n, 1);
            opened.push_back(box.id);
        };
    }

    void TearDown() override { MapFixture::TearDown(); }

    void Stars(int total) {
        auto* stages = quorvel::data::GameStageManager::GetInstance();
        for (int stage = 1; stage <= 10; ++stage) {
            // Fills stages in order with up to three stars each. A total of 14 gives stages 1 to 4
            // three stars, stage 5 two and the rest none. The clamp at 0 covers stages past the
            // total, and 30 is the most that ten stages can hold.
            const int here = std::min(3, std::max(0, total - 3 * (stage - 1)));
            stages->GetGameStage(1, stage)->numbStar = here;
        }
    }

    // Set the stars before calling this, or call LoadListLevel afterwards. The frame lets the new
    // component start before a test reads it.
    LevelController* List() {
        auto* list = engine::GameObject::Create("List", canvas)->AddComponent<LevelController>();
        engine_->RunFrames(1);
        return list;
    }

    // Reads the database, not the list's own row, so a claim counts only once it is stored. It
    // gives -1 when zone 1 has no row.
    int StoredClaims() {
        for (const auto& row : Db().GetAll<quorvel::data::ZoneDBModel>())
            if (row.zoneID == 1) return row.treasureClaim;
        return -1;
    }
};

TEST_F(StarChestTest, SilverGoldAndDiamondOpenBoxesTwoThreeAndFourInTurn) {
    Stars(14);
    LevelController* list = List();
    EXPECT_FALSE(list->canClaimTreasure) << "14 stars open nothing";
    list->ClaimTreasureBonusStar();
    EXPECT_TRUE(opened.empty());

    Stars(15);
    // Changed stars reach canClaimTreasure through a reload of the list.
    list->LoadListLevel();
    ASSERT_TRUE(list->canClaimTreasure);
    list->ClaimTreasureBonusStar();
    EXPECT_EQ(opened, std::vector<int>({2}));
    EXPECT_EQ(StoredClaims(), 1);
    EXPECT_FALSE(list->canClaimTreasure) << "gold needs 20";

    Stars(30);
    list->LoadListLevel();
    // Two claims follow one reload, so claiming must itself move on to the next chest and work out
    // canClaimTreasure again.
    list->ClaimTreasureBonusStar();
    list->ClaimTreasureBonusStar();
    EXPECT_EQ(opened, std::vector<int>({2, 3, 4}));
    EXPECT_EQ(StoredClaims(), 3);
    EXPECT_FALSE(list->canClaimTreasure);
    list->ClaimTreasureBonusStar();
    EXPECT_EQ(opened.size(), 3u) << "after the diamond chest nothing is left";
}

TEST_F(StarChestTest, WithoutAnOpeningScreenTheBoxsRollIsGrantedAtOnce) {
    // Replaces the recorder from SetUp with the application's own reward wiring, so the claim
    // grants real items.
    quorvel::app::WireRewards();
    Stars(15);
    LevelController* list = List();
    list->ClaimTreasureBonusStar();
    ASSERT_TRUE(Roster().GetItemModelWithID(601));
    EXPECT_EQ(Roster().GetItemModelWithID(601)->numb, 2);
    EXPECT_EQ(StoredClaims(), 1);
}

TEST_F(StarChestTest, AZoneWithoutAProgressRowHasNoChestToClaim) {
    LevelController* list = List();
    // SetUp stores a progress row for zone 1 only, so zone 2 has none to find.
    list->SetZoneID(2);
    EXPECT_EQ(list->curZoneDBModel, nullptr);
    EXPECT_FALSE(list->canClaimTreasure);
    list->ClaimTreasureBonusStar();
    EXPECT_TRUE(opened.empty());
}

TEST_F(StarChestTest, PlayingFromTheListChecksStaminaFirstAndSpendsItOnce) {
    std::shared_ptr<quorvel::data::LevelSaveModel> entry;
    auto level = CachedLevel(1, 1, entry);
    // The cost of 6 against a stamina of 5 makes the first attempt fall short by one.
    level->stamina = 6;
    auto* cell = engine::GameObject::Create("Cell", canvas)->AddComponent<LevelCell>();
    auto& player = Profile();
    player.zoneID = 1;
    // With no stage cleared in zone 1, its first stage is the one open.
    player.stageID = 0;
    player.stamina = 5;
    cell->SetLevelData(level, entry);
    ASSERT_TRUE(cell->canPlay);
    // The plays are used up while stamina is short as well, so the alert shows which check comes
    // first.
    cell->gameStageDBModel->dailyPlay = 10;
    cell->SelectLevel();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "no coins") << "stamina is checked before the daily plays";
    // Stamina now covers the cost, which leaves the daily plays as the only obstacle. The refusal
    // must not spend any of it.
    player.stamina = 20;
    cell->SelectLevel();
    EXPECT_EQ(alerts.back(), "Maximum daily play");
    EXPECT_EQ(player.stamina, 20);
    cell->gameStageDBModel->dailyPlay = 0;
    cell->SelectLevel();
    // 20 - 6 = 14: the cost is taken once, and only by the attempt that starts the battle.
    EXPECT_EQ(player.stamina, 14);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0], "GamePlayScene");
}

TEST_F(StarChestTest, ALockedStageIsNotShown) {
    std::shared_ptr<quorvel::data::LevelSaveModel> entry;
    auto level = CachedLevel(1, 5, entry);
    auto& player = Profile();
    player.zoneID = 1;
    // Three cleared stages open the fourth, so stage 5 is one too far.
    player.stageID = 3;
    auto* cell = engine::GameObject::Create("Cell", canvas)->AddComponent<LevelCell>();
    cell->SetLevelData(level, entry);
    EXPECT_FALSE(cell->canPlay);
    EXPECT_FALSE(cell->gameObject()->activeSelf());
    // With four cleared, stage 5 is next. The same cell is filled again, so its earlier locked
    // state must not stick.
    player.stageID = 4;
    cell->SetLevelData(level, entry);
    EXPECT_TRUE(cell->canPlay);
}

}  // namespace
}  // namespace maptest
