/*
 * Covers the manager that sits between the game's objects and the SQLite save: queued saves, the
 * rows made at first start, the repair of ally indexes, worn flags, reset and reload. A save call
 * queues a job that reads its object when NextFrame() runs it, so tests compare the table before
 * and after a frame. Loading calls read the table at once and may correct it on the way. A second
 * fixture adds a roster to the session for the methods that count heroes or take off items.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "app/Wiring.h"
#include "data/SaveFixture.h"
#include "engine/Engine.h"
#include "engine/ServiceSlot.h"
#include "shell/GameTimeManager.h"
#include "shell/ShellServices.h"

using namespace quorvel::data;
using engine::LogCapture;
using quorvel::data::PlayerManager;

namespace {

class PlayerManagerTest : public datatest::SaveFixture {
protected:
    // Borrowed from the game session, which can drop the manager during a test; after a reset it
    // has to be fetched again with GetInstance().
    PlayerManager* store = nullptr;
    void SetUp() override {
        SaveFixture::SetUp();
        store = PlayerManager::GetInstance();
    }

    // Rows with the same index 0 come only from a table without its key (an
    // older or pulled copy); such a table is laid down first.
    void StoreAllies(const std::vector<std::pair<int, int>>& indexAndChar) {
        // The table is replaced through a connection of its own, before the manager reads any
        // allies. Without a key on indexHero, SQLite accepts several rows with index 0.
        auto c = Open();
        c.ExecuteScript(
            "DROP TABLE AllyHeroesDBModel;"
            "CREATE TABLE AllyHeroesDBModel(indexHero integer, charID integer, level integer, evolutionLevel integer,"
            " items varchar, skillLevel varchar, itemWeapon integer, itemArmor integer, itemArtifact integer,"
            " skill1Level integer, skill2Level integer, skill3Level integer);");
        // Each row is stored with evolution 0, so a load that shows 1 proves that the value was
        // raised.
        for (auto [index, charId] : indexAndChar) {
            c.Execute("INSERT INTO AllyHeroesDBModel(indexHero, charID, level, evolutionLevel) VALUES(?, ?, 1, 0)",
                      index, charId);
        }
    }
    std::vector<std::pair<int, int>> StoredAllies() {
        std::vector<std::pair<int, int>> out;
        for (const auto& a : store->ds->GetAll<AllyHeroesDBModel>()) out.emplace_back(a.indexHero, a.charID);
        // Sorted so that comparisons do not depend on the order in which a repair writes the rows
        // back.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PlayerManagerTest, AQueuedWriteIsNotSeenInTheSameFrame) {
    engine::Engine engine;
    auto item = std::make_shared<ItemsDBModel>();
    item->counterID = 4;
    item->id = 150;
    item->numb = 1;
    store->SaveItems(item);
    EXPECT_TRUE(store->ds->GetAll<ItemsDBModel>().empty());  // same frame: the table before the write
    // One frame of the engine runs the queued job; the row appears from here on.
    engine.Frame();
    ASSERT_EQ(store->ds->GetAll<ItemsDBModel>().size(), 1u);
}

TEST_F(PlayerManagerTest, TwoSavesOfANewRowInOneFrameInsertOnceWithTheLatestValues) {
    auto item = std::make_shared<ItemsDBModel>();
    item->counterID = 9;
    item->numb = 1;
    store->SaveItems(item);
    item->numb = 2;
    // The second job is queued while the row is still absent from the table, yet it must not
    // insert again when it runs after the first one.
    store->SaveItems(item);
    item->numb = 3;  // the jobs write what the object holds when they run
    NextFrame();
    auto rows = store->ds->GetAll<ItemsDBModel>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].numb, 3);
}

TEST_F(PlayerManagerTest, SavingAnAllyRaisesAnEvolutionOfZeroToOne) {
    auto ally = std::make_shared<AllyHeroesDBModel>();
    ally->indexHero = 1;
    ally->charID = 3;
    ally->evolutionLevel = 0;
    store->SaveAllyHeroes(ally);
    NextFrame();
    // The correction is made on the caller's object as well as in the row, so memory and table
    // agree after the save.
    EXPECT_EQ(ally->evolutionLevel, 1);
    EXPECT_EQ(store->ds->GetById<AllyHeroesDBModel>(1)->evolutionLevel, 1);
}

TEST_F(PlayerManagerTest, SingleRowSavesWaitForTheirRow) {
    // None of the three objects has been loaded or set yet. The queued jobs must then do nothing:
    // they neither throw nor create an empty profile row.
    store->SavePlayerData();
    store->SaveGameStats();
    store->SavePlayerSaveLoginDBModel();
    EXPECT_NO_THROW(NextFrame());
    EXPECT_TRUE(store->ds->GetAll<PlayerDataModel>().empty());
}

TEST_F(PlayerManagerTest, TheSessionTokenIsNeverStored) {
    // Loads the login object, which the next lines write to directly.
    store->GetPlayerData();
    store->_playerSaveLoginDBModel->sessionKey = "secret-token";
    store->_playerSaveLoginDBModel->userName = "Ada";
    store->SavePlayerSaveLoginDBModel();
    NextFrame();
    auto stored = store->ds->First<PlayerSaveLoginDBModel>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->userName, "Ada");
    // The row is written without the key while the user name goes through. The object in memory
    // keeps its key, so saving does not end the running session.
    EXPECT_FALSE(stored->sessionKey);
    EXPECT_EQ(store->_playerSaveLoginDBModel->sessionKey, "secret-token");
}

TEST_F(PlayerManagerTest, FirstStartMakesTheSingleRows) {
    // Hands out a blank profile when the table is empty. It gets its row in SetPlayerData, which
    // inserts at once, without waiting for a frame.
    auto blank = store->GetSavePlayerDataModel();
    EXPECT_EQ(blank->Tutorial, 0);
    EXPECT_TRUE(store->ds->GetAll<PlayerDataModel>().empty());  // not inserted
    blank->id = 1;
    blank->loginDay = 4;
    store->SetPlayerData(blank);
    EXPECT_EQ(store->ds->GetAll<PlayerDataModel>().size(), 1u);

    // Has to follow SetPlayerData, because the login day of 4 is taken from the profile. The
    // statistics row is inserted with day 1, and the object in memory is raised to 4 without the
    // table following yet.
    store->GetPlayerData();
    auto stats = store->ds->First<GameStatsDBModel>();
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->id, 1);
    EXPECT_EQ(stats->dayActive, 1);
    EXPECT_EQ(store->_gameStatsDBModel->dayActive, 4);  // raised in memory to the login day
    EXPECT_EQ(store->ds->GetAll<PlayerSaveLoginDBModel>().size(), 1u);
}

TEST_F(PlayerManagerTest, TheGameClockTickSavesTheProfile) {
    auto profile = std::make_shared<PlayerDataModel>();
    profile->id = 1;
    store->SetPlayerData(profile);
    profile->stamina = 77;
    // Connects the shell's service slots to the real managers, so the call below goes the same way
    // as the game clock's.
    quorvel::app::WireShell();
    quorvel::shell::ShellServices::Get().savePlayerData();
    // Empties the slots so that later tests do not inherit them. The save is already queued and
    // still runs in the next frame.
    engine::ServiceSlots::ClearAll();
    NextFrame();
    EXPECT_EQ(store->ds->First<PlayerDataModel>()->stamina, 77);
}

// Rows with index 0 get the smallest free index from 1 up, in table order, and other rows keep
// theirs. In the second case 1 is taken by hero 12, so hero 11 gets 2 and hero 13 gets 3. The
// third case has gaps but no zeros and stays as it is.
TEST_F(PlayerManagerTest, AllyIndexRepair) {
    struct Case {
        std::vector<std::pair<int, int>> stored;  // (indexHero, charID) in table order
        std::vector<std::pair<int, int>> want;
    };
    const Case cases[] = {
        {{{0, 11}, {0, 12}, {3, 13}}, {{1, 11}, {2, 12}, {3, 13}}},
        {{{0, 11}, {1, 12}, {0, 13}}, {{1, 12}, {2, 11}, {3, 13}}},
        {{{5, 11}, {2, 12}}, {{2, 12}, {5, 11}}},
    };
    for (const Case& c : cases) {
        StoreAllies(c.stored);
        auto map = store->GetListAllyHeroes();
        std::vector<std::pair<int, int>> got;
        for (const auto& [index, ally] : map) {
            got.emplace_back(index, ally->charID);
            EXPECT_EQ(ally->evolutionLevel, 1);
        }
        // Both the returned map and the table must hold the repaired indexes; the wanted lists are
        // in ascending order to fit either one.
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(StoredAllies(), c.want);
    }
}

TEST_F(PlayerManagerTest, AFailedAllyRepairLosesNothing) {
    StoreAllies({{0, 11}, {0, 12}, {3, 13}});
    const std::vector<std::pair<int, int>> before = {{0, 11}, {0, 12}, {3, 13}};
    // The hooks below belong to a connection, so they have to be set on the manager's own handle
    // to affect its repair.
    sqlite3* db = store->ds->_connection->handle();

    // 1. The inserts are refused after the table was dropped and made again.
    sqlite3_set_authorizer(
        db,
        [](void*, int action, const char* table, const char*, const char*, const char*) {
            // Refuses inserts into the ally table alone. Creating a table makes SQLite ask about
            // an insert into its schema table too, and that must pass for the repair to get as far
            // as the copy. The name can be null for some actions, hence the test before the string
            // is built.
            return (action == SQLITE_INSERT && table && std::string(table) == "AllyHeroesDBModel") ? SQLITE_DENY
                                                                                                   : SQLITE_OK;
        },
        nullptr);
    {
        LogCapture cap;
        auto map = store->GetListAllyHeroes();
        // The caller still gets its three allies although the table could not be rewritten.
        EXPECT_EQ(map.size(), 3u);
        EXPECT_TRUE(cap.Contains("[DB] RepairAllyIndex<AllyHeroesDBModel> failed: "));
    }
    // Lifted before the next part, so that the failure there comes from the commit and not from a
    // refused insert.
    sqlite3_set_authorizer(db, nullptr, nullptr);
    auto sorted = before;
    std::sort(sorted.begin(), sorted.end());
    // The drop and the new table were undone together with the inserts: the rows are the old ones,
    // duplicate zeros included.
    EXPECT_EQ(StoredAllies(), sorted);

    // 2. The commit itself fails.
    sqlite3_commit_hook(
        db, [](void*) { return 1; }, nullptr);
    {
        LogCapture cap;
        // A commit hook that returns nonzero makes SQLite turn the commit into a rollback, so this
        // attempt fails after its inserts have succeeded.
        store->GetListAllyHeroes();
        EXPECT_TRUE(cap.Contains("[DB] RepairAllyIndex<AllyHeroesDBModel> failed: "));
    }
    sqlite3_commit_hook(db, nullptr, nullptr);
    EXPECT_EQ(StoredAllies(), sorted);

    // A later start repairs them.
    store->GetListAllyHeroes();
    // With both hooks gone the same rows are repaired, which also shows that the failed attempts
    // left the connection usable.
    EXPECT_EQ(StoredAllies(), (std::vector<std::pair<int, int>>{{1, 11}, {2, 12}, {3, 13}}));
}

TEST_F(PlayerManagerTest, EquipFlagsAreRecomputedOnLoad) {
    auto c = Open();
    c.ExecuteScript(
        "INSERT INTO ItemsDBModel VALUES(1, 150, 1, 1, 1);"  // stored as worn, worn by nobody
        "INSERT INTO ItemsDBModel VALUES(2, 350, 1, 1, 0);"  // worn by the ally
        "INSERT INTO ItemsDBModel VALUES(3, 550, 1, 1, 0);"  // worn by the main hero
        "INSERT INTO AllyHeroesDBModel(indexHero, charID, itemArmor) VALUES(1, 6, 2);"
        "INSERT INTO MainHeroesDBModel(charID, itemArtifact) VALUES(1, 3);");
    // Loading items also reads allies and main heroes, since the worn flags follow from the
    // counters in their item columns. The hero list and the list of worn counters checked below
    // are filled by this call.
    auto items = store->LoadAllItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]->equip, 0);
    EXPECT_EQ(items[2]->equip, 1);
    EXPECT_EQ(items[3]->equip, 1);
    EXPECT_EQ(store->listMainHeroes.size(), 1u);
    EXPECT_EQ(store->listItemEquip, (std::vector<int>{2, 3}));
    EXPECT_EQ(store->GetNumbAlliesEpic(), 1);
}

TEST_F(PlayerManagerTest, ResetDataEmptiesThePlayerTablesAndDropsTheStore) {
    auto profile = std::make_shared<PlayerDataModel>();
    profile->id = 1;
    store->SetPlayerData(profile);
    store->GetPlayerData();
    auto hero = std::make_shared<MainHeroesDBModel>();
    hero->charID = 1;
    store->SaveMainHeroes(hero);
    NextFrame();
    ASSERT_EQ(store->ds->GetAll<MainHeroesDBModel>().size(), 1u);

    // Keeps the old service alive after the manager is dropped, so that its tables can still be
    // read.
    std::shared_ptr<DataService> oldDs = store->ds;
    store->ResetData();
    EXPECT_EQ(quorvel::shell::GameSession::Current().Find<PlayerManager>(), store);  // until the job runs
    // Runs the reset job. From here on the session no longer holds the manager behind the store
    // pointer, so it must not be used again.
    NextFrame();
    EXPECT_FALSE(quorvel::shell::GameSession::Current().Find<PlayerManager>());
    EXPECT_TRUE(oldDs->GetAll<MainHeroesDBModel>().empty());
    EXPECT_TRUE(oldDs->GetAll<GameStatsDBModel>().empty());
    // Makes a new manager with a new service. It holds one profile row and one login row, so a
    // reset does not leave these two tables empty.
    PlayerManager* fresh = PlayerManager::GetInstance();
    EXPECT_NE(fresh->ds, oldDs);
    EXPECT_EQ(fresh->ds->GetAll<PlayerDataModel>().size(), 1u);
    EXPECT_EQ(fresh->ds->GetAll<PlayerSaveLoginDBModel>().size(), 1u);
}

TEST_F(PlayerManagerTest, RemovingAnAllyDeletesItsRow) {
    StoreAllies({{1, 6}, {2, 7}});
    auto ally = std::make_shared<AllyHeroesDBModel>();
    // The index alone identifies the row to delete; the other fields stay at their defaults.
    ally->indexHero = 2;
    store->RemoveAllyHeroes(ally);
    EXPECT_EQ(StoredAllies().size(), 2u);
    NextFrame();
    EXPECT_EQ(StoredAllies(), (std::vector<std::pair<int, int>>{{1, 6}}));
}

TEST_F(PlayerManagerTest, ASecondStartReloadsTheSameRows) {
    auto ally = std::make_shared<AllyHeroesDBModel>();
    ally->indexHero = 1;
    ally->charID = 8;
    ally->level = 12;
    store->SaveAllyHeroes(ally);
    auto craft = std::make_shared<CraftDBModel>();
    craft->id = craft->craftID = 401;
    craft->craftNumb = 2;
    store->SaveCraft(craft);
    // Both saves must reach the table before the session is cleared, as the new manager knows
    // nothing but what is stored.
    NextFrame();

    quorvel::shell::GameSession::Current().ResetAll();
    PlayerManager* again = PlayerManager::GetInstance();
    auto allies = again->GetListAllyHeroes();
    ASSERT_EQ(allies.size(), 1u);
    // The map is keyed by indexHero, so 1 is the ally's index and not a position.
    EXPECT_EQ(allies[1]->level, 12);
    auto crafts = again->GetListCraft();
    ASSERT_TRUE(crafts);
    EXPECT_EQ((*crafts)[0]->craftNumb, 2);
    again->ds->DeleteAll<CraftDBModel>();
    // An empty craft table gives an empty result instead of a list without entries, so callers
    // have to test it before use.
    EXPECT_FALSE(again->GetListCraft());
}

}  // namespace

#include "data/GameDataManager.h"
#include "data/PlayerData.h"

namespace {

using quorvel::data::GameDataManager;

// Adds a data manager with an empty roster to the session, because the roster methods look their
// heroes and items up there. The base set-up has to come first, as it prepares the save that the
// store works on; the tear-down clears the session before the base takes that save away.
class PlayerManagerRosterTest : public PlayerManagerTest {
protected:
    std::shared_ptr<quorvel::data::PlayerData> roster;
    void SetUp() override {
        PlayerManagerTest::SetUp();
        quorvel::shell::GameSession::Current().Set<GameDataManager>(std::make_shared<GameDataManager>());
        roster = std::make_shared<quorvel::data::PlayerData>();
        GameDataManager::GetInstance()->playerData = roster;
    }
    void TearDown() override {
        quorvel::shell::GameSession::Current().ResetAll();
        PlayerManagerTest::TearDown();
    }
    // Fills in just the two fields that the counting methods are tested on.
    static std::shared_ptr<CharacterModel> Hero(int charId, int evolution) {
        auto c = std::make_shared<CharacterModel>();
        c->charID = charId;
        c->evolutionLevel = evolution;
        return c;
    }
};

TEST_F(PlayerManagerRosterTest, GatherAndDevelopmentCountTheRoster) {
    roster->listMainCharacter.listCharacters = {Hero(1, 3), Hero(2, 1)};
    roster->listSupportCharacter.listCharacters = {Hero(6, 2), Hero(7, 2), Hero(8, 1)};
    EXPECT_EQ(store->GetCurrentGatherQuest(0), 2);
    EXPECT_EQ(store->GetCurrentGatherQuest(1), 3);
    EXPECT_EQ(store->GetCurrentGatherQuest(9), 0);
    // Counts heroes at or above the given evolution: the main hero at 3 counts for 2, the one at 1
    // does not. The first argument picks main heroes (0) or supports (1).
    EXPECT_EQ(store->GetCurrentDevelopmentQuest(0, 2), 1);
    EXPECT_EQ(store->GetCurrentDevelopmentQuest(1, 2), 2);
}

TEST_F(PlayerManagerRosterTest, MainHeroesAreLookedUpInTheRoster) {
    auto row = std::make_shared<MainHeroesDBModel>();
    row->charID = 3;
    roster->listMainHeroesDB[3] = row;
    EXPECT_EQ(store->GetMainHeroWithID(3), row);
    // An unknown charID gives null, and the lookup must not add an entry's worth of data for it.
    EXPECT_EQ(store->GetMainHeroWithID(4), nullptr);
}

TEST_F(PlayerManagerRosterTest, RemovingAnAllyTakesOffItsItems) {
    StoreAllies({{1, 6}});
    auto item = std::make_shared<ItemsDBModel>();
    item->counterID = 5;
    item->equip = 1;
    item->numb = 1;
    // The flag exists twice, on the stored row and on the model that the game shows; taking the
    // item off has to clear both.
    item->_itemModel = std::make_shared<ItemModel>();
    item->_itemModel->equip = 1;
    roster->listAllItemsDB[5] = item;
    auto ally = std::make_shared<AllyHeroesDBModel>();
    ally->indexHero = 1;
    // Item columns hold the counterID of a stack, here the key 5 under which the roster lists it.
    ally->itemWeapon = 5;
    ally->itemArmor = 77;  // no such stack: skipped
    store->RemoveAllyHeroes(ally);
    NextFrame();  // the item's save runs in the same pass
    EXPECT_EQ(item->equip, 0);
    EXPECT_EQ(item->_itemModel->equip, 0);
    EXPECT_TRUE(StoredAllies().empty());
    auto stored = store->ds->GetById<ItemsDBModel>(5);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->equip, 0);
}

}  // namespace
