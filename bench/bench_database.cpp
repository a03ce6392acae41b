// Save database speed.
//
// Row writes: 10,000 item rows written in one transaction through the mapping
// layer (row descriptor, cached statements, every value bound) against the
// same writes as hand-written prepared statements on the bare SQLite API, on
// the same file in the same run. Counter: time_vs_raw = the measured batches'
// time over that of raw batches run alternately with them (1.0 = the mapping
// costs nothing; the Raw benchmarks show the noise around 1.0).
//
// Whole-save load: the player store's start on a save of a well-played
// profile (open, table check, default-row check, profile, login and stats
// rows, allies with their index check, items with equip flags, main heroes,
// recipes, quest counters).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataService.h"
#include "data/ItemsDBModel.h"
#include "data/PlayerManager.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/WorkQueue.h"
#include "engine/sqlite/SqliteConnection.h"

using namespace quorvel::data;

namespace {

constexpr int kRows = 10'000;

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        // mkdtemp replaces the six X characters in place, so the path is built in a writable
        // string and read back from it afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Both the mapped connection and the raw handle open this path, so the two sides write the same
// table.
std::filesystem::path WriteFile() { return Folder() / "writes.sqlite"; }

// Keys run from 1 to 10,000 without duplicates. The salt shifts only id (1 to 640) and numb (1 to
// 99): the first row has id 2 and numb 2 with salt 1, but id 4 and numb 4 with salt 3. Two salts
// therefore give the same keys with other values, as an update needs.
std::vector<ItemsDBModel> Rows(int salt) {
    std::vector<ItemsDBModel> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows[i].counterID = i + 1;
        rows[i].id = 1 + (i * 7 + salt) % 640;
        rows[i].level = 1 + i % 30;
        rows[i].numb = 1 + (i + salt) % 99;
        rows[i].equip = i % 17 == 0;
    }
    return rows;
}

engine::SqliteConnection& Mapped() {
    static engine::SqliteConnection conn(WriteFile());
    // The comma expression makes table creation the initializer of a static, so it runs once, on
    // the first call, and before the connection is handed to a caller.
    static const bool created = (conn.CreateTable<ItemsDBModel>(), true);
    (void)created;
    return conn;
}

// A finished write statement steps to SQLITE_DONE, not SQLITE_OK, so both count as success. Other
// codes throw with the connection's last message.
void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

// The same batch by hand: one transaction, one prepared statement, five binds per row.
void RawInsert(sqlite3* db, const std::vector<ItemsDBModel>& rows) {
    // Without an open transaction SQLite would commit after every step, and the batch would
    // measure 10,000 commits instead of one.
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO \"ItemsDBModel\"(\"counterID\",\"id\",\"level\",\"numb\",\"equip\") "
                             "VALUES(?,?,?,?,?)",
                             -1, &st, nullptr),
          db);
    for (const ItemsDBModel& r : rows) {
        sqlite3_bind_int(st, 1, r.counterID);
        sqlite3_bind_int(st, 2, r.id);
        sqlite3_bind_int(st, 3, r.level);
        sqlite3_bind_int(st, 4, r.numb);
        sqlite3_bind_int(st, 5, r.equip);
        Check(sqlite3_step(st), db);
        // A statement must be reset before its parameters can be bound again. The old bindings
        // survive the reset, but the next row overwrites all five.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
}

// Expects the keys to be in the table already: an update that matches no row still steps to
// SQLITE_DONE, so Check would not notice. The update benchmarks fill the table first for this
// reason.
void RawUpdate(sqlite3* db, const std::vector<ItemsDBModel>& rows) {
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "UPDATE \"ItemsDBModel\" SET \"id\"=?,\"level\"=?,\"numb\"=?,\"equip\"=? "
                             "WHERE \"counterID\"=?",
                             -1, &st, nullptr),
          db);
    for (const ItemsDBModel& r : rows) {
        sqlite3_bind_int(st, 1, r.id);
        sqlite3_bind_int(st, 2, r.level);
        sqlite3_bind_int(st, 3, r.numb);
        sqlite3_bind_int(st, 4, r.equip);
        // The key is bound last because its placeholder stands in the WHERE clause, after the four
        // SET columns.
        sqlite3_bind_int(st, 5, r.counterID);
        Check(sqlite3_step(st), db);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
}

void Empty() { Mapped().DeleteAll<ItemsDBModel>(); }

sqlite3* RawHandle() {
    static sqlite3* db = [] {
        // The open below passes no create flag, so the file must exist first; this call creates it
        // together with its table.
        Mapped();
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(WriteFile().c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open the bench file");
        }
        return h;
    }();
    return db;
}

double Seconds(const std::chrono::steady_clock::time_point& t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Each iteration runs the raw batch (untimed by the framework) and then the
// measured batch, each after `setup`; time_vs_raw is the measured total over
// the raw total of the same iterations, so both see the same machine state.
template <typename Setup, typename Raw, typename F>
void Compared(benchmark::State& state, Setup&& setup, Raw&& raw, F&& body) {
    double measured = 0, rawTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup();
        auto t0 = std::chrono::steady_clock::now();
        raw();
        rawTotal += Seconds(t0);
        // The raw batch has just changed the table, so it is prepared again; otherwise a measured
        // insert would meet the keys 1 to 10,000 already present.
        setup();
        state.ResumeTiming();
        t0 = std::chrono::steady_clock::now();
        body();
        measured += Seconds(t0);
    }
    // With 30 ms measured against 25 ms raw the counter reads 1.2. Zero is reported when no raw
    // time was collected.
    state.counters["time_vs_raw"] = rawTotal > 0 ? measured / rawTotal : 0;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

void BM_MappedInsert10k(benchmark::State& state) {
    std::vector<ItemsDBModel> rows = Rows(1);
    Compared(
        state, Empty, [&] { RawInsert(RawHandle(), rows); }, [&] { Mapped().InsertAll(rows); });
    // The table was emptied just before the last measured batch, so exactly one batch of rows must
    // remain.
    if (Mapped().Count<ItemsDBModel>() != kRows) state.SkipWithError("rows missing");
}
BENCHMARK(BM_MappedInsert10k)->Unit(benchmark::kMillisecond);

void BM_RawInsert10k(benchmark::State& state) {
    const auto rows = Rows(1);
    Compared(
        state, Empty, [&] { RawInsert(RawHandle(), rows); }, [&] { RawInsert(RawHandle(), rows); });
}
BENCHMARK(BM_RawInsert10k)->Unit(benchmark::kMillisecond);

void BM_MappedUpdate10k(benchmark::State& state) {
    // An insert benchmark run earlier in the same process leaves rows with the same keys, which
    // the seed insert would collide with.
    Empty();
    auto seed = Rows(0);
    Mapped().InsertAll(seed);
    const auto rows = Rows(3);
    // The setup does nothing because updates neither add nor remove rows: both batches can run
    // over the one seeded table.
    Compared(
        state, [] {}, [&] { RawUpdate(RawHandle(), rows); }, [&] { Mapped().UpdateAll(rows); });
}
BENCHMARK(BM_MappedUpdate10k)->Unit(benchmark::kMillisecond);

// Raw updates stand on both sides here, over a table seeded in the same way as for the mapped
// benchmark, so the two ratios can be compared.
void BM_RawUpdate10k(benchmark::State& state) {
    Empty();
    auto seed = Rows(0);
    Mapped().InsertAll(seed);
    const auto rows = Rows(3);
    Compared(
        state, [] {}, [&] { RawUpdate(RawHandle(), rows); }, [&] { RawUpdate(RawHandle(), rows); });
}
BENCHMARK(BM_RawUpdate10k)->Unit(benchmark::kMillisecond);

// A save after a long play: 100 stages, 10 zones, 40 allies, 4 main heroes,
// 400 item stacks, 60 recipes, 300 quest counters, 80 properties.
void BuildWholeSave(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::create_directories(dataDir);
    engine::DataFolder::Set(dataDir);
    DataService::SetPackagedFolder(dataDir / "no-package");
    {
        // The service lives only in this inner block, so it is destroyed before the caller starts
        // loading the save.
        DataService ds("gamedata2.sqlite");
        ds.InitTable();
        engine::SqliteConnection& c = ds.Conn();
        // One transaction spans all 995 inserts, which spares a commit for each row.
        c.RunInTransaction([&] {
            c.Execute(
                "INSERT INTO PlayerDataModel(id, money, diamond, zoneID, stageID, Tutorial, loginDay, "
                "lastTimePlay, name, fixBug) VALUES(1, 123456, 789, 10, 10, 9, 12, '638452296000000000', "
                "'Guest 42', 1)");
            for (int zone = 1; zone <= 10; ++zone) {
                // No column names are given here, nor for items, recipes and properties below, so
                // these inserts depend on the number and order of the table's columns.
                c.Execute("INSERT INTO ZoneDBModel VALUES(?, 10, ?, 0, 2)", zone, zone);
                for (int stage = 1; stage <= 10; ++stage) {
                    c.Execute(
                        "INSERT INTO GameStageDBModel(stageID, zoneID, numbStar, dailyPlay, easyMode) "
                        "VALUES(?, ?, 3, 1, 1)",
                        stage, zone);
                }
            }
            // charID cycles through 1 to 9: ally 8 gets 9 and ally 9 gets 1 again. The first ten
            // allies get itemArmor 1 to 10, numbers that exist as keys among the 400 items written
            // below; the others get 0.
            for (int a = 1; a <= 40; ++a) {
                c.Execute(
                    "INSERT INTO AllyHeroesDBModel(indexHero, charID, level, evolutionLevel, items, skillLevel, "
                    "itemArmor) VALUES(?, ?, 20, 2, '', '1', ?)",
                    a, 1 + a % 9, a <= 10 ? a : 0);
            }
            for (int h = 1; h <= 4; ++h) {
                c.Execute(
                    "INSERT INTO MainHeroesDBModel(charID, level, evolutionLevel, itemWeapon) VALUES(?, 30, 3, ?)", h,
                    100 + h);
            }
            // Since i stops at 400, id runs from 2 to 401 and never wraps at 640, while level
            // cycles through 1 to 20 and numb through 1 to 5.
            for (int i = 1; i <= 400; ++i) {
                c.Execute("INSERT INTO ItemsDBModel VALUES(?, ?, ?, ?, 0)", i, 1 + i % 640, 1 + i % 20, 1 + i % 5);
            }
            for (int r = 1; r <= 60; ++r) c.Execute("INSERT INTO CraftDBModel VALUES(?, ?, 1)", r, r);
            for (int q = 1; q <= 300; ++q) {
                c.Execute(
                    "INSERT INTO PlayerQuestData(Type, Value1, Value2, TargetID, DailyDate, DailyCurrentValue) "
                    "VALUES('Kill', 100, -1, ?, '03/05/2024', 4)",
                    q);
            }
            for (int p = 1; p <= 80; ++p) {
                c.Execute("INSERT INTO GamePropertyDB VALUES(?, ?)", "event.collect." + std::to_string(p) + ".value",
                          std::to_string(p));
            }
        });
    }
}

void BM_WholeSaveLoad(benchmark::State& state) {
    // Console logging is turned off so that printing does not count towards the load time.
    engine::Log::SetConsoleEnabled(false);
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    const auto dataDir = Folder() / "save";
    BuildWholeSave(dataDir);
    engine::Preferences::Shared().Open(dataDir);
    using quorvel::data::PlayerManager;
    size_t items = 0;
    for (auto _ : state) {
        // The session is reset so that each iteration measures a start of the store and not the
        // reuse of one already loaded.
        quorvel::shell::GameSession::Current().ResetAll();
        PlayerManager* store = PlayerManager::GetInstance();
        store->SetPlayerData(store->GetSavePlayerDataModel());
        store->GetPlayerData();
        auto heroes = store->GetListMainHeroes();
        auto all = store->LoadAllItems();
        auto crafts = store->GetListCraft();
        // Only items, main heroes, recipes and quest counters are added up; a null recipe list
        // counts as 0. Allies, stages, zones and properties are not part of the number.
        items = all.size() + heroes.size() + (crafts ? crafts->size() : 0) + store->_questData.size();
        benchmark::DoNotOptimize(items);
        // Work the load has queued on the main queue runs inside the iteration, so its cost is
        // counted and it does not pile up for the next one.
        engine::WorkQueue::Main().RunPending();
    }
    state.counters["rows"] = static_cast<double>(items);
    quorvel::shell::GameSession::Current().ResetAll();
    engine::DataFolder::Set("");
    // The sum is 764, matching the rows BuildWholeSave wrote for those four tables. The value
    // checked comes from the last iteration.
    if (items != 400 + 4 + 60 + 300) state.SkipWithError("the save did not load whole");
}
BENCHMARK(BM_WholeSaveLoad)->Unit(benchmark::kMillisecond);

}  // namespace
