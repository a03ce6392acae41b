/*
 * Wraps one SQLite connection, turning failed calls into SqliteError. Prepare keeps compiled
 * statements by their SQL text and lends them out through leases, which reset them on return.
 * Transactions are savepoints, so they can nest. Close destroys the kept statements, so leases
 * have to be given back before it.
 */
#include "engine/sqlite/SqliteConnection.h"
#include "engine/Text.h"

#include <cctype>
#include <utility>

namespace engine {

// --- SqliteStatementLease --------------------------------------------------

SqliteStatementLease::SqliteStatementLease(SqliteStatement* cached, bool* inUse, std::unique_ptr<SqliteStatement> own)
    : st_(own ? own.get() : cached), inUse_(own ? nullptr : inUse), own_(std::move(own)) {
    if (inUse_) *inUse_ = true;
}

// The source is emptied so that its destructor neither resets the statement nor marks it free
// while the new lease uses it.
SqliteStatementLease::SqliteStatementLease(SqliteStatementLease&& other) noexcept
    : st_(std::exchange(other.st_, nullptr)),
      inUse_(std::exchange(other.inUse_, nullptr)),
      own_(std::move(other.own_)) {}

SqliteStatementLease::~SqliteStatementLease() {
    if (st_) st_->Reset();
    if (inUse_) *inUse_ = false;
}

// --- SqliteTransaction -----------------------------------------------------

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
    // Each name is new, because RELEASE and ROLLBACK TO pick the latest savepoint of that name.
    // The depth is raised last: if SAVEPOINT throws, no destructor runs to lower it.
    name_ = "quorvel_sp" + std::to_string(++connection_.savepointSerial_);
    connection_.ExecuteScript("SAVEPOINT " + name_);
    ++connection_.savepointDepth_;
}

// Leaving the scope without Commit, as when an exception passes through, undoes the work.
SqliteTransaction::~SqliteTransaction() {
    if (done_) return;
    try {
        Rollback();
    } catch (...) {
        // The connection may already be gone; nothing more can be done.
    }
}

void SqliteTransaction::Commit() {
    if (done_) return;
    // If this throws, done_ is still false and the destructor rolls back.
    connection_.ExecuteScript("RELEASE " + name_);
    done_ = true;
    --connection_.savepointDepth_;
}

void SqliteTransaction::Rollback() {
    if (done_) return;
    done_ = true;
    --connection_.savepointDepth_;
    // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it.
    connection_.ExecuteScript("ROLLBACK TO " + name_);
    connection_.ExecuteScript("RELEASE " + name_);
}

// --- SqliteConnection ------------------------------------------------------

SqliteConnection::SqliteConnection(const std::filesystem::path& path, int flags) : path_(path.string()) {
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // The text is copied first.
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqliteError(message, rc);
    }
    sqlite3_extended_result_codes(db_, 0);
}

SqliteConnection::~SqliteConnection() { Close(); }

void SqliteConnection::Close() {
    // Statements go before the connection, since SQLite keeps a closed connection alive until its
    // last statement is finalized.
    cache_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

sqlite3* SqliteConnection::Handle() const {
    if (!db_) throw SqliteError("the database connection is closed", SQLITE_MISUSE);
    return db_;
}

// Entries stay until Close and match on exact text, so pass changing values through Bind; written
// into the SQL, each would add an entry.
SqliteStatementLease SqliteConnection::Prepare(std::string_view sql) {
    sqlite3* db = Handle();
    auto it = cache_.find(std::string(sql));
    if (it == cache_.end()) {
        auto st = std::make_unique<SqliteStatement>(db, sql);
        it = cache_.emplace(std::string(sql), CachedStatement{std::move(st), false}).first;
    }
    if (it->second.inUse) {
        // The same text is already running (a nested use): lend a fresh one.
        return SqliteStatementLease(nullptr, nullptr, std::make_unique<SqliteStatement>(db, sql));
    }
    return SqliteStatementLease(it->second.statement.get(), &it->second.inUse, nullptr);
}

// Runs one or more statements and stops at the first failure; earlier ones keep their effect
// unless a transaction is rolled back.
void SqliteConnection::ExecuteScript(const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(Handle(), sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw SqliteError(message, rc);
    }
}

int SqliteConnection::Changes() const { return sqlite3_changes(Handle()); }

int64_t SqliteConnection::LastInsertRowId() const { return sqlite3_last_insert_rowid(Handle()); }

std::vector<std::string> SqliteConnection::TableColumns(const std::string& table) {
    // PRAGMA arguments cannot be bound; the table-valued form can.
    auto st = Prepare("SELECT name FROM pragma_table_info(?)");
    st->Bind(1, table);
    std::vector<std::string> names;
    while (st->Step()) names.push_back(st->ColumnText(0).value_or(""));
    // An unknown table gives an empty list.
    return names;
}

// Views do not count, and the name must match in case.
bool SqliteConnection::TableExists(const std::string& table) {
    return ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?", table).value_or(0) > 0;
}

bool SqliteConnection::EqualsNoCase(std::string_view a, std::string_view b) { return text::EqualsNoCase(a, b); }

// Empty SQL stands for a table without a primary key.
const std::string& SqliteConnection::RequireKeyed(const std::string& sql, const std::string& table) {
    if (sql.empty()) throw SqliteError("table " + table + " has no primary key", SQLITE_MISUSE);
    return sql;
}

}  // namespace engine
