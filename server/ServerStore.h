#pragma once
// The game server's own SQLite file: accounts keyed by wallet, the cloud-save
// key/value rows per account, the stage reports and the quest claims it signed, on the engine's SQLite
// layer (every value bound as a parameter). Thread safe: writes go through one
// connection behind one lock; reads each take a read-only connection of their
// own from a small pool, so they neither wait for each other nor for a write
// (the file is in WAL mode: a read sees every commit made before it began).
// Failures throw std::runtime_error (engine::SqliteError).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SqliteConnection;
}  // namespace engine

namespace quorvel::server {

struct Account {
    int64_t userId = 0;
    std::string wallet;
    std::string userName;
    std::string lastDevice;
    std::string lastLoginDate;  // "YYYY-MM-DD" (UTC); "" before the first login
    int loginDays = 0;          // days with at least one login
};

struct LoginOutcome {
    Account account;
    bool newUser = false;
    bool newDay = false;
    bool newDevice = false;
};

struct StoredData {
    std::string keyData;
    int userStage = 0;
    int ver = 0;
};

class ServerStore {
public:
    static constexpr const char* kFileName = "server.sqlite";

    ServerStore();
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    // Opens (creating when missing) `folder`/server.sqlite and its tables.
    bool Open(const std::filesystem::path& folder, std::string& error);
    void Close();

    // Finds the account of `wallet` or creates it with `userName`; records
    // the login's day and device. newDevice: a known account whose last login
    // came from another device.
    LoginOutcome Login(const std::string& wallet, const std::string& userName, const std::string& clientDevice,
                       const std::string& today);
    std::optional<Account> FindAccount(const std::string& wallet);
    std::optional<Account> FindAccount(int64_t userId);
    // Creates the account when missing (for seeding); returns its id.
    int64_t EnsureAccount(const std::string& wallet, const std::string& userName, const std::string& device);

    std::optional<StoredData> GetData(int64_t userId, const std::string& key);
    // One table and the copy generation it belongs to, read together: a commit
    // of another copy cannot fall between the two.
    struct DataRead {
        std::optional<StoredData> data;
        int64_t generation = 0;
    };
    DataRead ReadData(int64_t userId, const std::string& key);
    // Stores the table unless the stored copy has a newer ver (equal is
    // fine; `keepNewer` false stores it anyway); false when refused, with the
    // stored ver in *storedVer. A table written this way moves the copy's
    // generation on.
    bool PutData(int64_t userId, const std::string& key, const std::string& data, int userStage, int ver,
                 int* storedVer = nullptr, bool keepNewer = true);

    // --- Whole copies ---------------------------------------------------------
    // The cloud save changes as one copy: a device sends the tables it changed
    // staged under a copy id of its own, on the generation its save matches,
    // then commits them together; the cloud moves to the next generation only
    // when every table came and no other copy was committed in between. What
    // is read is therefore always one device's whole copy.
    static constexpr int64_t kMaxGeneration = 1'000'000'000;
    // Copies of one account staged at once (two devices and a few left
    // half-way); an older uncommitted one is dropped past that.
    static constexpr int kMaxOpenCopies = 4;
    struct CommitOutcome {
        bool committed = false;
        bool newer = false;      // the cloud moved on since the copy's base
        int64_t generation = 0;  // the cloud's generation now
        std::string error;
    };
    int64_t CopyGeneration(int64_t userId);
    // Stages one table of a copy; false (and the cloud's generation in
    // *generation) when the cloud is no longer at `base`.
    bool StageData(int64_t userId, const std::string& copy, const std::string& key, const std::string& data,
                   int userStage, int ver, int64_t base, int64_t* generation = nullptr);
    // Writes the copy's staged `tables` in one transaction (with `whole`, the
    // tables it does not name are removed).
    CommitOutcome CommitCopy(int64_t userId, const std::string& copy, int64_t base,
                             const std::vector<std::string>& tables, bool whole);

    // The highest milestone signed for one quest claim key (0: none yet).
    int SignedMilestone(int64_t userId, int eventId, int questId, int questType, int day);
    // Records that `milestone` was signed for the key (kept when higher than before).
    void RecordSignedMilestone(int64_t userId, int eventId, int questId, int questType, int day, int milestone);

    void AddStageReport(int64_t userId, int zoneId, int stageId, int star, const std::string& version,
                        const std::string& clientDevice);
    int CountStageReports(int64_t userId);

private:
    class ReadLease;
    ReadLease Reader();

    std::mutex mutex_;
    std::unique_ptr<engine::SqliteConnection> db_;

    // Idle read-only connections of the open file; `opened_` counts the
    // opens, so a connection of an earlier file is never handed out again.
    std::mutex readersMutex_;
    std::filesystem::path file_;
    uint64_t opened_ = 0;
    std::vector<std::unique_ptr<engine::SqliteConnection>> readers_;
};

}  // namespace quorvel::server
