#include "server/ServerStore.h"

#include <sqlite3.h>

#include <functional>
#include <stdexcept>

namespace quorvel::server {
namespace {

// One prepared statement, finalised on every path.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQLite prepare failed: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int i, const std::string& v) {
        Check(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int i, int64_t v) {
        Check(sqlite3_bind_int64(stmt_, i, v));
        return *this;
    }
    // True while a row is ready.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("SQLite step failed: ") + sqlite3_errmsg(db_));
    }
    std::string Text(int col) const {
        const auto* p = sqlite3_column_text(stmt_, col);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt_, col)))
                 : std::string();
    }
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    sqlite3_stmt* get() { return stmt_; }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) throw std::runtime_error(std::string("SQLite bind failed: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string message = err ? err : "unknown error";
        sqlite3_free(err);
        throw std::runtime_error("SQLite: " + message);
    }
}

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    user_id INTEGER PRIMARY KEY AUTOINCREMENT,
    wallet TEXT NOT NULL UNIQUE,
    user_name TEXT NOT NULL,
    last_device TEXT NOT NULL DEFAULT '',
    last_login_date TEXT NOT NULL DEFAULT '',
    login_days INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS cloud_data (
    user_id INTEGER NOT NULL REFERENCES accounts(user_id),
    key_name TEXT NOT NULL,
    key_data TEXT NOT NULL,
    user_stage INTEGER NOT NULL,
    ver INTEGER NOT NULL,
    updated_at TEXT NOT NULL DEFAULT (datetime('now')),
    PRIMARY KEY (user_id, key_name)
);
CREATE TABLE IF NOT EXISTS stage_reports (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES accounts(user_id),
    zone_id INTEGER NOT NULL,
    stage_id INTEGER NOT NULL,
    star INTEGER NOT NULL,
    version TEXT NOT NULL,
    client_device TEXT NOT NULL,
    reported_at TEXT NOT NULL DEFAULT (datetime('now'))
);
)sql";

constexpr const char* kAccountColumns =
    "SELECT user_id, wallet, user_name, last_device, last_login_date, login_days FROM accounts ";

Account ReadAccount(const Statement& s) {
    Account a;
    a.userId = s.Int(0);
    a.wallet = s.Text(1);
    a.userName = s.Text(2);
    a.lastDevice = s.Text(3);
    a.lastLoginDate = s.Text(4);
    a.loginDays = static_cast<int>(s.Int(5));
    return a;
}

}  // namespace

ServerStore::~ServerStore() { Close(); }

bool ServerStore::Open(const std::filesystem::path& folder, std::string& error) {
    std::lock_guard lock(mutex_);
    if (db_) return true;
    const std::string file = (folder / kFileName).string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = "cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return false;
    }
    try {
        sqlite3_busy_timeout(db, 2000);
        // WAL with NORMAL sync: a crash of the server loses nothing; a power cut may
        // lose the last commits, which is fine for a local stand-in.
        Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
        Exec(db, kSchema);
    } catch (const std::exception& e) {
        error = "cannot prepare " + file + ": " + e.what();
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    return true;
}

void ServerStore::Close() {
    std::lock_guard lock(mutex_);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::optional<Account> ServerStore::FindAccount(const std::string& wallet) {
    std::lock_guard lock(mutex_);
    Statement s(db_, (std::string(kAccountColumns) + "WHERE wallet = ?1").c_str());
    s.Bind(1, wallet);
    if (!s.Step()) return std::nullopt;
    return ReadAccount(s);
}

std::optional<Account> ServerStore::FindAccount(int64_t userId) {
    std::lock_guard lock(mutex_);
    Statement s(db_, (std::string(kAccountColumns) + "WHERE user_id = ?1").c_str());
    s.Bind(1, userId);
    if (!s.Step()) return std::nullopt;
    return ReadAccount(s);
}

int64_t ServerStore::EnsureAccount(const std::string& wallet, const std::string& userName, const std::string& device) {
    std::lock_guard lock(mutex_);
    Statement ins(db_, "INSERT OR IGNORE INTO accounts (wallet, user_name, last_device) VALUES (?1, ?2, ?3)");
    ins.Bind(1, wallet).Bind(2, userName).Bind(3, device);
    ins.Step();
    Statement s(db_, "SELECT user_id FROM accounts WHERE wallet = ?1");
    s.Bind(1, wallet);
    if (!s.Step()) throw std::runtime_error("account vanished");
    return s.Int(0);
}

LoginOutcome ServerStore::Login(const std::string& wallet, const std::string& userName,
                                const std::string& clientDevice, const std::string& today) {
    std::lock_guard lock(mutex_);
    Exec(db_, "BEGIN IMMEDIATE");
    try {
        LoginOutcome out;
        std::optional<Account> existing;
        {
            Statement s(db_, (std::string(kAccountColumns) + "WHERE wallet = ?1").c_str());
            s.Bind(1, wallet);
            if (s.Step()) existing = ReadAccount(s);
        }
        if (!existing) {
            Statement ins(db_, "INSERT INTO accounts (wallet, user_name, last_device) VALUES (?1, ?2, ?3)");
            ins.Bind(1, wallet).Bind(2, userName).Bind(3, clientDevice);
            ins.Step();
            out.newUser = true;
            Account a;
            a.userId = sqlite3_last_insert_rowid(db_);
            a.wallet = wallet;
            a.userName = userName;
            a.lastDevice = clientDevice;
            existing = a;
        } else {
            out.newDevice = existing->lastDevice != clientDevice;
        }
        Account& a = *existing;
        out.newDay = a.lastLoginDate != today;
        if (out.newDay) ++a.loginDays;
        a.lastLoginDate = today;
        a.lastDevice = clientDevice;
        Statement up(db_, "UPDATE accounts SET last_device = ?1, last_login_date = ?2, login_days = ?3 WHERE user_id = ?4");
        up.Bind(1, a.lastDevice).Bind(2, a.lastLoginDate).Bind(3, static_cast<int64_t>(a.loginDays)).Bind(4, a.userId);
        up.Step();
        Exec(db_, "COMMIT");
        out.account = a;
        return out;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<StoredData> ServerStore::GetData(int64_t userId, const std::string& key) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT key_data, user_stage, ver FROM cloud_data WHERE user_id = ?1 AND key_name = ?2");
    s.Bind(1, userId).Bind(2, key);
    if (!s.Step()) return std::nullopt;
    StoredData d;
    d.keyData = s.Text(0);
    d.userStage = static_cast<int>(s.Int(1));
    d.ver = static_cast<int>(s.Int(2));
    return d;
}

void ServerStore::PutData(int64_t userId, const std::string& key, const std::string& data, int userStage, int ver) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO cloud_data (user_id, key_name, key_data, user_stage, ver) VALUES (?1, ?2, ?3, ?4, ?5) "
                "ON CONFLICT (user_id, key_name) DO UPDATE SET key_data = excluded.key_data, "
                "user_stage = excluded.user_stage, ver = excluded.ver, updated_at = datetime('now')");
    s.Bind(1, userId).Bind(2, key).Bind(3, data).Bind(4, static_cast<int64_t>(userStage)).Bind(5, static_cast<int64_t>(ver));
    s.Step();
}

void ServerStore::AddStageReport(int64_t userId, int zoneId, int stageId, int star, const std::string& version,
                                 const std::string& clientDevice) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO stage_reports (user_id, zone_id, stage_id, star, version, client_device) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    s.Bind(1, userId)
        .Bind(2, static_cast<int64_t>(zoneId))
        .Bind(3, static_cast<int64_t>(stageId))
        .Bind(4, static_cast<int64_t>(star))
        .Bind(5, version)
        .Bind(6, clientDevice);
    s.Step();
}

int ServerStore::CountStageReports(int64_t userId) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COUNT(*) FROM stage_reports WHERE user_id = ?1");
    s.Bind(1, userId);
    s.Step();
    return static_cast<int>(s.Int(0));
}

}  // namespace quorvel::server
