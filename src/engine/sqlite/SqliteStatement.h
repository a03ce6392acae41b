#pragma once
// One prepared SQLite statement. Every value reaches SQL as a bound
// parameter; text is never pasted into the statement.
//
// A text column keeps NULL apart from "": std::nullopt binds NULL, an empty
// string binds an empty text, and reading gives back the same.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
public:
    // Prepares `sql` on `db`; throws SqliteError with the database's message.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1.
    void BindNull(int index);
    void Bind(int index, int value);
    void Bind(int index, int64_t value);
    void Bind(int index, double value);
    void Bind(int index, std::string_view value);
    void Bind(int index, const std::string& value) { Bind(index, std::string_view(value)); }
    void Bind(int index, const char* value) { Bind(index, std::string_view(value)); }
    void Bind(int index, const std::optional<std::string>& value);

    // Runs one step: true when a row is ready, false when the statement is
    // done. Throws SqliteError on failure (the statement is reset first).
    bool Step();
    // Steps to the end, ignoring rows.
    void Run();
    // Back to the start with every parameter cleared.
    void Reset();
    // Back to the start, keeping the bound values (a batch binds every
    // parameter again for each row).
    void Rewind();

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    bool IsNull(int column) const;
    int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    // NULL reads as std::nullopt, any other value as its text.
    std::optional<std::string> ColumnText(int column) const;

    sqlite3_stmt* handle() const { return stmt_; }

private:
    void Check(int rc) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine
