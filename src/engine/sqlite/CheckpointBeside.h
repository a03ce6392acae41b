#pragma once
// Checkpoints of a write-ahead log beside the frame.
//
// SQLite copies a connection's log back into the database file when a commit
// leaves it longer than a thousand pages, inside that commit: megabytes
// written and flushed to disk on the frame that committed (a pulled cloud
// save, a big reward). CheckpointBeside takes that copy over: the
// connection's commits no longer checkpoint, and once the log passes
// `pages` a job on the engine's worker runs a passive checkpoint through a
// connection of its own, which waits for no reader or writer. Commits are as
// durable as before; only the copy into the database file moves.
#include <memory>

#include "engine/sqlite/SqliteConnection.h"

namespace engine {

class CheckpointBeside {
public:
    static constexpr int kDefaultPages = 1000;  // SQLite's own threshold

    // Takes over the checkpoints of `connection` (opened on a file in WAL
    // mode) for as long as this object lives; the connection must outlive it.
    explicit CheckpointBeside(SqliteConnection& connection, int pages = kDefaultPages);
    ~CheckpointBeside();
    CheckpointBeside(const CheckpointBeside&) = delete;
    CheckpointBeside& operator=(const CheckpointBeside&) = delete;

    // Checkpoints beside the frame so far that copied the whole log.
    int completed() const;

    struct State;

private:
    SqliteConnection& connection_;
    std::shared_ptr<State> state_;
};

}  // namespace engine
