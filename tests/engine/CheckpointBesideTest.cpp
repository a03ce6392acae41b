/*
 * Checks that a long write-ahead log is moved into the database file by the background worker, and
 * that SQLite's own checkpoints take over once the helper is gone. Rows are written in single
 * commits, the worker is allowed to finish, and the database file is then copied without its log
 * to see which rows it really holds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/BackgroundWork.h"
#include "engine/sqlite/CheckpointBeside.h"
#include "engine/sqlite/SqliteConnection.h"
#include "support/Files.h"

namespace fs = std::filesystem;
using engine::SqliteConnection;

namespace {

// Waits until every job queued on the engine's worker so far has run (they
// run in order).
void WaitForTheWorker() {
    // The queue keeps its order, so once this empty job has run, any checkpoint queued earlier has
    // run too. The time limit turns a stuck worker into a failure instead of a hang.
    const auto done = engine::BackgroundWork::Shared().Run([] {});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done->load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(done->load());
}

// Rows in `file` alone, as a copy without its log reads it.
int64_t RowsInTheFileItself(const fs::path& file, const fs::path& copy) {
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    SqliteConnection c(copy);
    // The table's own creation may still be in the log; the copy then has no table, which counts
    // as no rows.
    if (!c.TableExists("t")) return 0;
    return c.ExecuteScalar("SELECT COUNT(*) FROM t").value_or(-1);
}

// One transaction makes one commit, so the log grows by the whole batch at once. Ids run on from
// `from`, which must be the number of rows already written or the primary key clashes.
void Fill(SqliteConnection& c, int from, int rows) {
    engine::SqliteTransaction tx(c);
    for (int i = from; i < from + rows; ++i)
        c.Execute("INSERT INTO t (id, text) VALUES (?, ?)", i, std::string(200, static_cast<char>('a' + i % 26)));
    tx.Commit();
}

}  // namespace

TEST(CheckpointBeside, ALongLogIsCopiedIntoTheFileBesideTheCommit) {
    testsupport::TempFolder tmp;
    const fs::path file = tmp / "save.db";
    SqliteConnection c(file);
    c.ExecuteScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    c.ExecuteScript("CREATE TABLE t (id INTEGER PRIMARY KEY, text TEXT NOT NULL);");
    engine::CheckpointBeside checkpoints(c, 50);
    WaitForTheWorker();
    // Setup may already have caused a checkpoint, so later counts are relative to this one.
    const int start = checkpoints.completed();

    struct Case {
        const char* name;
        int rows;          // written in one commit
        bool checkpoints;  // the log passes the threshold
    };
    const Case cases[] = {
        {"a short commit stays in the log", 20, false},
        {"a long commit goes into the file", 2000, true},
        {"and so does the next one", 3000, true},
    };
    int written = 0;
    int expected = start;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Fill(c, written, k.rows);
        written += k.rows;
        WaitForTheWorker();
        if (k.checkpoints) ++expected;
        EXPECT_EQ(checkpoints.completed(), expected);
        if (k.checkpoints) {
            EXPECT_EQ(RowsInTheFileItself(file, tmp / "copy.db"), written);
        }
        EXPECT_EQ(c.ExecuteScalar("SELECT COUNT(*) FROM t"), written) << "the connection reads every row";
    }
}

TEST(CheckpointBeside, ItsEndGivesTheCheckpointsBackToTheCommits) {
    testsupport::TempFolder tmp;
    const fs::path file = tmp / "save.db";
    SqliteConnection c(file);
    c.ExecuteScript("PRAGMA journal_mode=WAL; CREATE TABLE t (id INTEGER PRIMARY KEY, text TEXT NOT NULL);");
    {
        // The inner block ends the helper while the connection stays open, which is the moment
        // under test.
        engine::CheckpointBeside checkpoints(c, 50);
        Fill(c, 0, 10);
    }
    // SQLite's own threshold: a commit past a thousand pages copies the log itself.
    Fill(c, 10, 25000);
    // No wait is needed, as SQLite copies the log within the commit. 25000 rows of 200 characters
    // fill over 1200 pages of 4096 bytes, and the ten earlier rows move along with them.
    EXPECT_EQ(RowsInTheFileItself(file, tmp / "copy.db"), 25010);
}
