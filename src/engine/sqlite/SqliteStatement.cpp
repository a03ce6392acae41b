/*
 * Owns one sqlite3_stmt from preparing to finalizing and turns failing prepare, bind and step
 * codes into SqliteError. A caller binds values, steps, reads the columns of the current row, then
 * rewinds or resets before binding again. The connection handle is borrowed, for preparing and for
 * fetching error text, so it must stay open as long as the statement is used.
 */
#include "engine/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

#include "engine/sqlite/SqliteError.h"

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (!db_) throw SqliteError("the database connection is closed", SQLITE_MISUSE);
    // The length is passed, so the view needs no terminating zero. With no tail pointer requested,
    // text after the first statement goes unnoticed.
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // Copied before finalizing, because the message buffer belongs to the connection and later
        // calls may overwrite it.
        std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw SqliteError(message, rc);
    }
}

SqliteStatement::~SqliteStatement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

// The source is left with null handles, so its destructor finalizes nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

void SqliteStatement::Check(int rc) const {
    // SQLite refuses to bind while a statement is partway through its rows, so a forgotten Rewind
    // or Reset surfaces here as an exception.
    if (rc != SQLITE_OK) throw SqliteError(sqlite3_errmsg(db_), rc);
}

void SqliteStatement::BindNull(int index) { Check(sqlite3_bind_null(stmt_, index)); }
void SqliteStatement::Bind(int index, int value) { Check(sqlite3_bind_int(stmt_, index, value)); }
void SqliteStatement::Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(value)));
}
void SqliteStatement::Bind(int index, double value) { Check(sqlite3_bind_double(stmt_, index, value)); }

void SqliteStatement::Bind(int index, std::string_view value) {
    // A string_view of an empty string may have a null data pointer, which
    // SQLite would take as NULL; an empty text must stay an empty text.
    static const char kEmpty[] = "";
    const char* data = value.data() ? value.data() : kEmpty;
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's string may die before
    // Step.
    Check(sqlite3_bind_text64(stmt_, index, data, static_cast<sqlite3_uint64>(value.size()), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

void SqliteStatement::Bind(int index, const std::optional<std::string>& value) {
    if (value) {
        Bind(index, std::string_view(*value));
    } else {
        BindNull(index);
    }
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(stmt_);
    throw SqliteError(message, rc);
}

void SqliteStatement::Run() {
    while (Step()) {}
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void SqliteStatement::Rewind() { sqlite3_reset(stmt_); }

int SqliteStatement::ColumnCount() const { return sqlite3_column_count(stmt_); }

std::string SqliteStatement::ColumnName(int column) const {
    const char* name = sqlite3_column_name(stmt_, column);
    return name ? name : "";
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::optional<std::string> SqliteStatement::ColumnText(int column) const {
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    // The size is asked for after the text, since fetching the text may convert the value: an
    // integer 12 becomes "12" with size 2.
    const int size = sqlite3_column_bytes(stmt_, column);
    if (!text) return std::string();
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
}

}  // namespace engine
