/*
 * Checks campaign progress: star rows per level, one row per zone with its furthest level, and the
 * zone and stage in the player's profile. A level row is fetched from GameStageManager, changed in
 * place and handed back to SaveGameStage, which writes it and keeps the zone row in step.
 * GetNextLevel moves the profile on when a zone ends, and CheckGameStage rebuilds the profile's
 * position from the stored rows.
 */
#include <gtest/gtest.h>

#include "data/StaticDataFixture.h"

using namespace quorvel::store;
using namespace quorvel::home;
using namespace quorvel::rewards;

namespace {

using namespace quorvel::data;

class GameStageManagerTest : public datatest::StaticDataFixture {
protected:
    void SetUp() override {
        StaticDataFixture::SetUp();
        Start();
        NextFrame();
    }
    GameStageManager& Stages() { return *GameStageManager::GetInstance(); }
    // Writes to the database without telling the manager. The duplicate test therefore resets the
    // session afterwards, so that a new manager reads these rows.
    void StoreStage(int zone, int stage, int stars) {
        GameStageDBModel row{};
        row.zoneID = zone;
        row.stageID = stage;
        row.numbStar = stars;
        Db().Insert(row);
    }
};

TEST_F(GameStageManagerTest, GetGameStageNeverReturnsNullAndCachesNewRowsWithoutWriting) {
    auto row = Stages().GetGameStage(2, 5);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->numbStar, 0);
    // The same pointer comes back, so a change made by one holder is seen by the others before it
    // is saved.
    EXPECT_EQ(Stages().GetGameStage(2, 5), row);
    EXPECT_TRUE(Db().GetAll<GameStageDBModel>().empty());
    auto outside = Stages().GetGameStage(11, 1);
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->zoneID, 11);
    EXPECT_NE(Stages().GetGameStage(11, 1), outside);  // zones past 10 are not cached
}

TEST_F(GameStageManagerTest, SecondSaveCreatesTheZoneRowAndLaterSavesOnlyRaiseIt) {
    auto& s = Stages();
    auto row = s.GetGameStage(3, 4);
    // The first save only inserts the level row and gives it an id. The zone row comes with the
    // second save, when the level is already stored.
    s.SaveGameStage(row);
    EXPECT_EQ(Db().GetAll<GameStageDBModel>().size(), 1u);
    EXPECT_TRUE(Db().GetAll<ZoneDBModel>().empty());
    EXPECT_GT(row->id, 0);

    row->numbStar = 2;
    s.SaveGameStage(row);
    auto zones = Db().GetAll<ZoneDBModel>();
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].stageID, 4);

    auto later = s.GetGameStage(3, 6);
    s.SaveGameStage(later);
    later->numbStar = 1;
    s.SaveGameStage(later);
    auto earlier = s.GetGameStage(3, 2);
    s.SaveGameStage(earlier);
    earlier->numbStar = 3;
    s.SaveGameStage(earlier);
    // Level 6 raised the zone row from 4, and the later save of level 2 did not lower it. The star
    // total is 6 as well, but from 2 + 1 + 3.
    EXPECT_EQ(Db().GetAll<ZoneDBModel>().at(0).stageID, 6);
    EXPECT_EQ(Db().GetAll<GameStageDBModel>().size(), 3u);
    EXPECT_EQ(s.GetTotalStar(3), 6);
    EXPECT_EQ(s.GetStarOnZone(3), 6);
}

TEST_F(GameStageManagerTest, ZoneIdsFollowTheLargestStoredIdAndDuplicatesAreUpdated) {
    ZoneDBModel zone{};
    zone.id = 5;
    zone.zoneID = 7;
    Db().Insert(zone);
    StoreStage(1, 1, 1);
    StoreStage(1, 1, 2);  // two stored rows for the same level
    quorvel::shell::GameSession::Current().ResetAll();

    auto& s = Stages();
    auto row = s.GetGameStage(1, 1);
    row->numbStar = 3;
    // One save is enough to create the zone row here, because the level was stored before.
    s.SaveGameStage(row);
    auto stages = Db().GetAll<GameStageDBModel>();
    EXPECT_EQ(stages.size(), 2u);  // updated, no third row
    auto zones = Db().GetAll<ZoneDBModel>();
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[1].zoneID, 1);
    EXPECT_EQ(zones[1].id, 6);  // largest + 1, not the count + 1 (which is 2 and could collide)

    // A fresh row with id 0 for a stored level takes that row's id instead of inserting.
    quorvel::shell::GameSession::Current().ResetAll();
    auto fresh = std::make_shared<GameStageDBModel>();
    fresh->zoneID = 1;
    fresh->stageID = 1;
    fresh->numbStar = 1;
    Stages().SaveGameStage(fresh);
    EXPECT_EQ(Db().GetAll<GameStageDBModel>().size(), 2u);
    EXPECT_NE(fresh->id, 0);
}

TEST_F(GameStageManagerTest, NextLevelOpensTheNextZoneOnce) {
    auto& s = Stages();
    Profile().zoneID = 3;
    Profile().stamina = 10;
    // Level 5 is not the last of its zone, so only the next level is returned and the stamina
    // stays at 10.
    auto next = s.GetNextLevel(5, 3);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id, 6);
    EXPECT_EQ(Profile().stamina, 10);

    // Level 10 ends the zone: the answer is level 1 of zone 4, the profile moves to zone 4 with
    // stage 0, and stamina goes from 10 to 110.
    next = s.GetNextLevel(10, 3);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->zoneID, 4);
    EXPECT_EQ(next->id, 1);
    EXPECT_EQ(Profile().zoneID, 4);
    EXPECT_EQ(Profile().stageID, 0);
    EXPECT_EQ(Profile().stamina, 110);
    // The moved profile is looked up in the database after a frame has run.
    NextFrame();
    EXPECT_EQ(Db().First<PlayerDataModel>()->zoneID, 4);

    // The profile has already reached zone 4, so finishing zone 3 again must not pay the 100
    // stamina twice.
    s.GetNextLevel(10, 3);
    EXPECT_EQ(Profile().stamina, 110);
    EXPECT_EQ(s.GetNextLevel(10, 10), nullptr);
    EXPECT_EQ(Profile().zoneID, 4);
}

TEST_F(GameStageManagerTest, StageRepairFollowsTheFurthestRowButNeverPassesZoneTen) {
    struct C {
        const char* name;
        std::vector<std::pair<int, int>> rows;
        // This pair is the profile before the repair; the pair below is the profile expected after
        // it.
        int profileZone, profileStage;
        int zone, stage;
    } cases[] = {
        {"no rows", {}, 1, 0, 1, 0},
        {"zone 2 cleared", {{1, 10}, {2, 10}}, 1, 3, 3, 0},
        {"already in that zone", {{2, 10}}, 2, 4, 2, 4},
        {"middle of a zone", {{4, 3}}, 1, 0, 4, 3},
        {"campaign cleared", {{10, 10}}, 9, 2, 10, 10},
        {"outside rows ignored", {{12, 4}, {10, 11}, {0, 3}, {5, 2}}, 1, 0, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so rows of the case before would otherwise decide the
        // result.
        Db().DeleteAll<GameStageDBModel>();
        for (auto [zone, stage] : c.rows) StoreStage(zone, stage, 1);
        Profile().zoneID = c.profileZone;
        Profile().stageID = c.profileStage;
        Stages().CheckGameStage();
        EXPECT_EQ(Profile().zoneID, c.zone);
        EXPECT_EQ(Profile().stageID, c.stage);
    }
}

}  // namespace
