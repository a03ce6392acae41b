#pragma once
// The local game server: the game-server JSON API on 127.0.0.1 only, with its
// own SQLite file and signing key in its data folder.
//
// Paths (all POST, JSON object of string values in, the envelope
// {"expired","success","message","data"} out):
//   user/Login      creates or finds the account of the wallet, answers a
//                   fresh session token and the login record
//   play/Stage      records a won stage
//   data/Get        a stored cloud-save table (empty and version 0 when none)
//   data/Update     stores a cloud-save table
//   auth/signQuest  signs a quest claim with the server's key
// Every path but the login needs "Authorization: Bearer <token>"; the user is
// the token's user, and a body userId (or claim address) of anyone else gets
// HTTP 403.
//
// Every path is a row of one route table. The HTTP side (HttpFront) shows
// this class a request's head before its body is read: an unknown path or a
// missing session is refused then. What is stored is checked first (a
// key_data that unpacks, no negative numbers, no older ver over a newer).
//
// Runs on its own threads: Start returns once the port listens; Stop
// answers held requests, closes every connection and joins the threads.
// The switch setters may be called from any thread while it runs.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameConfiguration.h"
#include "server/HttpFront.h"
#include "server/ServerOptions.h"
#include "server/ServerStore.h"

namespace quorvel::server {

class GameServer : public HttpHandler {
public:
    static constexpr const char* kSigningKeyFile = "signing.key";
    static constexpr const char* kHost = "127.0.0.1";

    explicit GameServer(ServerOptions options);
    ~GameServer() override;
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Prepares the data folder (database, signing key, seeded accounts) and
    // starts listening (or holding the port, when refusing connections).
    bool Start(std::string& error);
    // The same, except that the data folder's database, signing key and
    // seeded accounts are prepared on a thread of their own once the port
    // listens, so that the caller does not wait for them: requests are held
    // until they are ready. A folder that cannot be prepared is logged (as
    // "[GameServer] cannot open its data: ...") and every request is
    // answered 503 from then on; WaitPrepared tells the reason.
    bool StartPreparingBeside(std::string& error);
    // Waits until the data folder is prepared; false, with the reason, when
    // it could not be (or the server is not running).
    bool WaitPrepared(std::string& error);
    void Stop();
    bool running() const { return started_; }
    int port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;

    // The failure switches.
    void SetForceNewDevice(bool on) { forceNewDevice_ = on; }
    void SetDelayMs(int ms);
    void SetNeverAnswer(bool on);
    void SetFailStatus(int status) { failStatus_ = (status == 403 || status == 500) ? status : 0; }
    bool SetRefuseConnections(bool refuse, std::string& error);
    // Logins of wallet `device` reach the account of `wallet` from now on.
    void LinkDevice(const std::string& device, const std::string& wallet);
    // Makes (or refreshes) an account with a cloud save of the player table:
    // a new player's profile (the start values of the game's own content,
    // data/game_configuration, found through engine::Resources) at the seed's
    // zone and stage, past the guides.
    bool Seed(const SeedAccount& seed, std::string& error);

    ServerStore& store() { return store_; }
    size_t SessionCount() const;
    size_t OpenConnectionCount() const;

    // The request handling the HTTP side calls (also driven directly by the
    // fuzz program, without a socket).
    std::optional<HttpAnswer> CheckHead(const HttpHead& head) override;
    HttpAnswer Handle(const HttpHead& head, const std::string& body) override;
    HttpAnswer Refusal(int status, std::string_view message) override;
    Clock::time_point HoldUntil(Clock::time_point start) override;
    size_t MaxBodyBytes(const HttpHead& head, size_t cap) override;

    // The body cap of a login: a login record is a few hundred bytes.
    static constexpr size_t kMaxLoginBodyBytes = 16u << 10;
    // Devices of one account holding a session at once.
    static constexpr size_t kMaxDevicesPerAccount = 8;

    // The signature of a quest claim: "0x" + hex HMAC-SHA-256 with the key.
    std::string SignClaim(std::string_view claimText) const;
    // The text that is signed: the fields joined by "|".
    static std::string ClaimText(const std::string& chainId, const std::string& userAddress, const std::string& eventId,
                                 const std::string& questId, const std::string& questType, const std::string& day,
                                 const std::string& milestone);

    // The eleven cloud-save table names.
    static bool IsSyncedTable(std::string_view name);
    // 32 bytes from the system's random source, as 64 hex digits.
    static std::string MakeToken();
    // A player-table payload (the cloud-save form) holding the one player row
    // of a new player with `config`'s start values at the given zone and
    // stage, past the guides.
    static std::string SeedPayload(const data::GameConfiguration& config, int zoneId, int stageId);
    // Reads zoneID and stageID of the first row of a player-table payload.
    // False for anything that does not decode (within a size limit).
    static bool ProgressFromPlayerPayload(std::string_view payload, int& zoneId, int& stageId);
    // A non-empty cloud-save payload that unpacks within the server's limit.
    static bool IsPackedTable(std::string_view payload);

private:
    struct Route;
    // A request that passed its head checks: the session's user and the body.
    struct Call {
        int64_t userId = 0;
        nlohmann::json body;  // an object of strings
    };
    static const Route* FindRoute(std::string_view path);
    // The failure switch, the route and the session; an answer refuses.
    std::optional<HttpAnswer> Admit(const HttpHead& head, const Route*& route, int64_t& userId);
    HttpAnswer LoginUser(const Call& call);
    HttpAnswer PlayStage(const Call& call);
    HttpAnswer GetData(const Call& call);
    HttpAnswer UpdateData(const Call& call);
    HttpAnswer SignQuest(const Call& call);
    HttpAnswer CommitData(const Call& call);
    static bool IsCopyId(std::string_view id);
    // The refusal of a copy staged or committed on a generation the cloud left.
    static HttpAnswer CopyRefused(int64_t generation, int64_t base);

    bool StartListening(std::string& error);
    void StopListening();
    bool HoldPort(std::string& error);
    void ReleasePort();
    bool LoadOrCreateKey(const std::filesystem::path& folder, std::string& error);
    // Makes or checks the data folder itself (fast).
    bool CheckFolder(std::string& error);
    // The signing key, the database and the seeded accounts.
    bool PrepareFolder(std::string& error);
    bool StartWith(bool beside, std::string& error);
    void JoinPreparer();

    ServerOptions options_;
    ServerStore store_;
    std::string key_;                                         // 32 raw bytes
    std::optional<data::GameConfiguration> newPlayerConfig_;  // read at the first seed
    std::unique_ptr<HttpFront> http_;
    int holdSocket_ = -1;
    int port_ = 0;
    bool started_ = false;
    std::mutex lifecycleMutex_;

    std::atomic<bool> forceNewDevice_{false};
    std::atomic<int> delayMs_{0};
    std::atomic<bool> neverAnswer_{false};
    std::atomic<int> failStatus_{0};
    std::atomic<bool> stopping_{false};

    // The data folder's state: preparing, ready, or failed (with the reason).
    enum class Folder { Preparing, Ready, Failed };
    std::atomic<Folder> folder_{Folder::Preparing};
    std::mutex folderMutex_;
    std::condition_variable folderReady_;
    std::string folderError_;
    std::thread preparer_;

    std::mutex linkMutex_;
    std::unordered_map<std::string, std::string> links_;  // device wallet -> account wallet

    mutable std::mutex sessionMutex_;
    std::unordered_map<std::string, int64_t> sessions_;  // token -> user
    // user -> (device, token), the device that logged in longest ago first
    std::unordered_map<int64_t, std::vector<std::pair<std::string, std::string>>> userToken_;
};

}  // namespace quorvel::server
