/*
 * Serves the game client's HTTP requests: it logs players in, hands out and takes back their
 * tables, records stage reports and signs quest claims. Handle runs Admit to find the route and
 * the session's user, parses the body, and passes both as a Call to the route's handler, which
 * works on the store and answers with a status and an envelope. Sessions and device links live in
 * memory, each under its own mutex, while the lifecycle mutex orders starting, stopping and
 * switching the port. The signing key and the store must be ready before a request is handled;
 * when they are prepared on a thread beside the listener, requests are held until that ends.
 */
#include "server/GameServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "data/FileUtils.h"
#include "data/NewPlayerProfile.h"
#include "data/RowJson.h"
#include "data/ZipDataToolbox.h"
#include "engine/Log.h"
#include "engine/Packing.h"
#include "engine/SecureRandom.h"
#include "engine/Text.h"
#include "online/DataResponse.h"
#include "online/KvrResponse.h"
#include "online/KvrWire.h"
#include "online/LoginResponse.h"
#include "online/SyndataManager.h"
#include "server/AnswerEnvelope.h"
#include "server/Sha256.h"

#if !defined(QUORVEL_LOGIN_TXID) || !defined(QUORVEL_LOGIN_SIGNATURE)
#error "QUORVEL_LOGIN_TXID and QUORVEL_LOGIN_SIGNATURE are build settings (see CMakeLists.txt)"
#endif

namespace quorvel::server {
namespace {

// The table names a client may read, write or commit. IsSyncedTable compares them exactly, case
// included, so a table left out here is refused with a 400 by GetData, UpdateData and CommitData.
constexpr const char* kSyncedTables[] = {
    "PlayerDataModel", "MainHeroesDBModel", "AllyHeroesDBModel", "ItemsDBModel",   "CastleDBModel",   "CraftDBModel",
    "PlayerQuestData", "GameStageDBModel",  "ZoneDBModel",       "GamePropertyDB", "GameStatsDBModel"};
// Applied to each unpacking step on its own: ProgressFromPlayerPayload uses it once for the table
// and once for the record inside, so a short packed text cannot grow without bound.
constexpr size_t kMaxDecodedPayload = 16u << 20;  // far above any player table
// Compared with std::string::size(), so it counts bytes. Login refuses a longer wallet or user
// name, while device and version texts are cut to this length instead.
constexpr size_t kMaxNameLength = 128;

// Takes `expired` last, unlike WriteEnvelope, so that it can default to false. SignQuest also
// calls it directly to put one envelope inside another.
std::string Envelope(bool success, const std::string& message, const std::string& data, bool expired = false) {
    return WriteEnvelope(expired, success, message, data);
}

// `data` is written as a JSON string, not as a nested object: a handler passes the dumped text of
// its record, and the client has to parse once for the envelope and again for the record.
HttpAnswer Reply(int status, bool success, const std::string& message, const std::string& data = "",
                 bool expired = false) {
    return {status, Envelope(success, message, data, expired)};
}

HttpAnswer BadRequest(const std::string& why) { return Reply(400, false, "Bad request: " + why); }

// A flat JSON object whose values are all strings.
bool ParseBody(const std::string& text, nlohmann::json& out, std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which the next line tests.
    out = nlohmann::json::parse(text, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        error = "the body is not a JSON object";
        return false;
    }
    // Handle later reads userId with a string default, and nlohmann throws when the stored value
    // has another type. Refusing non-strings here keeps such a body a 400 instead of a 500. An
    // empty object passes.
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (!it.value().is_string()) {
            error = "field '" + it.key() + "' is not a string";
            return false;
        }
    }
    return true;
}

template <class T>
bool ParseWhole(const std::string& text, T& out) {
    // `out` is written only when a value came back, so on failure a caller's variable keeps what
    // it held.
    const std::optional<T> value = engine::text::ParseWhole<T>(text);
    if (value) out = *value;
    return value.has_value();
}
bool ParseInt(const std::string& text, int& out) { return ParseWhole(text, out); }
bool ParseInt64(const std::string& text, int64_t& out) { return ParseWhole(text, out); }

// The time taken depends on the length but not on where the first difference lies, so a refused
// login does not show how many leading bytes were right.
bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Differences are gathered with OR and the loop never leaves early. For "ab" and "ac" the last
    // bytes XOR to 1, so diff ends at 1 and the answer is false.
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Claim kinds of a quest signature.
constexpr int kDailyQuest = 1;
constexpr int kProgressQuest = 2;

// Whole days from 1 January 1970 to today (UTC).
int DaysSince1970() { return static_cast<int>(std::time(nullptr) / 86400); }

// UTC, so that the login day turns at the same moment as DaysSince1970 whatever the machine's time
// zone. gmtime_r fills the caller's own tm, so logins running at once share no buffer.
std::string TodayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

// Throws instead of leaving the buffer unfilled, so no token or key is ever made from bytes that
// are not random. During a login Handle turns the exception into a 500.
void FillRandom(uint8_t* out, size_t n) {
    if (!engine::SecureRandomBytes(out, n)) throw std::runtime_error("no secure random source");
}

}  // namespace

// Copies the switches into members of their own, because the setters change those while the server
// runs. Nothing touches the disk or the network until a start method is called.
GameServer::GameServer(ServerOptions options) : options_(std::move(options)) {
    forceNewDevice_ = options_.switches.forceNewDevice;
    delayMs_ = options_.switches.delayMs;
    neverAnswer_ = options_.switches.neverAnswer;
    SetFailStatus(options_.switches.failStatus);
    for (const DeviceLink& link : options_.switches.links) links_[link.device] = link.wallet;
}

GameServer::~GameServer() { Stop(); }

// Counts from the next login on, since LoginUser is where the links are looked up; sessions
// already open keep their account.
void GameServer::LinkDevice(const std::string& device, const std::string& wallet) {
    std::lock_guard lock(linkMutex_);
    links_[device] = wallet;
}

// Names the real port once the server has started, because HoldPort and StartListening write the
// port they got back into port_.
std::string GameServer::BaseUrl() const { return std::string("http://") + kHost + ":" + std::to_string(port_); }

bool GameServer::IsSyncedTable(std::string_view name) {
    for (const char* t : kSyncedTables)
        if (name == t) return true;
    return false;
}

// 32 random bytes become 64 hex digits. With 256 random bits a repeat is not a practical concern,
// so LoginUser stores the token without looking for an equal one.
std::string GameServer::MakeToken() {
    uint8_t bytes[32];
    FillRandom(bytes, sizeof bytes);
    return ToHex(bytes, sizeof bytes);
}

// The exact text that gets signed. The field order and the '|' separators are part of the
// signature, so whoever verifies a claim must build the same text, for example
// "1|wallet|2|3|1|20000|5" for chain 1, event 2, quest 3, a daily quest, day 20000 and milestone
// 5.
std::string GameServer::ClaimText(const std::string& chainId, const std::string& userAddress,
                                  const std::string& eventId, const std::string& questId, const std::string& questType,
                                  const std::string& day, const std::string& milestone) {
    return chainId + "|" + userAddress + "|" + eventId + "|" + questId + "|" + questType + "|" + day + "|" + milestone;
}

// HMAC-SHA256 yields 32 bytes, so the result is "0x" and 64 hex digits. key_ has to be loaded
// first, which PrepareFolder does before it opens the store.
std::string GameServer::SignClaim(std::string_view claimText) const {
    return "0x" + ToHex(HmacSha256(key_, claimText));
}

std::string GameServer::SeedPayload(const data::GameConfiguration& config, int zoneId, int stageId) {
    // One player row, packed as the game packs its tables.
    data::PlayerDataModel row = data::NewPlayerProfile(config, "Player");
    row.zoneID = zoneId;
    row.stageID = stageId;
    row.Tutorial = 9;
    return online::SyndataManager::PackRecords({data::ZipDataToolbox::GetZipJsonData(row)});
}

// Undoes two layers: the payload unpacks to packed records joined by '#', and the first of them
// unpacks to the player's JSON. The outputs are written only after the last check, so a false
// result leaves them as they were.
bool GameServer::ProgressFromPlayerPayload(std::string_view payload, int& zoneId, int& stageId) {
    std::string table, record;
    try {
        table = engine::packing::UnpackText(payload, kMaxDecodedPayload);
        // With no '#' in the table, find gives npos and substr takes the whole text, so a table of
        // one record needs no case of its own.
        const std::string first = table.substr(0, table.find('#'));
        if (first.empty()) return false;
        record = engine::packing::UnpackText(first, kMaxDecodedPayload);
    } catch (const engine::PackingError&) {
        return false;
    }
    const nlohmann::json j = nlohmann::json::parse(record, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    auto zone = j.find("zoneID");
    auto stage = j.find("stageID");
    if (zone == j.end() || stage == j.end() || !zone->is_number_integer() || !stage->is_number_integer()) return false;
    // Read as 64 bits and checked before narrowing: 4294967297 cast straight to int would become 1
    // and pass as a valid zone.
    const int64_t z = zone->get<int64_t>();
    const int64_t s = stage->get<int64_t>();
    if (z < 1 || z > 1000 || s < 0 || s > 1000) return false;
    zoneId = static_cast<int>(z);
    stageId = static_cast<int>(s);
    return true;
}

// An existing key is reused so that signatures given before a restart still verify. A damaged file
// is an error and is not replaced, because a new key would silently break those signatures.
bool GameServer::LoadOrCreateKey(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / kSigningKeyFile;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::string hex((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r')) hex.pop_back();
        // The key file is 64 lower-case hex digits, as ToHex writes them, with the line end
        // already stripped. This check also means std::stoi below meets nothing but valid digits.
        if (hex.size() != 64 || hex.find_first_not_of("0123456789abcdef") != std::string::npos) {
            error = "the signing key " + file.string() + " is damaged (remove it to make a new one)";
            return false;
        }
        key_.clear();
        // Two digits make one raw byte, so "ff" becomes the byte 255 and key_ ends up 32 bytes
        // long.
        for (size_t i = 0; i < 64; i += 2) key_ += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        ::chmod(file.c_str(), 0600);
        return true;
    }
    uint8_t bytes[32];
    FillRandom(bytes, sizeof bytes);
    const std::string hex = ToHex(bytes, sizeof bytes) + "\n";
    // O_EXCL makes the call fail if a key file appeared after the check above, instead of
    // overwriting it. Giving the mode at creation means other users cannot open the file even for
    // a moment.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    // A short write counts as a failure, and fsync must succeed before the key is used, so that a
    // power cut does not lose a key that has already signed claims.
    const bool ok = ::write(fd, hex.data(), hex.size()) == static_cast<ssize_t>(hex.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        error = "cannot write " + file.string();
        return false;
    }
    // Keeps the raw bytes, as the loading branch does. The length is passed because a random key
    // may contain zero bytes.
    key_.assign(reinterpret_cast<const char*>(bytes), sizeof bytes);
    engine::Log::Info("[GameServer] made a new signing key in " + file.string());
    return true;
}

bool GameServer::Seed(const SeedAccount& seed, std::string& error) {
    if (seed.wallet.empty() || seed.wallet.size() > kMaxNameLength) {
        error = "a seeded account needs a wallet of 1 to 128 characters";
        return false;
    }
    // Loaded for the first seed and kept for the next ones, so a server without seeds never needs
    // the game's configuration file.
    if (!newPlayerConfig_) {
        try {
            newPlayerConfig_ = data::FileUtils::LoadJsonFile<data::GameConfiguration>("data/game_configuration");
        } catch (const std::exception& e) {
            error = std::string("a seeded account needs the game's start values: ") + e.what();
            return false;
        }
    }
    try {
        const int64_t id = store_.EnsureAccount(seed.wallet, "Player", seed.wallet);
        // The fourth argument flattens the progress to one number with ten stages to a zone: zone
        // 3, stage 4 gives 4 + 30 - 10 = 24.
        store_.PutData(id, "PlayerDataModel", SeedPayload(*newPlayerConfig_, seed.zoneId, seed.stageId),
                       seed.stageId + seed.zoneId * 10 - 10, 1, nullptr, false);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Runs on the caller's thread in both ways of starting, so a bad path is reported at once. Only a
// folder made here gets mode 0700; one that already exists keeps its own mode.
bool GameServer::CheckFolder(std::string& error) {
    if (options_.dataDir.empty()) {
        error = "the game server needs a data folder";
        return false;
    }
    const std::filesystem::path folder(options_.dataDir);
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot make the data folder " + folder.string() + ": " + ec.message();
            return false;
        }
        ::chmod(folder.c_str(), 0700);
    } else if (!std::filesystem::is_directory(folder, ec)) {
        error = "the data folder " + folder.string() + " is not a folder";
        return false;
    }
    return true;
}

// The key comes first, so a damaged one stops the start before the store is opened. A seed that
// fails closes the store again, leaving nothing open behind a failed start.
bool GameServer::PrepareFolder(std::string& error) {
    const std::filesystem::path folder(options_.dataDir);
    if (!LoadOrCreateKey(folder, error)) return false;
    if (!store_.Open(folder, error)) return false;
    for (const SeedAccount& s : options_.switches.seeds)
        if (!Seed(s, error)) {
            store_.Close();
            return false;
        }
    return true;
}

bool GameServer::Start(std::string& error) { return StartWith(false, error); }

// True means the port is taken, not that the data is usable: opening the data may still fail on
// the other thread. WaitPrepared tells the outcome.
bool GameServer::StartPreparingBeside(std::string& error) { return StartWith(true, error); }

bool GameServer::StartWith(bool beside, std::string& error) {
    std::lock_guard lock(lifecycleMutex_);
    // Starting a running server succeeds and changes nothing.
    if (started_) return true;
    if (!CheckFolder(error)) return false;
    folder_ = Folder::Preparing;
    folderError_.clear();
    if (!beside) {
        if (!PrepareFolder(error)) return false;
        folder_ = Folder::Ready;
    }
    port_ = options_.port;
    stopping_ = false;
    const bool ok = options_.switches.refuseConnections ? HoldPort(error) : StartListening(error);
    if (!ok) {
        // When preparing beside, the store has not been touched yet, because its thread starts
        // further down; so there is nothing to close.
        if (!beside) store_.Close();
        return false;
    }
    started_ = true;
    engine::Log::Info("[GameServer] listening on " + BaseUrl() + ", data in " + options_.dataDir);
    if (beside) {
        // Started last, when http_ is already set, because the thread uses it at its end. It works
        // on this object's members, so Stop joins it before taking the listener and the store
        // down.
        preparer_ = std::thread([this] {
            std::string why;
            const bool ready = PrepareFolder(why);
            if (!ready) engine::Log::Error("[GameServer] cannot open its data: " + why);
            {
                // The state changes under the mutex that WaitPrepared waits with; otherwise the
                // notification could fall between its check and its sleep and be lost. The error
                // text is set before the state, so whoever sees Failed finds the reason.
                std::lock_guard folderLock(folderMutex_);
                folderError_ = why;
                folder_ = ready ? Folder::Ready : Folder::Failed;
            }
            folderReady_.notify_all();
            // The requests held meanwhile go on.
            if (http_) http_->WakeHeld();
        });
    }
    return true;
}

bool GameServer::WaitPrepared(std::string& error) {
    // Held for the whole wait, so a Stop from another thread goes ahead only once the preparing
    // has ended.
    std::lock_guard running(lifecycleMutex_);
    if (!started_) {
        error = "the game server is not running";
        return false;
    }
    std::unique_lock lock(folderMutex_);
    // Returns at once after an ordinary Start, where the folder is already Ready.
    folderReady_.wait(lock, [this] { return folder_ != Folder::Preparing; });
    error = folderError_;
    return folder_ == Folder::Ready;
}

void GameServer::JoinPreparer() {
    // Not joinable when the server started without a preparing thread or when that thread was
    // joined before.
    if (preparer_.joinable()) preparer_.join();
}

// The order matters: the preparing thread uses both the listener and the store, so it is joined
// first, and the store closes after the listener whose requests read it. Calling it again does
// nothing, which lets the destructor call it in any case.
void GameServer::Stop() {
    std::lock_guard lock(lifecycleMutex_);
    if (!started_) return;
    stopping_ = true;
    JoinPreparer();
    StopListening();
    ReleasePort();
    store_.Close();
    {
        std::lock_guard s(sessionMutex_);
        // Sessions are not carried over a restart: an old token then gets a 403 marked as expired,
        // and the client has to log in again.
        sessions_.clear();
        userToken_.clear();
    }
    started_ = false;
    engine::Log::Info("[GameServer] stopped");
}

void GameServer::SetNeverAnswer(bool on) {
    neverAnswer_ = on;
    if (http_) http_->WakeHeld();
}

void GameServer::SetDelayMs(int ms) {
    // A negative delay becomes 0. Requests already waiting are woken so that the new delay counts
    // for them too, not only for later ones.
    delayMs_ = ms < 0 ? 0 : ms;
    if (http_) http_->WakeHeld();
}

// Before the start it only records the choice, which StartWith reads. On a running server port_
// holds the real port number, so switching back and forth keeps the same address for clients.
bool GameServer::SetRefuseConnections(bool refuse, std::string& error) {
    std::lock_guard lock(lifecycleMutex_);
    if (!started_) {
        options_.switches.refuseConnections = refuse;
        return true;
    }
    // An open hold socket is what marks the refusing mode, so asking for the mode already in force
    // does nothing.
    if (refuse == (holdSocket_ >= 0)) return true;
    if (refuse) {
        // The listener has to let go of the port before the hold socket can bind it, and the other
        // way round below.
        StopListening();
        return HoldPort(error);
    }
    ReleasePort();
    return StartListening(error);
}

size_t GameServer::SessionCount() const {
    std::lock_guard lock(sessionMutex_);
    return sessions_.size();
}

bool GameServer::HoldPort(std::string& error) {
    // A bound socket that never listens: the port stays ours and every
    // connection to it is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    // Lets the port be bound again while connections of the earlier listener still linger in
    // TIME_WAIT.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        error = "cannot bind 127.0.0.1:" + std::to_string(port_) + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // With port 0 the system picks a free one, so the number is read back, in network byte order,
    // and kept for BaseUrl and for later switches.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    holdSocket_ = fd;
    return true;
}

void GameServer::ReleasePort() {
    if (holdSocket_ >= 0) ::close(holdSocket_);
    // Back to -1 so that a second call does not close a descriptor number that may since belong to
    // something else.
    holdSocket_ = -1;
}

bool GameServer::StartListening(std::string& error) {
    HttpLimits limits = options_.limits;
    // The server's own body limit takes the place of whatever the listener limits carried.
    limits.maxBodyBytes = options_.maxBodyBytes;
    auto front = std::make_unique<HttpFront>(*this, limits);
    // http_ is set only after a successful start, so a non-null http_ means a listener that was
    // started.
    if (!front->Start(port_, error)) return false;
    port_ = front->port();
    http_ = std::move(front);
    return true;
}

void GameServer::StopListening() {
    if (!http_) return;
    http_->Stop();
    http_.reset();
}

size_t GameServer::OpenConnectionCount() const { return http_ ? http_->ConnectionCount() : 0; }

// Gives the moment until which a request is held. The far end of the clock means no end at all,
// until a change of state wakes the held requests. A delay counts from `start`, so asking again
// after a wake does not lengthen it: with 500 ms, a request 300 ms old has 200 ms left.
HttpHandler::Clock::time_point GameServer::HoldUntil(Clock::time_point start) {
    // While stopping, the listener answers held requests itself (503).
    if (neverAnswer_ || folder_ == Folder::Preparing) return Clock::time_point::max();
    return start + std::chrono::milliseconds(delayMs_.load());
}

HttpAnswer GameServer::Refusal(int status, std::string_view message) {
    return Reply(status, false, std::string(message));
}

// The paths, whether they need a session, and their handlers.
struct GameServer::Route {
    std::string_view path;
    bool needsSession;
    // A pointer to a member function, so the table is fixed at compile time and Handle calls the
    // handler on this object.
    HttpAnswer (GameServer::*handle)(const Call&);
};

// Paths match exactly, so a trailing slash makes a path unknown. The table is static, which keeps
// the returned pointer valid after the call.
const GameServer::Route* GameServer::FindRoute(std::string_view path) {
    static constexpr Route kRoutes[] = {
        {"/user/Login", false, &GameServer::LoginUser},    {"/play/Stage", true, &GameServer::PlayStage},
        {"/data/Get", true, &GameServer::GetData},         {"/data/Update", true, &GameServer::UpdateData},
        {"/auth/signQuest", true, &GameServer::SignQuest}, {"/data/Commit", true, &GameServer::CommitData},
    };
    for (const Route& r : kRoutes)
        if (r.path == path) return &r;
    return nullptr;
}

// An empty result means the request may go on, with `route` set. userId is written only for a
// route that needs a session, so for a login it keeps the caller's value.
std::optional<HttpAnswer> GameServer::Admit(const HttpHead& head, const Route*& route, int64_t& userId) {
    // Tested before anything else, so a forced failure covers unknown paths and logins too. 403
    // looks like an ended session; any other non-zero value answers 500.
    if (const int forced = failStatus_; forced != 0) {
        if (forced == 403) return Reply(403, false, "Session expired", "", true);
        return Reply(500, false, "Internal server error");
    }
    // A known path asked with a method other than POST gets the same 404 as an unknown one.
    route = head.method == "POST" ? FindRoute(head.path) : nullptr;
    if (!route) return Reply(404, false, "Unknown path");
    if (!route->needsSession) return std::nullopt;
    // The bearer token names the user.
    constexpr std::string_view kBearer = "Bearer ";
    // The prefix must match exactly, case and single space included. Anything else leaves an empty
    // token, which is refused without a lookup.
    const std::string_view auth = head.authorization;
    const std::string token(auth.substr(0, kBearer.size()) == kBearer ? auth.substr(kBearer.size()) : "");
    std::lock_guard lock(sessionMutex_);
    auto it = token.empty() ? sessions_.end() : sessions_.find(token);
    if (it == sessions_.end()) return Reply(403, false, "Invalid or expired session", "", true);
    userId = it->second;
    return std::nullopt;
}

// Works from the head alone, so a refusal need not wait for the body. Passing here settles
// nothing: Handle admits the request again, as the session may have ended in between.
std::optional<HttpAnswer> GameServer::CheckHead(const HttpHead& head) {
    // Held requests are checked after their hold, so that every answer of a
    // slow server is slow.
    if (neverAnswer_ || delayMs_ > 0 || folder_ == Folder::Preparing) return std::nullopt;
    const Route* route = nullptr;
    int64_t userId = 0;
    return Admit(head, route, userId);
}

HttpAnswer GameServer::Handle(const HttpHead& head, const std::string& text) {
    // Covers Preparing as well as Failed, since in both the store and the key cannot be relied on
    // yet.
    if (folder_ != Folder::Ready) return Reply(503, false, "Server error: its data could not be opened");
    try {
        const Route* route = nullptr;
        int64_t userId = 0;
        if (auto refused = Admit(head, route, userId)) return *refused;
        Call call;
        call.userId = userId;
        std::string error;
        if (!ParseBody(text, call.body, error)) return BadRequest(error);
        // A userId in the body is optional and never chooses the user: it may only repeat the
        // session's own, and any other value is a 403. The handlers work with the id taken from
        // the token.
        const std::string claimedId = call.body.value("userId", "");
        if (route->needsSession && !claimedId.empty()) {
            int64_t claimed = 0;
            if (!ParseInt64(claimedId, claimed) || claimed != userId)
                return Reply(403, false, "Forbidden: userId is not the session's user");
        }
        return (this->*route->handle)(call);
    } catch (const std::exception& e) {
        // The exception's text goes to the log only; the client gets a fixed message.
        engine::Log::Error(std::string("[GameServer] request failed: ") + e.what());
        return Reply(500, false, "Server error");
    }
}

HttpAnswer GameServer::LoginUser(const Call& call) {
    const auto req = online::kvrwire::FromJson<online::kvrwire::LoginRequest>(call.body);
    if (req.wallet.empty() || req.wallet.size() > kMaxNameLength || req.userName.size() > kMaxNameLength)
        return BadRequest("wallet and userName must be 1 to 128 characters");
    if (!ConstantTimeEquals(req.txId, QUORVEL_LOGIN_TXID) ||
        !ConstantTimeEquals(req.signature, QUORVEL_LOGIN_SIGNATURE))
        return Reply(401, false, "Login refused");
    // A client that names no device is known by the wallet it sent, so its logins replace one
    // another as if from one device.
    const std::string device = req.clientDevice.empty() ? req.wallet : req.clientDevice;
    std::string wallet = req.wallet;
    {
        std::lock_guard lock(linkMutex_);
        // Looked up once, so links do not chain: with A linked to B and B to C, a login as A uses
        // B's account.
        if (auto it = links_.find(wallet); it != links_.end()) wallet = it->second;
    }
    LoginOutcome login = store_.Login(wallet, req.userName.empty() ? "Player" : req.userName,
                                      device.substr(0, kMaxNameLength), TodayUtc());
    // Zone 1, stage 0 is the answer for an account with no saved player table or one whose
    // progress cannot be read; neither makes the login fail.
    int zoneId = 1, stageId = 0;
    if (auto saved = store_.GetData(login.account.userId, "PlayerDataModel"))
        if (!ProgressFromPlayerPayload(saved->keyData, zoneId, stageId)) {
            zoneId = 1;
            stageId = 0;
        }
    const std::string token = MakeToken();
    {
        std::lock_guard lock(sessionMutex_);
        // One session per device of the account: a login ends that device's
        // earlier session, never another device's (two phones of one player
        // would otherwise end each other's pushes half-way).
        const std::string deviceKey = device.substr(0, kMaxNameLength);
        // Holds the account's device and token pairs in login order, while sessions_ leads from
        // token to user. Both must change together under this lock, or a token dropped from one
        // would stay valid in the other.
        auto& devices = userToken_[login.account.userId];
        auto same = std::find_if(devices.begin(), devices.end(), [&](const auto& d) { return d.first == deviceKey; });
        if (same != devices.end()) {
            sessions_.erase(same->second);
            // Removed here and added again at the back, which keeps the list ordered by latest
            // login and its front the right one to drop when the account is full.
            devices.erase(same);
        } else if (devices.size() >= kMaxDevicesPerAccount) {
            sessions_.erase(devices.front().second);  // the device that logged in longest ago
            devices.erase(devices.begin());
        }
        devices.emplace_back(deviceKey, token);
        sessions_[token] = login.account.userId;
    }
    online::LoginResponse answer;
    answer.userId = static_cast<int>(login.account.userId);
    answer.userName = login.account.userName;
    answer.loginDay = login.account.loginDays;
    answer.token = token;
    answer.newUser = login.newUser;
    answer.newDay = login.newDay;
    answer.newDevice = login.newDevice || forceNewDevice_;
    answer.userLevel = 1;
    answer.zoneId = zoneId;
    answer.stageId = stageId;
    answer.wallet = login.account.wallet;
    return Reply(200, true, "Login success", answer.ToJson());
}

HttpAnswer GameServer::PlayStage(const Call& call) {
    const auto req = online::kvrwire::FromJson<online::kvrwire::PlayStageRequest>(call.body);
    int zone = 0, stage = 0, star = 0;
    if (!ParseInt(req.zoneId, zone) || !ParseInt(req.stageId, stage) || !ParseInt(req.star, star))
        return BadRequest("zoneId, stageId and star must be whole numbers");
    // Zero is allowed for all three; only negative numbers are refused.
    if (zone < 0 || stage < 0 || star < 0) return BadRequest("zoneId, stageId and star must not be negative");
    store_.AddStageReport(call.userId, zone, stage, star, req.version.substr(0, kMaxNameLength),
                          req.clientDevice.substr(0, kMaxNameLength));
    return Reply(200, true, "Stage recorded");
}

HttpAnswer GameServer::GetData(const Call& call) {
    const auto req = online::kvrwire::FromJson<online::kvrwire::GetDataRequest>(call.body);
    if (!IsSyncedTable(req.key_name)) return BadRequest("unknown key_name");
    // The table and the generation it belongs to in one read: a copy staged
    // on that generation is then built on this very table.
    const auto [stored, generation] = store_.ReadData(call.userId, req.key_name);
    online::DataResponse answer;
    answer.userId = call.userId;
    answer.key_name = req.key_name;
    // A missing table is a success with empty data and ver 0, so a new player's first pull is not
    // an error.
    answer.key_data = stored ? stored->keyData : "";
    answer.ver = stored ? stored->ver : 0;
    // The client can send this generation back as `base` when it stages or commits a copy, which
    // is how a copy built on older data is noticed.
    answer.copy = generation;
    return Reply(200, true, stored ? "OK" : "No data", answer.ToJson());
}

size_t GameServer::MaxBodyBytes(const HttpHead& head, size_t cap) {
    // Login is the one path that needs no session, so its bodies get a tighter limit; the smaller
    // of the two wins if the general cap is lower still.
    return head.path == "/user/Login" ? std::min(cap, kMaxLoginBodyBytes) : cap;
}

HttpAnswer GameServer::UpdateData(const Call& call) {
    const auto req = online::kvrwire::FromJson<online::kvrwire::UpdateDataRequest>(call.body);
    if (!IsSyncedTable(req.key_name)) return BadRequest("unknown key_name");
    int userStage = 0, ver = 0;
    if (!online::kvrwire::Has(call.body, "key_data") || !ParseInt(req.userStage, userStage) || !ParseInt(req.ver, ver))
        return BadRequest("key_data, userStage and ver are needed");
    if (userStage < 0 || ver < 0) return BadRequest("userStage and ver must not be negative");
    // Checked as the game reads it: a table the game would refuse would make
    // every later pull of the account fail.
    if (std::string why = online::SyndataManager::CheckPayload(req.key_name, req.key_data); !why.empty())
        return BadRequest("key_data is not a table the game can read: " + why);
    // The mere presence of `copy` chooses staging, so a malformed id is refused below and never
    // falls through to a direct save.
    if (online::kvrwire::Has(call.body, "copy")) {
        // One table of a whole copy: kept aside until the copy is committed.
        const auto copy = online::kvrwire::FromJson<online::kvrwire::CopyFields>(call.body);
        int64_t base = 0, generation = 0;
        if (!IsCopyId(copy.copy) || !ParseInt64(copy.base, base) || base < 0)
            return BadRequest("copy is 8 to 64 letters or digits, base a generation");
        if (!store_.StageData(call.userId, copy.copy, req.key_name, req.key_data, userStage, ver, base, &generation))
            return CopyRefused(generation, base);
        return Reply(200, true, "Staged");
    }
    int storedVer = 0;
    // On refusal the stored version comes back through storedVer for the message, as when ver 3
    // arrives while ver 5 is stored.
    if (!store_.PutData(call.userId, req.key_name, req.key_data, userStage, ver, &storedVer))
        return BadRequest("ver " + std::to_string(ver) + " is older than the stored ver " + std::to_string(storedVer));
    return Reply(200, true, "Saved");
}

bool GameServer::IsCopyId(std::string_view id) {
    if (id.size() < 8 || id.size() > 64) return false;
    // Plain ASCII ranges, so the machine's locale cannot widen what counts as a letter.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// Answers 409 and puts the current generation in the data, so the client learns what its copy has
// to be based on.
HttpAnswer GameServer::CopyRefused(int64_t generation, int64_t base) {
    online::DataResponse::CopyAnswer answer;
    answer.copy = generation;
    return Reply(409, false,
                 "The cloud copy is at " + std::to_string(generation) + ", newer than " + std::to_string(base),
                 answer.ToJson());
}

HttpAnswer GameServer::CommitData(const Call& call) {
    const auto req = online::kvrwire::FromJson<online::kvrwire::CommitRequest>(call.body);
    int64_t base = 0;
    if (!IsCopyId(req.copy) || !ParseInt64(req.base, base) || base < 0)
        return BadRequest("copy is 8 to 64 letters or digits, base a generation");
    if (req.whole != "0" && req.whole != "1") return BadRequest("whole is 0 or 1");
    std::vector<std::string> tables;
    size_t start = 0;
    while (start < req.tables.size()) {
        // min turns "not found" into the end of the text, which closes the last name. "A#B" gives
        // A with hash 1, then B with hash 3, and start 4 ends the loop.
        const size_t hash = std::min(req.tables.find('#', start), req.tables.size());
        std::string name = req.tables.substr(start, hash - start);
        // An empty name, as between two '#' in a row, is refused here too.
        if (!IsSyncedTable(name)) return BadRequest("tables names a table that is not synchronised");
        if (std::find(tables.begin(), tables.end(), name) != tables.end())
            return BadRequest("tables names a table twice");
        tables.push_back(std::move(name));
        start = hash + 1;
    }
    if (tables.empty()) return BadRequest("tables is empty");
    const ServerStore::CommitOutcome outcome = store_.CommitCopy(call.userId, req.copy, base, tables, req.whole == "1");
    // Checked before the general failure, because the client can act on a newer generation: it
    // gets a 409 with the number, where other failures are a plain 400.
    if (outcome.newer) return CopyRefused(outcome.generation, base);
    if (!outcome.committed) return BadRequest(outcome.error);
    online::DataResponse::CopyAnswer answer;
    answer.copy = outcome.generation;
    return Reply(200, true, "Committed", answer.ToJson());
}

HttpAnswer GameServer::SignQuest(const Call& call) {
    const auto req = online::kvrwire::FromJson<online::kvrwire::QuestSignRequest>(call.body);
    const auto account = store_.FindAccount(call.userId);
    // The address must equal the account's wallet character for character, so a session cannot
    // have a claim signed for someone else.
    if (!account || req.userAddress != account->wallet)
        return Reply(403, false, "Forbidden: the claim is not for the session's wallet");
    int chainId = 0, eventId = 0, questId = 0, questType = 0, day = 0, milestone = 0;
    // Each row refers to the request's text and to a local variable, so the loop below fills the
    // variables and can name the field that failed.
    const struct {
        const char* name;
        const std::string& text;
        int& value;
    } numbers[] = {{"chainId", req.chainId, chainId},
                   {"eventId", req.eventId, eventId},
                   {"questId", req.questId, questId},
                   {"questType", req.questType, questType},
                   {"day", req.day, day},
                   {"milestone", req.milestone, milestone}};
    for (const auto& number : numbers)
        if (!ParseInt(number.text, number.value))
            return BadRequest(std::string(number.name) + " must be a whole number");
    // The client chooses the day and the milestone it asks to have signed:
    // both are held against this server's own day and the claims it signed.
    if (questType != kDailyQuest && questType != kProgressQuest)
        return BadRequest("questType is 1 (daily) or 2 (progress)");
    if (questType == kProgressQuest && day != 0) return BadRequest("a progress quest's day is 0");
    // One day either way is accepted for clocks that differ around midnight: if today is 20000,
    // then 19999 to 20001 pass. The 64-bit subtraction keeps an extreme day from overflowing.
    if (questType == kDailyQuest && std::abs(static_cast<int64_t>(day) - DaysSince1970()) > 1)
        return BadRequest("day " + std::to_string(day) + " is not today");
    if (milestone <= 0) return BadRequest("milestone must be above 0");
    // Only a lower milestone is refused. Asking again for the same one gives the same signature
    // for the same texts, so a client that lost the answer can repeat its request.
    const int signedBefore = store_.SignedMilestone(account->userId, eventId, questId, questType, day);
    if (milestone < signedBefore)
        return BadRequest("milestone " + std::to_string(milestone) + " is below the one signed already (" +
                          std::to_string(signedBefore) + ")");
    const std::string signature = SignClaim(
        ClaimText(req.chainId, req.userAddress, req.eventId, req.questId, req.questType, req.day, req.milestone));
    // Recorded before the answer leaves: if storing throws, the client gets a 500 and no signature
    // that the server has no record of.
    store_.RecordSignedMilestone(account->userId, eventId, questId, questType, day, milestone);
    // The signature sits two envelopes deep: the answer's data is itself the text of an envelope,
    // whose data is the signature.
    return Reply(200, true, "Signed", Envelope(true, "Signed", signature));
}

// Tells whether the outer layer unpacks within the size limit. The text is thrown away, so the
// records inside are not looked at, and an empty payload counts as no table.
bool GameServer::IsPackedTable(std::string_view payload) {
    if (payload.empty()) return false;
    try {
        engine::packing::UnpackText(payload, kMaxDecodedPayload);
        return true;
    } catch (const engine::PackingError&) {
        return false;
    }
}

}  // namespace quorvel::server
