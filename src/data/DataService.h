#pragma once
// The one access object to the save database. It finds the file in the data
// folder (copying the packaged one when it is missing), creates the game's
// tables and default rows, and offers typed table operations that never let
// an error escape: each logs one line "[DB] <Op><<Type>> failed: <message>"
// and returns a safe value.
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/sqlite/CheckpointBeside.h"
#include "engine/sqlite/SqliteConnection.h"

namespace quorvel::data {

class DataService {
public:
    // Opens "{data folder}/{databaseName}", first copying the packaged file of
    // that name when the data folder has none. The file is checked first
    // (SQLite's quick check): a damaged one is moved aside to
    // "{databaseName}.bad" (its write-ahead log with it), a fresh save is
    // started and OpenNotice() says so. Throws, with a message for the
    // player, when the save cannot be written or opened at all.
    explicit DataService(const std::string& databaseName);
    ~DataService();
    DataService(const DataService&) = delete;
    DataService& operator=(const DataService&) = delete;

    // Where the packaged database is looked for: a folder set here, or by
    // default the asset roots (the packaged assets, then the generated ones).
    // Without a packaged file the new database starts empty.
    static void SetPackagedFolder(const std::filesystem::path& folder);
    static std::filesystem::path PackagedFolder();
    static std::filesystem::path PackagedFile(const std::string& databaseName);

    // Creates the twenty tables in order, each in its own guarded step, then
    // the default rows of empty tables.
    void InitTable();
    void Close();

    const std::string& databasePath() const { return path_; }

    // What the player should be told about the last open ("" when nothing
    // went wrong): a damaged save that was kept aside and replaced. Two
    // sentences on two lines.
    static const std::string& OpenNotice();

    // The open connection, or null after Close. Managers use it directly for
    // what the table operations do not offer.
    std::unique_ptr<engine::SqliteConnection> _connection;

    // A unit of writes that commits whole or not at all (a won level's
    // rows): every write from BeginUnit to EndUnit goes into one transaction,
    // across frames (queued writes included). A write that fails inside it
    // marks the unit failed; EndUnit then rolls everything back. False from
    // BeginUnit when a unit is already open or the save is closed.
    bool BeginUnit();
    // Commits the unit; false, with `error` saying why, when a write in it
    // failed or the commit did (nothing of the unit stays then).
    bool EndUnit(std::string& error);
    // Rolls an open unit back (its owner is gone before it could end it).
    void CancelUnit();
    bool InUnit() const { return unit_ != nullptr; }

    // The lock the player store's single-row saves hold while they write.
    std::recursive_mutex& monitor() { return monitor_; }

    template <class T>
    std::vector<T> GetAll() {
        try {
            return Conn().GetAll<T>();
        } catch (const std::exception& e) {
            Fail("GetAll<", Name<T>(), e);
            return {};
        }
    }

    template <class T>
    std::optional<T> First() {
        try {
            return Conn().First<T>();
        } catch (const std::exception& e) {
            Fail("First<", Name<T>(), e);
            return std::nullopt;
        }
    }

    // The first row in stored order for which `predicate` holds.
    template <class T>
    std::optional<T> First(const std::function<bool(const T&)>& predicate) {
        try {
            for (T& row : Conn().GetAll<T>()) {
                if (!predicate || predicate(row)) return std::move(row);
            }
            return std::nullopt;
        } catch (const std::exception& e) {
            Fail("First<", Name<T>(), e);
            return std::nullopt;
        }
    }

    template <class T, class K>
    std::optional<T> GetById(const K& key) {
        try {
            return Conn().Find<T>(key);
        } catch (const std::exception& e) {
            Fail("GetById<", Name<T>(), e);
            return std::nullopt;
        }
    }

    // An auto-increment key assigned by the database is written into `row`.
    template <class T>
    bool Insert(T& row) {
        try {
            Conn().Insert(row);
            return true;
        } catch (const std::exception& e) {
            Fail("Insert<", Name<T>(), e);
            return false;
        }
    }

    // All rows in one transaction; on failure none stays inserted.
    template <class T>
    bool InsertAll(std::vector<T>& rows) {
        try {
            Conn().InsertAll(rows);
            return true;
        } catch (const std::exception& e) {
            Fail("InsertAll<", Name<T>(), e);
            return false;
        }
    }

    // True when a stored row with the key changed; false (no log line) when
    // none has it.
    template <class T>
    bool Update(const T& row) {
        try {
            return Conn().Update(row) > 0;
        } catch (const std::exception& e) {
            Fail("Update<", Name<T>(), e);
            return false;
        }
    }

    // Insert-or-update: when some stored row satisfies `predicate`, updates
    // `row` by its key; otherwise inserts it.
    template <class T>
    bool Update(T& row, const std::function<bool(const T&)>& predicate) {
        try {
            bool found = false;
            for (const T& stored : Conn().GetAll<T>()) {
                if (predicate(stored)) {
                    found = true;
                    break;
                }
            }
            if (found) {
                Conn().Update(row);
            } else {
                Conn().Insert(row);
            }
            return true;
        } catch (const std::exception& e) {
            Fail("InsertOrUpdate<", Name<T>(), e);
            return false;
        }
    }

    // False without a log line for an empty list; otherwise true when every
    // row changed one stored row (one transaction).
    template <class T>
    bool UpdateAll(const std::vector<T>& rows) {
        if (rows.empty()) return false;
        try {
            return Conn().UpdateAll(rows) == static_cast<int>(rows.size());
        } catch (const std::exception& e) {
            Fail("UpdateAll<", Name<T>(), e);
            return false;
        }
    }

    template <class T>
    bool DeleteAll() {
        try {
            Conn().DeleteAll<T>();
            return true;
        } catch (const std::exception& e) {
            Fail("DeleteAll<", Name<T>(), e);
            return false;
        }
    }

    // The open connection; throws when it was closed.
    engine::SqliteConnection& Conn();

private:
    template <class T>
    static const std::string& Name() {
        return engine::SqliteSchemaOf<T>().name();
    }
    void Fail(const char* op, const std::string& name, const std::exception& e) {
        const std::string what = std::string(op) + name + "> failed: " + e.what();
        engine::Log::Error("[DB] " + what);
        if (unit_ && unitError_.empty()) unitError_ = what;
    }

    template <class T>
    void CreateTableStep();

    std::string path_;
    std::unique_ptr<engine::CheckpointBeside> checkpoints_;  // goes before the connection
    std::unique_ptr<engine::SqliteTransaction> unit_;
    std::string unitError_;
    std::recursive_mutex monitor_;
};

}  // namespace quorvel::data
