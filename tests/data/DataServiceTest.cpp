/*
 * Runs DataService against real SQLite files: how a save is created, completed with missing
 * tables, columns and default rows, and how reads and writes behave when they succeed or fail. A
 * test usually prepares the file on disk, calls Start, and then inspects the result through the
 * service or through a separate connection from Open, which shows what is really stored. Log lines
 * are part of the contract, so a LogCapture has to exist before the call whose lines it checks.
 * The last tests run one shared table of operations against a closed, a damaged or a read-only
 * database.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "data/AllyHeroesDBModel.h"
#include "data/BlackMarketDBModel.h"
#include "data/CastleDBModel.h"
#include "data/EventDBModel.h"
#include "data/GamePropertyDB.h"
#include "data/GameStageDBModel.h"
#include "data/GameStatsDBModel.h"
#include "data/IAPStoreDBModel.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerQuestData.h"
#include "data/PlayerSaveLoginDBModel.h"
#include "data/SaveFixture.h"
#include "data/ZoneDBModel.h"

using namespace quorvel::data;

using engine::LogCapture;

namespace {

// The order counts: the first-start test compares this list with the tables in the order they were
// created. A new table has to be added here at the place where InitTable creates it.
const std::vector<std::string> kTables = {
    "AllyHeroesDBModel", "CraftDBModel", "PlayerDataModel", "PlayerSaveLoginDBModel", "GameStatsDBModel",
    "PackSaleOffDBModel", "EventDBModel", "BossHunterDetailModel", "BossHunterDBModel", "BlackMarketDBModel",
    "CastleDBModel", "GameStageDBModel", "ItemsDBModel", "LootBoxDBModel", "MainHeroesDBModel", "PlayerQuestData",
    "Event1YearDBModel", "EventQuestDBModel", "GamePropertyDB", "ZoneDBModel",
    // The store's tables that the older saves lack.
    "BonusPackDBModel", "SpecialOfferDBModel", "IAPStoreDBModel"};

// Lists tables by rowid of sqlite_master, which in a fresh file follows creation order. Names
// beginning with sqlite_ are left out because SQLite adds tables of its own, such as
// sqlite_sequence for autoincrement keys.
std::vector<std::string> StoredTables(engine::SqliteConnection& c) {
    std::vector<std::string> names;
    auto st =
        c.Prepare("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
    while (st->Step()) names.push_back(*st->ColumnText(0));
    return names;
}

class DataServiceTest : public datatest::SaveFixture {
protected:
    // Opens the save and completes it, as a game start does. Calling it again within a test acts
    // as a restart, since the file name is the same and the file left by the first call is found.
    std::unique_ptr<DataService> Start() {
        auto ds = std::make_unique<DataService>("gamedata2.sqlite");
        ds->InitTable();
        return ds;
    }
};

TEST_F(DataServiceTest, FirstStartWithoutAPackagedCopyCreatesTheTablesAndDefaults) {
    // Created before Start, because the lines about the missing file and the final path are
    // written while the service opens and initialises.
    LogCapture cap;
    auto ds = Start();
    EXPECT_TRUE(cap.Has("Database not in Persistent path"));
    EXPECT_TRUE(cap.Has("Database written"));
    EXPECT_TRUE(cap.Has("Final PATH: " + DbPath()));
    EXPECT_TRUE(cap.Has("Initialize: create:" + DbPath()));
    EXPECT_FALSE(cap.Contains("CreateTable error"));

    auto c = Open();
    EXPECT_EQ(StoredTables(c), kTables);

    std::vector<std::string> success;
    for (const auto& line : cap.Texts()) {
        // Searching backwards from position 0 can only match at position 0, so this is a "starts
        // with" test.
        if (line.rfind("Inserted ", 0) == 0) success.push_back(line);
    }
    // Comparing the whole list fixes three things at once: which six tables get default rows, the
    // order they are filled in, and that no other table reports an insert.
    EXPECT_EQ(success,
              (std::vector<std::string>{
                  "Inserted BlackMarketDBModel successfully.", "Inserted CastleDBModel successfully.",
                  "Inserted list of EventDBModel successfully.", "Inserted list of BonusPackDBModel successfully.",
                  "Inserted SpecialOfferDBModel successfully.", "Inserted PlayerSaveLoginDBModel successfully."}));
}

// Columns are compared as ordered lists, so a renamed, missing or moved column fails just as an
// extra one does. Only the wide GameStatsDBModel is checked by samples instead.
TEST_F(DataServiceTest, TablesHaveTheirColumnsInOrderAndTheirKeyMarks) {
    auto ds = Start();
    auto c = Open();
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"PlayerDataModel",
         {"id",
          "money",
          "diamond",
          "stamina",
          "level",
          "vipLevel",
          "mainHero",
          "name",
          "stageID",
          "raidTicket",
          "zoneID",
          "lastTimePlay",
          "loginDay",
          "Quest",
          "DailyQuest",
          "Tutorial",
          "coinLootBox",
          "gemLootBox",
          "timeCoinLootBoxOpen",
          "timeGemLootBoxOpen",
          "starBonus",
          "fixBug",
          "gift7day",
          "removeAds",
          "bossHunterDaily",
          "numbAdsBossHunter"}},
        {"AllyHeroesDBModel",
         {"indexHero", "charID", "level", "evolutionLevel", "items", "skillLevel", "itemWeapon", "itemArmor",
          "itemArtifact", "skill1Level", "skill2Level", "skill3Level"}},
        {"MainHeroesDBModel",
         {"charID", "level", "evolutionLevel", "itemWeapon", "itemArmor", "itemArtifact", "skill1Level", "skill2Level",
          "skill3Level"}},
        {"ItemsDBModel", {"counterID", "id", "level", "numb", "equip"}},
        {"GameStageDBModel",
         {"id", "stageID", "zoneID", "numbStar", "dailyPlay", "easyMode", "normalMode", "hardMode"}},
        {"ZoneDBModel", {"id", "stageID", "zoneID", "numbStage", "treasureClaim"}},
        {"CastleDBModel", {"id", "level", "heroes", "equip", "leftHero1", "leftHero2", "rightHero1", "rightHero2"}},
        {"PlayerQuestData", {"questID", "Type", "Value1", "Value2", "TargetID", "DailyDate", "DailyCurrentValue"}},
        {"PlayerSaveLoginDBModel", {"id", "login", "sessionKey", "userId", "fbId", "userName", "avatar", "wallet"}},
        {"GamePropertyDB", {"pKey", "pValue"}},
        {"BlackMarketDBModel", {"id", "openTime", "numbOpen", "slotExpand", "numbReset", "listItemID"}},
        {"EventQuestDBModel", {"questID", "currentStep", "status", "questValue", "questType"}},
        {"BossHunterDetailModel", {"bossId", "star"}},
    };
    for (const auto& [table, columns] : cases) EXPECT_EQ(c.TableColumns(table), columns) << table;

    EXPECT_EQ(c.TableColumns("GameStatsDBModel").size(), 39u);
    // Index 21 is the twenty-second column. Together with the total of 39 it catches a column
    // added or dropped before this point.
    EXPECT_EQ(c.TableColumns("GameStatsDBModel")[21], "todayStunZombie");
    // Counts the columns declared as float, since the declared type is part of the schema and the
    // name lists above don't show it.
    EXPECT_EQ(c.ExecuteScalar("SELECT count(*) FROM pragma_table_info('GameStatsDBModel') WHERE type='float'"), 10);

    // Only the stage and quest-counter keys are assigned by the database.
    auto st =
        c.Prepare("SELECT name FROM sqlite_master WHERE type='table' AND sql LIKE '%autoincrement%' ORDER BY name");
    // The trailing underscore is needed because auto is a keyword.
    std::vector<std::string> auto_;
    while (st->Step()) auto_.push_back(*st->ColumnText(0));
    EXPECT_EQ(auto_, (std::vector<std::string>{"GameStageDBModel", "PlayerQuestData"}));
}

// Reads the rows that InitTable writes into an empty save. Optional fields without a default have
// to come back as null, not as empty strings, which is what the EXPECT_FALSE checks on them test.
TEST_F(DataServiceTest, DefaultRowsHoldTheirValues) {
    auto ds = Start();
    auto market = ds->GetAll<quorvel::data::BlackMarketDBModel>();
    ASSERT_EQ(market.size(), 1u);
    EXPECT_EQ(market[0].id, 1);
    EXPECT_EQ(market[0].openTime, "3/23/2021 11:11:32 AM");
    EXPECT_EQ(market[0].slotExpand, 8);
    EXPECT_EQ(market[0].listItemID, "49#19#40#105_1#66_1#41#43_1#123#70_1#144#127#110");

    auto castle = ds->GetAll<CastleDBModel>();
    ASSERT_EQ(castle.size(), 1u);
    EXPECT_EQ(castle[0].id, 1);
    EXPECT_EQ(castle[0].level, 1);
    EXPECT_EQ(castle[0].equip, 1);
    EXPECT_FALSE(castle[0].heroes);

    auto login = ds->GetAll<PlayerSaveLoginDBModel>();
    ASSERT_EQ(login.size(), 1u);
    // The login row has id 0, unlike the market and castle rows, which have id 1.
    EXPECT_EQ(login[0].id, 0);
    EXPECT_EQ(login[0].userName, "Quorvel Quorvel");
    EXPECT_FALSE(login[0].sessionKey);
    EXPECT_FALSE(login[0].wallet);

    auto events = ds->GetAll<quorvel::data::EventDBModel>();
    ASSERT_EQ(events.size(), 12u);
    // One expected event row. The field at is the position in the result, and the other eight
    // follow the order used in the std::tie comparison below.
    struct Want {
        size_t at;
        int id, type, mainId, childId, value, prize, status, current;
    };
    // Samples the first and last row and two between them. In these rows the id is the position
    // plus one, and only the first has a status and a current value other than 0.
    for (const Want& w : {Want{0, 1, 0, 1, 1, 300, 1, 1, 390}, Want{4, 5, 3, 4, 1, 500, 25, 0, 0},
                          Want{7, 8, 3, 4, 4, 50000, 5, 0, 0}, Want{11, 12, 4, 5, 4, 500, 20, 0, 0}}) {
        const auto& e = events[w.at];
        // Both ties must list their fields in the same order, because they are compared position
        // by position.
        EXPECT_EQ(std::tie(e.id, e.eventType, e.eventMainId, e.eventChildId, e.eventValue, e.eventPrize, e.eventStatus,
                           e.currentValue),
                  std::tie(w.id, w.type, w.mainId, w.childId, w.value, w.prize, w.status, w.current))
            << "row " << w.at;
    }
}

// Defaults are decided table by table, by whether the table holds a row at all, and not by whether
// the save is new.
TEST_F(DataServiceTest, DefaultsGoOnlyIntoEmptyTables) {
    {
        // The inner scope destroys this service before the next Start. It leaves events empty and
        // castles with one row that differs from the default.
        auto ds = Start();
        ds->DeleteAll<quorvel::data::EventDBModel>();
        ds->DeleteAll<CastleDBModel>();
        CastleDBModel castle;
        castle.id = 5;
        castle.level = 7;
        ds->Insert(castle);
    }
    LogCapture cap;
    auto ds = Start();
    EXPECT_FALSE(cap.Contains("Database not in Persistent path"));
    // The emptied event table is filled again with its twelve defaults, while the castle row with
    // id 5 and level 7 stays alone and untouched.
    EXPECT_EQ(ds->GetAll<quorvel::data::EventDBModel>().size(), 12u);
    auto castles = ds->GetAll<CastleDBModel>();
    ASSERT_EQ(castles.size(), 1u);
    EXPECT_EQ(castles[0].id, 5);
    EXPECT_EQ(castles[0].level, 7);
    EXPECT_FALSE(cap.Contains("Inserted CastleDBModel"));

    // One event row of any content keeps the defaults out.
    ds->DeleteAll<quorvel::data::EventDBModel>();
    quorvel::data::EventDBModel one;
    one.id = 99;
    ds->Insert(one);
    // This start runs while ds is still open on the same file, so it also relies on the inserted
    // row being visible to a second connection.
    auto again = Start();
    EXPECT_EQ(again->GetAll<quorvel::data::EventDBModel>().size(), 1u);
}

// A packaged database may be older and narrower than the current tables. It is copied into place,
// and then missing columns and tables are added around the rows it already has.
TEST_F(DataServiceTest, APackagedCopyIsCopiedAndCompleted) {
    {
        // The package is written and its connection closed by the end of this scope, before Start
        // copies the file.
        engine::SqliteConnection pkg(packagedDir / "gamedata2.sqlite");
        pkg.ExecuteScript(
            "CREATE TABLE PlayerDataModel(id integer primary key, money integer);"
            "INSERT INTO PlayerDataModel VALUES(1, 4321);"
            "CREATE TABLE IAPStoreDBModel(id integer primary key, packID integer, transactionID varchar,"
            " timeBuy varchar, price varchar);"
            "INSERT INTO IAPStoreDBModel VALUES(1, 7, 't', '3/14/2026', '0.99');");
    }
    LogCapture cap;
    auto ds = Start();
    EXPECT_TRUE(cap.Has("Database not in Persistent path"));
    EXPECT_TRUE(cap.Has("Database written"));
    auto profile = ds->First<PlayerDataModel>();
    ASSERT_TRUE(profile);
    // The packaged value survives the added columns.
    EXPECT_EQ(profile->money, 4321);
    EXPECT_FALSE(profile->name);  // the added column
    EXPECT_EQ(ds->GetAll<IAPStoreDBModel>().size(), 1u);
    auto c = Open();
    // Two columns came with the package, and the other 24 of the 26 were added on start.
    EXPECT_EQ(c.TableColumns("PlayerDataModel").size(), 26u);
}

// The presence of a file decides, not its contents: even a save with one unrelated table keeps its
// place over the package.
TEST_F(DataServiceTest, AnExistingFileIsNeverCopiedOver) {
    {
        engine::SqliteConnection own(DbPath());  // a save of the player's own, however bare
        own.ExecuteScript("CREATE TABLE Own(x integer);");
    }
    {
        engine::SqliteConnection pkg(packagedDir / "gamedata2.sqlite");
        pkg.ExecuteScript("CREATE TABLE Packaged(x integer);");
    }
    LogCapture cap;
    auto ds = Start();
    EXPECT_FALSE(cap.Contains("Database not in Persistent path"));
    auto c = Open();
    EXPECT_FALSE(c.TableExists("Packaged"));
    // The existing file still gets the tables it lacks, so skipping the copy doesn't skip the
    // setup.
    EXPECT_TRUE(c.TableExists("ZoneDBModel"));
}

TEST_F(DataServiceTest, OneFailingTableDoesNotStopTheOthersOrTheDefaults) {
    {
        engine::SqliteConnection c(DbPath());
        // A view that takes the table's name makes the setup of just this one table fail, since
        // SQLite can't add columns to a view. WHERE 0 gives it no rows, so it looks like an empty
        // table and the default insert is tried too, which fails with its own line.
        c.ExecuteScript("CREATE VIEW BlackMarketDBModel AS SELECT 1 AS id WHERE 0;");
    }
    LogCapture cap;
    auto ds = Start();
    EXPECT_EQ(cap.Count("CreateTable error: Cannot add a column to a view"), 1u)
        << ::testing::PrintToString(cap.Texts());
    auto c = Open();
    for (const auto& t : kTables) {
        // This name is a view here, so it is left out of the check that every table exists.
        if (t != "BlackMarketDBModel") {
            EXPECT_TRUE(c.TableExists(t)) << t;
        }
    }
    EXPECT_TRUE(cap.Contains("Error inserting BlackMarketDBModel: "));
    // The castle defaults come right after the market ones, so this shows that the failed insert
    // did not end the run.
    EXPECT_TRUE(cap.Has("Inserted CastleDBModel successfully."));
    EXPECT_EQ(ds->GetAll<quorvel::data::EventDBModel>().size(), 12u);
    EXPECT_EQ(ds->GetAll<PlayerSaveLoginDBModel>().size(), 1u);
}

// Pins down what each write returns, what it logs and what it leaves in the table. GamePropertyDB
// suits this because its key is set by the caller, so clashes and misses are easy to produce.
TEST_F(DataServiceTest, WritesFollowTheirContract) {
    auto ds = Start();
    GamePropertyDB a, b;
    a.pKey = "a";
    a.pValue = "1";
    b.pKey = "b";
    b.pValue = "";
    ASSERT_TRUE(ds->Insert(a));
    ASSERT_TRUE(ds->Insert(b));

    LogCapture cap;
    GamePropertyDB missing;
    missing.pKey = "zzz";
    missing.pValue = "x";
    // Updating a key that isn't there returns false without logging: no row matched, but nothing
    // went wrong in the database.
    EXPECT_FALSE(ds->Update(missing));
    EXPECT_TRUE(cap.Texts().empty());
    EXPECT_FALSE(ds->GetById<GamePropertyDB>(std::string("zzz")));

    GamePropertyDB clash = a;
    clash.pValue = "changed";
    EXPECT_FALSE(ds->Insert(clash));
    EXPECT_TRUE(cap.Has("[DB] Insert<GamePropertyDB> failed: UNIQUE constraint failed: GamePropertyDB.pKey"));
    // The refused insert must not replace the stored row, so "a" still holds "1" and not
    // "changed".
    EXPECT_EQ(ds->GetById<GamePropertyDB>(std::string("a"))->pValue, "1");

    GamePropertyDB c1, c2;
    c1.pKey = "c";
    c2.pKey = "a";
    // The first row is new and the second clashes with the stored "a", so the failure comes after
    // one insert has already gone through.
    std::vector<GamePropertyDB> batch = {c1, c2};
    EXPECT_FALSE(ds->InsertAll(batch));
    EXPECT_TRUE(cap.Contains("[DB] InsertAll<GamePropertyDB> failed: "));
    // The batch is all or nothing: "c" was fine by itself but is gone because "a" failed.
    EXPECT_FALSE(ds->GetById<GamePropertyDB>(std::string("c")));

    cap.Clear();
    // An empty list updates nothing and returns false, again with no log line, so callers can't
    // read false as a database error.
    EXPECT_FALSE(ds->UpdateAll(std::vector<GamePropertyDB>{}));
    EXPECT_TRUE(cap.Texts().empty());
    a.pValue = "10";
    EXPECT_FALSE(ds->UpdateAll(std::vector<GamePropertyDB>{a, missing}));  // count mismatch
    // Unlike InsertAll, a partial UpdateAll keeps what it did. One of two rows matched, so the
    // result is false, yet "a" already holds "10".
    EXPECT_EQ(ds->GetById<GamePropertyDB>(std::string("a"))->pValue, "10");
    // Null and the empty string are different values: "b" was stored as "" and has to read back as
    // null after this update.
    b.pValue = std::nullopt;
    EXPECT_TRUE(ds->UpdateAll(std::vector<GamePropertyDB>{a, b}));
    EXPECT_FALSE(ds->GetById<GamePropertyDB>(std::string("b"))->pValue);

    // Insert-or-update by predicate.
    GamePropertyDB d;
    d.pKey = "d";
    d.pValue = "new";
    // Captures d by reference. No row has key "d" at the first call, so that one inserts; the
    // second finds the row and updates it.
    auto sameKey = [&](const GamePropertyDB& r) { return r.pKey == d.pKey; };
    EXPECT_TRUE(ds->Update<GamePropertyDB>(d, sameKey));
    d.pValue = "newer";
    EXPECT_TRUE(ds->Update<GamePropertyDB>(d, sameKey));
    EXPECT_EQ(ds->GetById<GamePropertyDB>(std::string("d"))->pValue, "newer");

    auto first = ds->First<GamePropertyDB>([](const GamePropertyDB& r) { return r.pValue == "newer"; });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pKey, "d");
    // The capture was cleared before the empty UpdateAll, so this covers everything since then,
    // including the count mismatch.
    EXPECT_TRUE(cap.Texts().empty());
}

// Keys assigned by the database replace whatever the caller put in the object, and Insert writes
// the new key back into it.
TEST_F(DataServiceTest, AutoIncrementedKeysAreAssigned) {
    auto ds = Start();
    GameStageDBModel s1, s2;
    // Both rows ask for id 5. With a key set by the caller the second insert would clash, but here
    // both succeed with different ids.
    s1.id = 5;
    s2.id = 5;
    ASSERT_TRUE(ds->Insert(s1));
    ASSERT_TRUE(ds->Insert(s2));
    EXPECT_NE(s1.id, s2.id);
    // q2 is a copy of q1 made before either is stored, so the two can only get different questIDs
    // from Insert.
    PlayerQuestData q1(quorvel::data::QuestType::Using, 1, 2, 3), q2 = q1;
    ASSERT_TRUE(ds->Insert(q1));
    ASSERT_TRUE(ds->Insert(q2));
    EXPECT_NE(q1.questID, q2.questID);
    auto back = ds->GetById<PlayerQuestData>(q1.questID);
    ASSERT_TRUE(back);
    // The quest type is stored as its name in text, not as a number.
    EXPECT_EQ(back->Type, "Using");
    EXPECT_FALSE(back->DailyDate);
}

// Every operation on a database that cannot serve it: the failure result and
// its one log line.
struct FailureCase {
    const char* name;
    std::function<bool(DataService&)> run;  // true when the safe result came back
    const char* line;                       // the line's opening piece and type
};

// Every case uses ZoneDBModel, so dropping that one table is enough to make each of them fail. The
// list is built on the first call and shared by the tests after that.
const std::vector<FailureCase>& FailureCases() {
    static const std::vector<FailureCase> cases = {
        {"GetAll", [](DataService& d) { return d.GetAll<ZoneDBModel>().empty(); }, "[DB] GetAll<ZoneDBModel> failed: "},
        {"First", [](DataService& d) { return !d.First<ZoneDBModel>(); }, "[DB] First<ZoneDBModel> failed: "},
        {"FirstWhere", [](DataService& d) { return !d.First<ZoneDBModel>([](const ZoneDBModel&) { return true; }); },
         "[DB] First<ZoneDBModel> failed: "},
        {"GetById", [](DataService& d) { return !d.GetById<ZoneDBModel>(1); }, "[DB] GetById<ZoneDBModel> failed: "},
        {"Insert",
         [](DataService& d) {
             ZoneDBModel z;
             // The ids 77, 70 and 71 differ from each other and from the stored row 1, so a key
             // clash can't be the reason for a failed insert.
             z.id = 77;
             return !d.Insert(z);
         },
         "[DB] Insert<ZoneDBModel> failed: "},
        {"InsertAll",
         [](DataService& d) {
             std::vector<ZoneDBModel> rows(2);
             rows[0].id = 70;
             rows[1].id = 71;
             return !d.InsertAll(rows);
         },
         "[DB] InsertAll<ZoneDBModel> failed: "},
        {"Update",
         [](DataService& d) {
             ZoneDBModel z;
             z.id = 1;
             return !d.Update(z);
         },
         "[DB] Update<ZoneDBModel> failed: "},
        {"InsertOrUpdate",
         [](DataService& d) {
             ZoneDBModel z;
             z.id = 1;
             // The overload with a predicate logs as InsertOrUpdate, while First logs the same
             // name with and without a predicate.
             return !d.Update<ZoneDBModel>(z, [](const ZoneDBModel& r) { return r.id == 1; });
         },
         "[DB] InsertOrUpdate<ZoneDBModel> failed: "},
        {"UpdateAll",
         [](DataService& d) {
             std::vector<ZoneDBModel> rows(1);
             rows[0].id = 1;
             return !d.UpdateAll(rows);
         },
         "[DB] UpdateAll<ZoneDBModel> failed: "},
        {"DeleteAll", [](DataService& d) { return !d.DeleteAll<ZoneDBModel>(); },
         "[DB] DeleteAll<ZoneDBModel> failed: "},
    };
    return cases;
}

// Runs the cases against a service that has already been broken by the caller. Each must not
// throw, must return its failure value and must log its opening piece followed by the given
// message. With writesOnly the four reads are skipped, for databases that can still be read.
void ExpectEveryOperationFailsSoftly(DataService& ds, const std::string& message, bool writesOnly) {
    static const std::set<std::string> kReads = {"GetAll", "First", "FirstWhere", "GetById"};
    for (const auto& c : FailureCases()) {
        if (writesOnly && kReads.count(c.name)) continue;
        // A new capture for each case keeps the line count below to that one operation.
        LogCapture cap;
        // Starts as false so that an operation that throws fails the next check as well.
        bool safe = false;
        EXPECT_NO_THROW(safe = c.run(ds)) << c.name;
        EXPECT_TRUE(safe) << c.name;
        EXPECT_TRUE(cap.Has(c.line + message)) << c.name << ": " << ::testing::PrintToString(cap.Texts());
        // Exactly one line, so an operation built from several steps may not report the same
        // failure twice.
        EXPECT_EQ(cap.Texts().size(), 1u) << c.name;
    }
}

TEST_F(DataServiceTest, AfterCloseEveryOperationFailsWithItsLine) {
    auto ds = Start();
    ds->Close();
    EXPECT_EQ(ds->_connection, nullptr);
    ExpectEveryOperationFailsSoftly(*ds, "the database connection is closed", false);
}

TEST_F(DataServiceTest, AMissingTableFailsWithTheDatabasesMessage) {
    auto ds = Start();
    // Drops the table behind the service's back while it is open, so the failure appears only when
    // an operation reaches the table.
    ds->_connection->ExecuteScript("DROP TABLE ZoneDBModel");
    ExpectEveryOperationFailsSoftly(*ds, "no such table: ZoneDBModel", false);
    // A second table shows that both the type in the log line and the name in the message follow
    // the model asked for.
    ds->_connection->ExecuteScript("DROP TABLE IAPStoreDBModel");
    LogCapture cap;
    EXPECT_TRUE(ds->GetAll<IAPStoreDBModel>().empty());
    EXPECT_TRUE(cap.Has("[DB] GetAll<IAPStoreDBModel> failed: no such table: IAPStoreDBModel"));
}

TEST_F(DataServiceTest, AReadOnlyDatabaseRefusesWritesSoftly) {
    auto ds = Start();
    ZoneDBModel z;
    z.id = 1;
    // Stored before writes are blocked, so the update cases have a matching row and the read at
    // the end has something to find.
    ds->Insert(z);
    // SQLite then refuses changes on this connection but still answers queries, which is why only
    // the writes are expected to fail.
    ds->_connection->ExecuteScript("PRAGMA query_only = ON");
    ExpectEveryOperationFailsSoftly(*ds, "attempt to write a readonly database", true);
    // Still one row: none of the refused inserts or the DeleteAll left a trace.
    EXPECT_EQ(ds->GetAll<ZoneDBModel>().size(), 1u);
}

TEST_F(DataServiceTest, ACorruptFileIsSetAsideAtOpenAndTheFreshSaveWorks) {
    {
        std::ofstream out(DbPath(), std::ios::binary);
        // A run of the letter x has no SQLite header, so the file can't be opened as a database.
        out << std::string(4096, 'x');
    }
    LogCapture cap;
    auto ds = Start();
    // The bad file has to be moved away before the tables are created, otherwise each of them
    // would report this error.
    EXPECT_EQ(cap.Count("CreateTable error: file is not a database"), 0u);
    EXPECT_EQ(cap.Count("failed"), 0u);
    // The old file is kept under a .bad name at its full size rather than deleted.
    EXPECT_EQ(std::filesystem::file_size(DbPath() + ".bad"), 4096u);
    EXPECT_NE(DataService::OpenNotice(), "");
    // Compares the count seen by the service with that of a separate connection, which shows that
    // the fresh file at the usual path is the one in use. The fallback of -1 can never equal a
    // size, so a query without a result fails the check.
    EXPECT_EQ(static_cast<int64_t>(ds->GetAll<ZoneDBModel>().size()),
              Open().ExecuteScalar("SELECT COUNT(*) FROM ZoneDBModel").value_or(-1));
}

}  // namespace
