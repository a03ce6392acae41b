#pragma once
// The error every SQLite call of the mapping layer throws: the database's own
// message text (sqlite3_errmsg) and its result code.
#include <stdexcept>
#include <string>

namespace engine {

class SqliteError : public std::runtime_error {
public:
    SqliteError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

}  // namespace engine
