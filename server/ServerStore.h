#pragma once
// The game server's own SQLite file: accounts keyed by wallet, the cloud-save
// key/value rows per account, the stage reports and the quest claims it signed, on the engine's SQLite
// layer (every value bound as a parameter). Thread safe (one lock around the
// connection). Failures throw std::runtime_error (engine::SqliteError).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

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
    // Stores the table unless the stored copy has a newer ver (equal is
    // fine; `keepNewer` false stores it anyway); false when refused, with the
    // stored ver in *storedVer.
    bool PutData(int64_t userId, const std::string& key, const std::string& data, int userStage, int ver,
                 int* storedVer = nullptr, bool keepNewer = true);

    // The highest milestone signed for one quest claim key (0: none yet).
    int SignedMilestone(int64_t userId, int eventId, int questId, int questType, int day);
    // Records that `milestone` was signed for the key (kept when higher than before).
    void RecordSignedMilestone(int64_t userId, int eventId, int questId, int questType, int day, int milestone);

    void AddStageReport(int64_t userId, int zoneId, int stageId, int star, const std::string& version,
                        const std::string& clientDevice);
    int CountStageReports(int64_t userId);

private:
    std::mutex mutex_;
    std::unique_ptr<engine::SqliteConnection> db_;
};

}  // namespace quorvel::server
