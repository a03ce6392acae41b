#pragma once
// Reads a save file the way a test checks what a program run left behind:
// read-only, one number at a time.
#include <sqlite3.h>

#include <string>

namespace testsupport {

// The first column of the first row `sql` gives on the database `db`, or -1
// when the file does not open, the query fails or it gives no row.
inline int QueryInt(const std::string& db, const std::string& sql) {
    sqlite3* h = nullptr;
    int n = -1;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return n;
}

}  // namespace testsupport
