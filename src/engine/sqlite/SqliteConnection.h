#pragma once
// A connection to one SQLite database file and the mapping of row types onto
// its tables (see SqliteTable). Every operation throws SqliteError with the
// database's own message on failure; callers that must not fail catch it.
//
// Statements are prepared once per SQL text and kept for the life of the
// connection. Every value is bound as a parameter.
//
// Transactions nest: each SqliteTransaction is a savepoint, so a batched
// write inside a larger transaction rolls back with it.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/sqlite/SqliteError.h"
#include "engine/sqlite/SqliteStatement.h"
#include "engine/sqlite/SqliteTable.h"

namespace engine {

class SqliteConnection;

// What CreateTable did.
enum class SqliteCreateResult { Created, Migrated, Unchanged };

// A prepared statement lent from the connection's cache; reset (bindings
// cleared) when the lease ends.
class SqliteStatementLease {
public:
    SqliteStatementLease(SqliteStatement* cached, bool* inUse, std::unique_ptr<SqliteStatement> own);
    ~SqliteStatementLease();
    SqliteStatementLease(SqliteStatementLease&& other) noexcept;
    SqliteStatementLease(const SqliteStatementLease&) = delete;
    SqliteStatementLease& operator=(const SqliteStatementLease&) = delete;
    SqliteStatementLease& operator=(SqliteStatementLease&&) = delete;

    SqliteStatement& operator*() const { return *st_; }
    SqliteStatement* operator->() const { return st_; }

private:
    SqliteStatement* st_;
    bool* inUse_;
    std::unique_ptr<SqliteStatement> own_;
};

// Begins a savepoint; rolls it back when the guard ends without Commit
// (including when an exception leaves the scope).
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();
    void Rollback();

private:
    SqliteConnection& connection_;
    std::string name_;
    bool done_ = false;
};

class SqliteConnection {
public:
    // SQLite's open flags ReadWrite | Create (value 6).
    static constexpr int kReadWriteCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

    // Opens (and with kReadWriteCreate creates) the file; throws SqliteError.
    explicit SqliteConnection(const std::filesystem::path& path, int flags = kReadWriteCreate);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& DatabasePath() const { return path_; }
    sqlite3* handle() const { return db_; }

    // A cached prepared statement for `sql`.
    SqliteStatementLease Prepare(std::string_view sql);

    // Plain statements with bound parameters; Execute returns the number of
    // rows changed (sqlite3_changes).
    template <class... Args>
    int Execute(std::string_view sql, const Args&... args) {
        auto st = Prepare(sql);
        BindAll(*st, 1, args...);
        st->Run();
        return Changes();
    }
    // The first column of the first row as an integer, or nullopt for no row.
    template <class... Args>
    std::optional<int64_t> ExecuteScalar(std::string_view sql, const Args&... args) {
        auto st = Prepare(sql);
        BindAll(*st, 1, args...);
        if (!st->Step()) return std::nullopt;
        if (st->IsNull(0)) return std::nullopt;
        return st->ColumnInt64(0);
    }
    // Several statements without parameters (schema scripts, PRAGMAs).
    void ExecuteScript(const std::string& sql);

    int Changes() const;
    int64_t LastInsertRowId() const;

    // Names of the stored table's columns in table order (empty when the
    // table does not exist).
    std::vector<std::string> TableColumns(const std::string& table);
    bool TableExists(const std::string& table);

    // --- Row mapping -------------------------------------------------------

    // Creates the table when missing; adds every column the row type has and
    // the stored table lacks.
    template <class T>
    SqliteCreateResult CreateTable() {
        const SqliteTable<T>& t = SqliteSchemaOf<T>();
        std::vector<std::string> have = TableColumns(t.name());
        if (have.empty()) {
            Execute(t.createSql());
            return SqliteCreateResult::Created;
        }
        bool added = false;
        for (const auto& c : t.columns()) {
            bool found = false;
            for (const auto& h : have) {
                if (EqualsNoCase(h, c.name)) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                ExecuteScript("ALTER TABLE " + SqliteQuote(t.name()) + " ADD COLUMN " +
                              SqliteTable<T>::ColumnDefinition(c, false));
                added = true;
            }
        }
        return added ? SqliteCreateResult::Migrated : SqliteCreateResult::Unchanged;
    }

    template <class T>
    void DropTable() {
        Execute(SqliteSchemaOf<T>().dropSql());
    }

    // Every row in stored order.
    template <class T>
    std::vector<T> GetAll() {
        const SqliteTable<T>& t = SqliteSchemaOf<T>();
        auto st = Prepare(t.selectAllSql());
        std::vector<T> rows;
        while (st->Step()) rows.push_back(t.ReadRow(*st));
        return rows;
    }

    // The first row in stored order.
    template <class T>
    std::optional<T> First() {
        const SqliteTable<T>& t = SqliteSchemaOf<T>();
        auto st = Prepare(t.selectFirstSql());
        if (!st->Step()) return std::nullopt;
        return t.ReadRow(*st);
    }

    // The row whose primary key equals `key`.
    template <class T, class K>
    std::optional<T> Find(const K& key) {
        const SqliteTable<T>& t = SqliteSchemaOf<T>();
        auto st = Prepare(RequireKeyed(t.selectByKeySql(), t.name()));
        st->Bind(1, key);
        if (!st->Step()) return std::nullopt;
        return t.ReadRow(*st);
    }

    // Rows of the table (columns in declaration order) for a query whose
    // text the caller supplies, e.g. "SELECT ... FROM X WHERE a=?".
    template <class T, class... Args>
    std::vector<T> Query(std::string_view sql, const Args&... args) {
        const SqliteTable<T>& t = SqliteSchemaOf<T>();
        auto st = Prepare(sql);
        BindAll(*st, 1, args...);
        std::vector<T> rows;
        while (st->Step()) rows.push_back(t.ReadRow(*st));
        return rows;
    }

    template <class T>
    int64_t Count() {
        return ExecuteScalar(SqliteSchemaOf<T>().countSql()).value_or(0);
    }

    // Inserts every column; an auto-increment key is assigned by the
    // database and written back into `row`. Returns the rows added (1).
    template <class T>
    int Insert(T& row) {
        const SqliteTable<T>& t = SqliteSchemaOf<T>();
        auto st = Prepare(t.insertSql());
        return InsertWith(*st, t, row);
    }

    // INSERT OR REPLACE of every column, the key included.
    template <class T>
    int InsertOrReplace(const T& row) {
        const SqliteTable<T>& t = SqliteSchemaOf<T>();
        auto st = Prepare(t.insertOrReplaceSql());
        t.BindColumns(*st, row, false);
        st->Run();
        return Changes();
    }

    // Inserts every row in one transaction; none stays inserted on failure.
    template <class T>
    int InsertAll(std::vector<T>& rows) {
        const SqliteTable<T>& t = SqliteSchemaOf<T>();
        SqliteTransaction tx(*this);
        int changed = 0;
        {
            auto st = Prepare(t.insertSql());
            for (T& row : rows) changed += InsertWith(*st, t, row);
        }
        tx.Commit();
        return changed;
    }

    // Overwrites every other column of the stored row with `row`'s key.
    // Returns the rows changed (0 when no row has that key).
    template <class T>
    int Update(const T& row) {
        const SqliteTable<T>& t = SqliteSchemaOf<T>();
        auto st = Prepare(RequireKeyed(t.updateSql(), t.name()));
        return UpdateWith(*st, t, row);
    }

    // Updates every row by its key in one transaction; returns the total of
    // rows changed.
    template <class T>
    int UpdateAll(const std::vector<T>& rows) {
        const SqliteTable<T>& t = SqliteSchemaOf<T>();
        SqliteTransaction tx(*this);
        int changed = 0;
        {
            auto st = Prepare(RequireKeyed(t.updateSql(), t.name()));
            for (const T& row : rows) changed += UpdateWith(*st, t, row);
        }
        tx.Commit();
        return changed;
    }

    // Deletes the stored row with `row`'s key.
    template <class T>
    int Delete(const T& row) {
        const SqliteTable<T>& t = SqliteSchemaOf<T>();
        auto st = Prepare(RequireKeyed(t.deleteByKeySql(), t.name()));
        t.BindKey(*st, 1, row);
        st->Run();
        return Changes();
    }

    template <class T, class K>
    int DeleteByKey(const K& key) {
        const SqliteTable<T>& t = SqliteSchemaOf<T>();
        auto st = Prepare(RequireKeyed(t.deleteByKeySql(), t.name()));
        st->Bind(1, key);
        st->Run();
        return Changes();
    }

    template <class T>
    int DeleteAll() {
        return Execute(SqliteSchemaOf<T>().deleteAllSql());
    }

    // Runs `fn` inside a transaction: committed when it returns, rolled back
    // when it throws (the error goes on to the caller).
    template <class F>
    void RunInTransaction(F&& fn) {
        SqliteTransaction tx(*this);
        fn();
        tx.Commit();
    }

private:
    friend class SqliteTransaction;

    template <class T>
    int InsertWith(SqliteStatement& st, const SqliteTable<T>& t, T& row) {
        t.BindColumns(st, row, true);
        st.Run();  // a failing step resets the statement itself
        st.Rewind();
        const int changed = Changes();
        if (t.hasAutoIncrementKey()) t.SetIntegerKey(row, LastInsertRowId());
        return changed;
    }

    template <class T>
    int UpdateWith(SqliteStatement& st, const SqliteTable<T>& t, const T& row) {
        t.BindForUpdate(st, row);
        st.Run();  // a failing step resets the statement itself
        st.Rewind();
        return Changes();
    }

    static bool EqualsNoCase(std::string_view a, std::string_view b);
    static const std::string& RequireKeyed(const std::string& sql, const std::string& table);
    sqlite3* Handle() const;

    static void BindAll(SqliteStatement&, int) {}
    template <class A, class... Rest>
    static void BindAll(SqliteStatement& st, int index, const A& a, const Rest&... rest) {
        if constexpr (std::is_same_v<A, std::nullptr_t>) {
            st.BindNull(index);
        } else {
            st.Bind(index, a);
        }
        BindAll(st, index + 1, rest...);
    }

    struct CachedStatement {
        std::unique_ptr<SqliteStatement> statement;
        bool inUse = false;
    };

    sqlite3* db_ = nullptr;
    std::string path_;
    std::unordered_map<std::string, CachedStatement> cache_;
    int savepointDepth_ = 0;
    int savepointSerial_ = 0;
};

}  // namespace engine
