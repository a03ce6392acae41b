/*
 * Keeps accounts, their cloud tables, stage reports and signed milestones in one SQLite file.
 * Changes go through the single connection db_ under mutex_, while account and cloud reads borrow
 * read-only connections from a pool under readersMutex_; code that needs both locks takes mutex_
 * first. A cloud copy starts from the user's generation, is parked table by table with StageData
 * and becomes visible at once in CommitCopy, which moves the generation on. PutData moves it too,
 * which voids copies still parked. Calls belong between a successful Open and Close, as db_ is
 * null outside them.
 */
#include "server/ServerStore.h"

#include <algorithm>
#include <stdexcept>

#include "engine/sqlite/SqliteConnection.h"

namespace quorvel::server {
namespace {

// Run at each open, so it must stay repeatable. IF NOT EXISTS leaves an existing table as it is: a
// column added here does not reach a database made earlier. cloud_staged has the copy in its key,
// so several copies of one user can wait side by side, and it has to remain a rowid table because
// StageData orders copies by rowid.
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
CREATE TABLE IF NOT EXISTS cloud_copies (
    user_id INTEGER PRIMARY KEY REFERENCES accounts(user_id),
    generation INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS cloud_staged (
    user_id INTEGER NOT NULL REFERENCES accounts(user_id),
    copy_id TEXT NOT NULL,
    key_name TEXT NOT NULL,
    key_data TEXT NOT NULL,
    user_stage INTEGER NOT NULL,
    ver INTEGER NOT NULL,
    PRIMARY KEY (user_id, copy_id, key_name)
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
CREATE TABLE IF NOT EXISTS signed_claims (
    user_id INTEGER NOT NULL REFERENCES accounts(user_id),
    event_id INTEGER NOT NULL,
    quest_id INTEGER NOT NULL,
    quest_type INTEGER NOT NULL,
    day INTEGER NOT NULL,
    milestone INTEGER NOT NULL,
    PRIMARY KEY (user_id, event_id, quest_id, quest_type, day)
);
)sql";

// ReadAccount picks columns by position, so both selects must list them in the same order.
constexpr const char* kSelectAccountByWallet =
    "SELECT user_id, wallet, user_name, last_device, last_login_date, login_days FROM accounts WHERE wallet = ?1";
constexpr const char* kSelectAccountById =
    "SELECT user_id, wallet, user_name, last_device, last_login_date, login_days FROM accounts WHERE user_id = ?1";

// Serves both selects: the key is the wallet text or the numeric user id. Each is unique in the
// table, so one Step is enough, and no row gives nullopt.
template <class Key>
std::optional<Account> ReadAccount(engine::SqliteConnection& db, const char* sql, const Key& key) {
    auto s = db.Prepare(sql);
    s->Bind(1, key);
    if (!s->Step()) return std::nullopt;
    Account a;
    a.userId = s->ColumnInt64(0);
    a.wallet = s->ColumnText(1).value_or("");
    a.userName = s->ColumnText(2).value_or("");
    a.lastDevice = s->ColumnText(3).value_or("");
    a.lastLoginDate = s->ColumnText(4).value_or("");
    a.loginDays = static_cast<int>(s->ColumnInt64(5));
    return a;
}

// A user without a row is at generation 0, so the first copy is staged with base 0.
int64_t Generation(engine::SqliteConnection& db, int64_t userId) {
    return db.ExecuteScalar("SELECT generation FROM cloud_copies WHERE user_id = ?1", userId).value_or(0);
}

// Call it in the same transaction as the data change it stands for, or a reader could pair new
// tables with an old generation. The user must exist in accounts, as foreign keys are enforced on
// the writer.
void SetGeneration(engine::SqliteConnection& db, int64_t userId, int64_t generation) {
    db.Execute(
        "INSERT INTO cloud_copies (user_id, generation) VALUES (?1, ?2) "
        "ON CONFLICT (user_id) DO UPDATE SET generation = excluded.generation",
        userId, generation);
}

// The next generation of a copy; it stops at the largest a client accepts.
int64_t NextGeneration(int64_t generation) {
    return generation < ServerStore::kMaxGeneration ? generation + 1 : generation;
}

// nullopt means there is no such table for the user; a stored empty text still comes back as a
// StoredData with empty keyData.
std::optional<StoredData> ReadStoredData(engine::SqliteConnection& db, int64_t userId, const std::string& key) {
    auto s = db.Prepare("SELECT key_data, user_stage, ver FROM cloud_data WHERE user_id = ?1 AND key_name = ?2");
    s->Bind(1, userId);
    s->Bind(2, key);
    if (!s->Step()) return std::nullopt;
    StoredData d;
    d.keyData = s->ColumnText(0).value_or("");
    d.userStage = static_cast<int>(s->ColumnInt64(1));
    d.ver = static_cast<int>(s->ColumnInt64(2));
    return d;
}

// Idle readers kept for the next reads; more are opened under a burst and
// closed when they come back to a full pool.
constexpr size_t kMaxIdleReaders = 8;

}  // namespace

// A read-only connection taken from the pool for one read; it goes back when
// the lease ends (unless the store was closed or opened again meanwhile).
class ServerStore::ReadLease {
public:
    // `opened` is the store's open count when the connection was taken, which the destructor
    // compares with the count at return.
    ReadLease(ServerStore& store, std::unique_ptr<engine::SqliteConnection> db, uint64_t opened)
        : store_(store), db_(std::move(db)), opened_(opened) {}
    // Not copyable, so a connection goes back once. Reader can still return a lease by value
    // because it is built directly in the caller's variable.
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;
    // A lease taken at count 1 that ends after a Close and an Open finds count 3 and is not
    // pooled, since its connection may be to another file. A connection that is not pooled is
    // closed with the member db_, after the lock is released.
    ~ReadLease() {
        std::lock_guard lock(store_.readersMutex_);
        if (store_.opened_ == opened_ && !store_.file_.empty() && store_.readers_.size() < kMaxIdleReaders)
            store_.readers_.push_back(std::move(db_));
    }
    engine::SqliteConnection& operator*() const { return *db_; }

private:
    ServerStore& store_;
    std::unique_ptr<engine::SqliteConnection> db_;
    uint64_t opened_;
};

// Takes an idle connection if there is one, else opens a new one, so a burst of reads never waits
// for a free reader. The file and the open count are read under one lock; a Close that slips in
// before the new connection is ready is then noticed when the lease ends.
ServerStore::ReadLease ServerStore::Reader() {
    std::filesystem::path file;
    uint64_t opened = 0;
    {
        std::lock_guard lock(readersMutex_);
        if (file_.empty()) throw std::runtime_error("the server store is not open");
        opened = opened_;
        if (!readers_.empty()) {
            auto db = std::move(readers_.back());
            readers_.pop_back();
            return ReadLease(*this, std::move(db), opened);
        }
        file = file_;
    }
    // Opened outside the lock, so other reads go on meanwhile. Read-only mode doesn't create a
    // file; Open has made it before file_ is set.
    auto db = std::make_unique<engine::SqliteConnection>(file, SQLITE_OPEN_READONLY);
    // A locked database is retried for up to 2000 ms before the read fails as busy.
    sqlite3_busy_timeout(db->handle(), 2000);
    return ReadLease(*this, std::move(db), opened);
}

ServerStore::ServerStore() = default;
ServerStore::~ServerStore() { Close(); }

// When the store is already open this returns true without looking at `folder`; moving to another
// folder needs a Close first.
bool ServerStore::Open(const std::filesystem::path& folder, std::string& error) {
    std::lock_guard lock(mutex_);
    if (db_) return true;
    const std::filesystem::path file = folder / kFileName;
    try {
        // Held in a local until the schema is in place, so a failure on the way leaves db_ null
        // and Open can be tried again.
        auto db = std::make_unique<engine::SqliteConnection>(file);
        sqlite3_busy_timeout(db->handle(), 2000);
        // WAL with NORMAL sync: a crash of the server loses nothing; a power cut may
        // lose the last commits, which is fine for a local stand-in.
        db->ExecuteScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
        db->ExecuteScript(kSchema);
        db_ = std::move(db);
        std::lock_guard readers(readersMutex_);
        // Set last: Reader refuses to work while file_ is empty, so no read can meet a file
        // without its tables.
        file_ = file;
        ++opened_;
    } catch (const std::exception& e) {
        error = "cannot open " + file.string() + ": " + e.what();
        return false;
    }
    return true;
}

// Can be called again, and the destructor does so. Leases still out are not waited for: each
// closes its own connection when it ends. They refer to the store, so they must end before it is
// destroyed.
void ServerStore::Close() {
    std::lock_guard lock(mutex_);
    {
        // Readers first: the writer's close then finds the file's log to tidy.
        std::lock_guard readers(readersMutex_);
        readers_.clear();
        file_.clear();
        // Together with the empty file_, the new count keeps leases still out from refilling the
        // pool, even if the store is opened again before they end.
        ++opened_;
    }
    db_.reset();
}

// Reads the last committed state without taking mutex_, so it does not queue behind a running
// write.
std::optional<Account> ServerStore::FindAccount(const std::string& wallet) {
    ReadLease db = Reader();
    return ReadAccount(*db, kSelectAccountByWallet, wallet);
}

std::optional<Account> ServerStore::FindAccount(int64_t userId) {
    ReadLease db = Reader();
    return ReadAccount(*db, kSelectAccountById, userId);
}

// The name and device only count when the account is made; an existing row keeps its own. No login
// is recorded, so login_days stays 0 until Login runs.
int64_t ServerStore::EnsureAccount(const std::string& wallet, const std::string& userName, const std::string& device) {
    std::lock_guard lock(mutex_);
    db_->Execute("INSERT OR IGNORE INTO accounts (wallet, user_name, last_device) VALUES (?1, ?2, ?3)", wallet,
                 userName, device);
    // Looked up by wallet and not taken from the last insert id, which an ignored insert would
    // leave at some earlier row.
    const auto id = db_->ExecuteScalar("SELECT user_id FROM accounts WHERE wallet = ?1", wallet);
    if (!id) throw std::runtime_error("account vanished");
    return *id;
}

// The flags compare this login with the state before it, so they are worked out before the row is
// overwritten. A new account reports newUser and leaves newDevice unset. Reading and updating in
// one transaction under the lock keeps two logins from counting the same day twice.
LoginOutcome ServerStore::Login(const std::string& wallet, const std::string& userName, const std::string& clientDevice,
                                const std::string& today) {
    std::lock_guard lock(mutex_);
    engine::SqliteTransaction tx(*db_);
    LoginOutcome out;
    std::optional<Account> existing = ReadAccount(*db_, kSelectAccountByWallet, wallet);
    if (!existing) {
        db_->Execute("INSERT INTO accounts (wallet, user_name, last_device) VALUES (?1, ?2, ?3)", wallet, userName,
                     clientDevice);
        out.newUser = true;
        Account a;
        // user_id is the rowid, so the last insert id is the new account's id.
        a.userId = db_->LastInsertRowId();
        a.wallet = wallet;
        a.userName = userName;
        a.lastDevice = clientDevice;
        existing = a;
    } else {
        out.newDevice = existing->lastDevice != clientDevice;
    }
    Account& a = *existing;
    // Any date other than the stored one counts, with no check that it is later or the next day.
    // With 3 login days, a first login on a new date makes 4 and a second on that date leaves 4. A
    // new account has an empty date, so its first dated login gives 1.
    out.newDay = a.lastLoginDate != today;
    if (out.newDay) ++a.loginDays;
    a.lastLoginDate = today;
    a.lastDevice = clientDevice;
    db_->Execute("UPDATE accounts SET last_device = ?1, last_login_date = ?2, login_days = ?3 WHERE user_id = ?4",
                 a.lastDevice, a.lastLoginDate, static_cast<int64_t>(a.loginDays), a.userId);
    tx.Commit();
    out.account = a;
    return out;
}

std::optional<StoredData> ServerStore::GetData(int64_t userId, const std::string& key) {
    ReadLease db = Reader();
    return ReadStoredData(*db, userId, key);
}

// Gives a table together with the generation it belongs to, which a client can use as the base of
// its next copy. A missing table leaves `data` empty but the generation is still filled.
ServerStore::DataRead ServerStore::ReadData(int64_t userId, const std::string& key) {
    ReadLease db = Reader();
    // One read transaction: both reads see the same commit.
    engine::SqliteTransaction tx(*db);
    DataRead out;
    out.data = ReadStoredData(*db, userId, key);
    out.generation = Generation(*db, userId);
    // Ends the snapshot before the connection returns to the pool; left open, the next reader
    // would see old data.
    tx.Commit();
    return out;
}

// With keepNewer a write is refused if its ver is below the stored one. Against a stored 5, ver 4
// returns false with storedVer 5, while another 5 replaces it. Without keepNewer the write goes
// through whatever the ver. storedVer is set only on refusal.
bool ServerStore::PutData(int64_t userId, const std::string& key, const std::string& data, int userStage, int ver,
                          int* storedVer, bool keepNewer) {
    std::lock_guard lock(mutex_);
    engine::SqliteTransaction tx(*db_);
    // The WHERE belongs to the update alone, so a first insert is not refused; a refused update
    // shows as 0 changed rows.
    const int changed = db_->Execute(
        "INSERT INTO cloud_data (user_id, key_name, key_data, user_stage, ver) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT (user_id, key_name) DO UPDATE SET key_data = excluded.key_data, "
        "user_stage = excluded.user_stage, ver = excluded.ver, updated_at = datetime('now') "
        "WHERE ?6 = 0 OR excluded.ver >= cloud_data.ver",
        userId, key, data, static_cast<int64_t>(userStage), static_cast<int64_t>(ver), keepNewer ? 1 : 0);
    if (changed > 0) {
        // A table written on its own changes the copy: a copy staged on the
        // one before it no longer fits.
        SetGeneration(*db_, userId, NextGeneration(Generation(*db_, userId)));
        db_->Execute("DELETE FROM cloud_staged WHERE user_id = ?1", userId);
        tx.Commit();
        return true;
    }
    if (storedVer)
        *storedVer = static_cast<int>(
            db_->ExecuteScalar("SELECT ver FROM cloud_data WHERE user_id = ?1 AND key_name = ?2", userId, key)
                .value_or(0));
    return false;
}

// The answer may be out of date as soon as it is returned; StageData and CommitCopy compare it
// again under the write lock.
int64_t ServerStore::CopyGeneration(int64_t userId) {
    ReadLease db = Reader();
    return Generation(*db, userId);
}

// Parks one table of a copy without touching what readers see. It works only while the cloud is
// still at `base`.
bool ServerStore::StageData(int64_t userId, const std::string& copy, const std::string& key, const std::string& data,
                            int userStage, int ver, int64_t base, int64_t* generation) {
    std::lock_guard lock(mutex_);
    engine::SqliteTransaction tx(*db_);
    const int64_t current = Generation(*db_, userId);
    // Filled on refusal too, so the caller learns which generation to start from.
    if (generation) *generation = current;
    if (current != base) return false;
    const bool known =
        db_->ExecuteScalar("SELECT COUNT(*) FROM cloud_staged WHERE user_id = ?1 AND copy_id = ?2", userId, copy)
            .value_or(0) > 0;
    // Cleaning up only at a copy's first table keeps its later tables from pushing others out.
    // Copies are aged by their first row, and the newest kMaxOpenCopies - 1 stay: were the limit
    // 4, three would be kept and this one makes four. SQLite takes OFFSET only after a LIMIT, and
    // -1 means no limit.
    if (!known) {
        // A copy that was never committed (its device stopped half-way) is
        // dropped once enough newer ones came.
        db_->Execute(
            "DELETE FROM cloud_staged WHERE user_id = ?1 AND copy_id IN (SELECT copy_id FROM cloud_staged "
            "WHERE user_id = ?1 GROUP BY copy_id ORDER BY MIN(rowid) DESC LIMIT -1 OFFSET ?2)",
            userId, static_cast<int64_t>(kMaxOpenCopies - 1));
    }
    // Sending a table again within the same copy replaces the earlier one, so a client can repeat
    // a request.
    db_->Execute(
        "INSERT INTO cloud_staged (user_id, copy_id, key_name, key_data, user_stage, ver) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (user_id, copy_id, key_name) DO UPDATE SET "
        "key_data = excluded.key_data, user_stage = excluded.user_stage, ver = excluded.ver",
        userId, copy, key, data, static_cast<int64_t>(userStage), static_cast<int64_t>(ver));
    tx.Commit();
    return true;
}

// All checks run before the first write, so an early return leaves the cloud and the staged tables
// as they were. `newer` tells the caller that the cloud is ahead, by generation or by a table's
// ver, apart from a copy that is merely incomplete.
ServerStore::CommitOutcome ServerStore::CommitCopy(int64_t userId, const std::string& copy, int64_t base,
                                                   const std::vector<std::string>& tables, bool whole) {
    std::lock_guard lock(mutex_);
    engine::SqliteTransaction tx(*db_);
    CommitOutcome out;
    out.generation = Generation(*db_, userId);
    if (out.generation != base) {
        out.error = "the cloud copy is at " + std::to_string(out.generation) + ", not " + std::to_string(base);
        out.newer = true;
        return out;
    }
    // With `whole` set, an empty list would otherwise delete every table the user has.
    if (tables.empty()) {
        out.error = "no tables";
        return out;
    }
    for (const std::string& key : tables) {
        // The left join keeps the staged row when the cloud has no such table yet; d.ver is then
        // NULL. No row at all means the table was not staged under this copy.
        auto s = db_->Prepare(
            "SELECT s.ver, d.ver FROM cloud_staged s LEFT JOIN cloud_data d ON d.user_id = s.user_id AND "
            "d.key_name = s.key_name WHERE s.user_id = ?1 AND s.copy_id = ?2 AND s.key_name = ?3");
        s->Bind(1, userId);
        s->Bind(2, copy);
        s->Bind(3, key);
        if (!s->Step()) {
            out.error = key + " was not sent with this copy";
            return out;
        }
        // An equal ver passes: staged 3 against stored 5 is refused, 5 against 5 is taken.
        if (!s->IsNull(1) && s->ColumnInt64(0) < s->ColumnInt64(1)) {
            out.error = key + " is older than the stored one";
            out.newer = true;
            return out;
        }
    }
    // Only the listed tables are moved; others staged under this copy are dropped with the rest
    // below. The WHERE of the select is also needed for parsing, since SQLite could otherwise take
    // ON as part of a join.
    for (const std::string& key : tables)
        db_->Execute(
            "INSERT INTO cloud_data (user_id, key_name, key_data, user_stage, ver) "
            "SELECT user_id, key_name, key_data, user_stage, ver FROM cloud_staged "
            "WHERE user_id = ?1 AND copy_id = ?2 AND key_name = ?3 "
            "ON CONFLICT (user_id, key_name) DO UPDATE SET key_data = excluded.key_data, "
            "user_stage = excluded.user_stage, ver = excluded.ver, updated_at = datetime('now')",
            userId, copy, key);
    if (whole) {
        // The copy replaces the cloud's: a table it does not hold is gone.
        std::vector<std::string> drop;
        {
            // Names are collected first and deleted once this statement is gone, so rows aren't
            // removed under a running select. With tables a and b listed and a, b and c in the
            // cloud, only c is dropped.
            auto keep = db_->Prepare("SELECT key_name FROM cloud_data WHERE user_id = ?1");
            keep->Bind(1, userId);
            while (keep->Step()) {
                std::string name = keep->ColumnText(0).value_or("");
                if (std::find(tables.begin(), tables.end(), name) == tables.end()) drop.push_back(std::move(name));
            }
        }
        for (const std::string& name : drop)
            db_->Execute("DELETE FROM cloud_data WHERE user_id = ?1 AND key_name = ?2", userId, name);
    }
    // `base` equals the current generation here, as checked at the top under the same lock.
    out.generation = NextGeneration(base);
    SetGeneration(*db_, userId, out.generation);
    // Every other copy was staged on the generation before: none fits now.
    db_->Execute("DELETE FROM cloud_staged WHERE user_id = ?1", userId);
    // Tables, removals and the new generation become visible in one step, so ReadData can't see a
    // half-replaced copy.
    tx.Commit();
    out.committed = true;
    return out;
}

// Appends a row each time, so a repeated report is stored again. The time comes from the table's
// default, in UTC. A single statement is its own transaction, so none is opened here.
void ServerStore::AddStageReport(int64_t userId, int zoneId, int stageId, int star, const std::string& version,
                                 const std::string& clientDevice) {
    std::lock_guard lock(mutex_);
    db_->Execute(
        "INSERT INTO stage_reports (user_id, zone_id, stage_id, star, version, client_device) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
        userId, static_cast<int64_t>(zoneId), static_cast<int64_t>(stageId), static_cast<int64_t>(star), version,
        clientDevice);
}

// 0 means nothing was recorded for this quest and day, so a recorded milestone of 0 looks the
// same.
int ServerStore::SignedMilestone(int64_t userId, int eventId, int questId, int questType, int day) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(db_->ExecuteScalar("SELECT milestone FROM signed_claims WHERE user_id = ?1 AND "
                                               "event_id = ?2 AND quest_id = ?3 AND quest_type = ?4 AND day = ?5",
                                               userId, static_cast<int64_t>(eventId), static_cast<int64_t>(questId),
                                               static_cast<int64_t>(questType), static_cast<int64_t>(day))
                                .value_or(0));
}

// The stored value only goes up: with 3 stored, recording 2 leaves 3 and recording 5 makes it 5.
// Two calls that arrive in either order therefore end with the same row.
void ServerStore::RecordSignedMilestone(int64_t userId, int eventId, int questId, int questType, int day,
                                        int milestone) {
    std::lock_guard lock(mutex_);
    db_->Execute(
        "INSERT INTO signed_claims (user_id, event_id, quest_id, quest_type, day, milestone) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (user_id, event_id, quest_id, quest_type, day) "
        "DO UPDATE SET milestone = max(milestone, excluded.milestone)",
        userId, static_cast<int64_t>(eventId), static_cast<int64_t>(questId), static_cast<int64_t>(questType),
        static_cast<int64_t>(day), static_cast<int64_t>(milestone));
}

// Counts rows and not distinct stages, so repeats are included; an unknown user gives 0.
int ServerStore::CountStageReports(int64_t userId) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        db_->ExecuteScalar("SELECT COUNT(*) FROM stage_reports WHERE user_id = ?1", userId).value_or(0));
}

}  // namespace quorvel::server
