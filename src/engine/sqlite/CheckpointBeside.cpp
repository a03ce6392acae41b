#include "engine/sqlite/CheckpointBeside.h"

#include <atomic>
#include <string>

#include "engine/BackgroundWork.h"
#include "engine/Log.h"

namespace engine {

struct CheckpointBeside::State {
    std::string path;
    int pages = 0;
    std::atomic<bool> queued{false};
    std::atomic<int> completed{0};
};

namespace {

void Checkpoint(CheckpointBeside::State& state) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(state.path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        // A statement, not sqlite3_wal_checkpoint: a connection finds the
        // log only once it has read the file, which a statement does first.
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA wal_checkpoint(PASSIVE)", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                rc = SQLITE_OK;
                // (busy, pages in the log, pages copied): done when all were copied.
                if (sqlite3_column_int(st, 0) == 0 && sqlite3_column_int(st, 1) >= 0 &&
                    sqlite3_column_int(st, 2) == sqlite3_column_int(st, 1))
                    state.completed.fetch_add(1);
            }
        }
        sqlite3_finalize(st);
    }
    // Busy (another checkpoint) or a save that is gone is not worth a line;
    // anything else is.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED && rc != SQLITE_CANTOPEN)
        Log::Warning("[DB] a checkpoint of " + state.path + " failed: " + (db ? sqlite3_errmsg(db) : "no connection"));
    sqlite3_close_v2(db);
}

int OnCommit(void* context, sqlite3*, const char*, int pages) {
    // The hook holds the state weakly through the connection's lifetime; the
    // job holds it strongly while it runs.
    auto& owner = *static_cast<std::shared_ptr<CheckpointBeside::State>*>(context);
    if (pages < owner->pages || owner->queued.exchange(true)) return SQLITE_OK;
    std::shared_ptr<CheckpointBeside::State> state = owner;
    BackgroundWork::Shared().Run([state] {
        state->queued.store(false);  // commits from here on may queue the next one
        Checkpoint(*state);
    });
    return SQLITE_OK;
}

}  // namespace

CheckpointBeside::CheckpointBeside(SqliteConnection& connection, int pages)
    : connection_(connection), state_(std::make_shared<State>()) {
    state_->path = connection.DatabasePath();
    state_->pages = pages;
    sqlite3_wal_autocheckpoint(connection_.handle(), 0);
    sqlite3_wal_hook(connection_.handle(), &OnCommit, &state_);
}

CheckpointBeside::~CheckpointBeside() {
    // Back to SQLite's own checkpoints (this replaces the hook).
    if (connection_.handle() != nullptr) sqlite3_wal_autocheckpoint(connection_.handle(), kDefaultPages);
}

int CheckpointBeside::completed() const { return state_->completed.load(); }

}  // namespace engine
