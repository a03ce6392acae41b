#include "server/GameServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Packing.h"
#include "engine/Text.h"
#include "server/Sha256.h"

#if !defined(QUORVEL_LOGIN_TXID) || !defined(QUORVEL_LOGIN_SIGNATURE)
#error "QUORVEL_LOGIN_TXID and QUORVEL_LOGIN_SIGNATURE are build settings (see CMakeLists.txt)"
#endif

namespace quorvel::server {
namespace {

using Json = nlohmann::ordered_json;
using Body = std::map<std::string, std::string>;

constexpr const char* kSyncedTables[] = {
    "PlayerDataModel", "MainHeroesDBModel", "AllyHeroesDBModel", "ItemsDBModel",     "CastleDBModel",
    "CraftDBModel",    "PlayerQuestData",   "GameStageDBModel",  "ZoneDBModel",      "GamePropertyDB",
    "GameStatsDBModel"};
constexpr size_t kMaxDecodedPayload = 16u << 20;  // far above any player table
constexpr size_t kMaxNameLength = 128;

thread_local std::chrono::steady_clock::time_point tRequestStart;

std::string Envelope(bool success, const std::string& message, const std::string& data, bool expired = false) {
    Json j;
    j["expired"] = expired;
    j["success"] = success;
    j["message"] = message;
    j["data"] = data;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Reply(httplib::Response& res, int status, bool success, const std::string& message,
           const std::string& data = "", bool expired = false) {
    res.status = status;
    res.set_content(Envelope(success, message, data, expired), "application/json");
}

// A flat JSON object whose values are all strings.
bool ParseBody(const std::string& text, Body& out, std::string& error) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the body is not a JSON object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) {
            error = "field '" + it.key() + "' is not a string";
            return false;
        }
        out[it.key()] = it.value().get<std::string>();
    }
    return true;
}

template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const std::optional<T> value = engine::text::ParseWhole<T>(text);
    if (value) out = *value;
    return value.has_value();
}
bool ParseInt(const std::string& text, int& out) { return ParseWhole(text, out); }
bool ParseInt64(const std::string& text, int64_t& out) { return ParseWhole(text, out); }

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::string TodayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

void FillRandom(uint8_t* out, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = getrandom(out + got, n - got, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("getrandom failed: ") + std::strerror(errno));
        }
        got += static_cast<size_t>(r);
    }
}

// Base64 of a zlib stream back to text, refusing more than `limit` bytes.
bool BoundedUnpack(std::string_view packed, size_t limit, std::string& out) {
    const engine::Bytes in = engine::packing::Base64Decode(packed);
    if (in.empty()) return false;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    out.clear();
    char buf[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(buf, sizeof buf - zs.avail_out);
        if (out.size() > limit) {
            rc = Z_MEM_ERROR;
            break;
        }
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_DATA_ERROR;  // the stream ends early
            break;
        }
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

}  // namespace

GameServer::GameServer(ServerOptions options) : options_(std::move(options)) {
    forceNewDevice_ = options_.switches.forceNewDevice;
    delayMs_ = options_.switches.delayMs;
    neverAnswer_ = options_.switches.neverAnswer;
    SetFailStatus(options_.switches.failStatus);
}

GameServer::~GameServer() { Stop(); }

std::string GameServer::BaseUrl() const { return std::string("http://") + kHost + ":" + std::to_string(port_); }

bool GameServer::IsSyncedTable(std::string_view name) {
    for (const char* t : kSyncedTables)
        if (name == t) return true;
    return false;
}

std::string GameServer::MakeToken() {
    uint8_t bytes[32];
    FillRandom(bytes, sizeof bytes);
    return ToHex(bytes, sizeof bytes);
}

std::string GameServer::ClaimText(const std::string& chainId, const std::string& userAddress,
                                  const std::string& eventId, const std::string& questId,
                                  const std::string& questType, const std::string& day,
                                  const std::string& milestone) {
    return chainId + "|" + userAddress + "|" + eventId + "|" + questId + "|" + questType + "|" + day + "|" +
           milestone;
}

std::string GameServer::SignClaim(std::string_view claimText) const {
    return "0x" + ToHex(HmacSha256(key_, claimText));
}

std::string GameServer::SeedPayload(int zoneId, int stageId) {
    // One player row as the game writes it: every persisted column by name.
    Json row;
    row["id"] = 1;
    row["money"] = 5000;
    row["diamond"] = 100;
    row["stamina"] = 500;
    row["level"] = 1;
    row["vipLevel"] = 0;
    row["mainHero"] = 1;
    row["name"] = "Player";
    row["stageID"] = stageId;
    row["raidTicket"] = 100;
    row["zoneID"] = zoneId;
    row["lastTimePlay"] = "";
    row["loginDay"] = 1;
    row["Quest"] = "";
    row["DailyQuest"] = "";
    row["Tutorial"] = 9;
    row["coinLootBox"] = 5;
    row["gemLootBox"] = 1;
    row["timeCoinLootBoxOpen"] = "";
    row["timeGemLootBoxOpen"] = "";
    row["starBonus"] = 0;
    row["fixBug"] = 1;
    row["gift7day"] = 0;
    row["removeAds"] = 0;
    row["bossHunterDaily"] = 0;
    row["numbAdsBossHunter"] = 0;
    const std::string record = engine::packing::PackText(row.dump(2));
    return engine::packing::PackText(record + "#");
}

bool GameServer::ProgressFromPlayerPayload(std::string_view payload, int& zoneId, int& stageId) {
    std::string table;
    if (!BoundedUnpack(payload, kMaxDecodedPayload, table)) return false;
    const std::string first = table.substr(0, table.find('#'));
    std::string record;
    if (first.empty() || !BoundedUnpack(first, kMaxDecodedPayload, record)) return false;
    const nlohmann::json j = nlohmann::json::parse(record, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    auto zone = j.find("zoneID");
    auto stage = j.find("stageID");
    if (zone == j.end() || stage == j.end() || !zone->is_number_integer() || !stage->is_number_integer())
        return false;
    const int64_t z = zone->get<int64_t>();
    const int64_t s = stage->get<int64_t>();
    if (z < 1 || z > 1000 || s < 0 || s > 1000) return false;
    zoneId = static_cast<int>(z);
    stageId = static_cast<int>(s);
    return true;
}

bool GameServer::LoadOrCreateKey(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / kSigningKeyFile;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::string hex((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r')) hex.pop_back();
        if (hex.size() != 64 || hex.find_first_not_of("0123456789abcdef") != std::string::npos) {
            error = "the signing key " + file.string() + " is damaged (remove it to make a new one)";
            return false;
        }
        key_.clear();
        for (size_t i = 0; i < 64; i += 2) key_ += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        ::chmod(file.c_str(), 0600);
        return true;
    }
    uint8_t bytes[32];
    FillRandom(bytes, sizeof bytes);
    const std::string hex = ToHex(bytes, sizeof bytes) + "\n";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = ::write(fd, hex.data(), hex.size()) == static_cast<ssize_t>(hex.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        error = "cannot write " + file.string();
        return false;
    }
    key_.assign(reinterpret_cast<const char*>(bytes), sizeof bytes);
    engine::Log::Info("[GameServer] made a new signing key in " + file.string());
    return true;
}

bool GameServer::Seed(const SeedAccount& seed, std::string& error) {
    if (seed.wallet.empty() || seed.wallet.size() > kMaxNameLength) {
        error = "a seeded account needs a wallet of 1 to 128 characters";
        return false;
    }
    try {
        const int64_t id = store_.EnsureAccount(seed.wallet, "Player", seed.wallet);
        store_.PutData(id, "PlayerDataModel", SeedPayload(seed.zoneId, seed.stageId),
                       seed.stageId + seed.zoneId * 10 - 10, 1);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool GameServer::Start(std::string& error) {
    std::lock_guard lock(lifecycleMutex_);
    if (started_) return true;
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
    if (!LoadOrCreateKey(folder, error)) return false;
    if (!store_.Open(folder, error)) return false;
    for (const SeedAccount& s : options_.switches.seeds)
        if (!Seed(s, error)) {
            store_.Close();
            return false;
        }
    port_ = options_.port;
    stopping_ = false;
    const bool ok = options_.switches.refuseConnections ? HoldPort(error) : StartListening(error);
    if (!ok) {
        store_.Close();
        return false;
    }
    started_ = true;
    engine::Log::Info("[GameServer] listening on " + BaseUrl() + ", data in " + folder.string());
    return true;
}

void GameServer::Stop() {
    std::lock_guard lock(lifecycleMutex_);
    if (!started_) return;
    {
        std::lock_guard w(waitMutex_);
        stopping_ = true;
    }
    waitCv_.notify_all();
    StopListening();
    ReleasePort();
    store_.Close();
    {
        std::lock_guard s(sessionMutex_);
        sessions_.clear();
        userToken_.clear();
    }
    started_ = false;
    engine::Log::Info("[GameServer] stopped");
}

void GameServer::SetNeverAnswer(bool on) {
    neverAnswer_ = on;
    if (!on) waitCv_.notify_all();
}

bool GameServer::SetRefuseConnections(bool refuse, std::string& error) {
    std::lock_guard lock(lifecycleMutex_);
    if (!started_) {
        options_.switches.refuseConnections = refuse;
        return true;
    }
    if (refuse == (holdSocket_ >= 0)) return true;
    if (refuse) {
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
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    holdSocket_ = fd;
    return true;
}

void GameServer::ReleasePort() {
    if (holdSocket_ >= 0) ::close(holdSocket_);
    holdSocket_ = -1;
}

bool GameServer::StartListening(std::string& error) {
    auto http = std::make_unique<httplib::Server>();
    http->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // One request per connection: no idle keep-alive connection can hold a
    // worker thread (or delay a shutdown).
    http->set_keep_alive_max_count(1);
    http->set_read_timeout(10, 0);
    http->set_write_timeout(10, 0);
    http->set_payload_max_length(options_.maxBodyBytes);
    // SO_REUSEADDR only: the port can be taken again right after a restart,
    // but no second process can listen on it beside us (no SO_REUSEPORT).
    // This is called for the listening socket only; keep its number to
    // raise the library's small accept backlog below.
    auto listenFd = std::make_shared<int>(-1);
    http->set_socket_options([listenFd](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listenFd = sock;
    });
    http->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        tRequestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http->Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
    http->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        std::string message;
        switch (res.status) {
        case 404: message = "Unknown path"; break;
        case 413: message = "Request body too large"; break;
        case 400: message = "Bad request"; break;
        default: message = "HTTP error " + std::to_string(res.status); break;
        }
        res.set_content(Envelope(false, message, ""), "application/json");
        return httplib::Server::HandlerResponse::Handled;
    }));
    http->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tRequestStart).count();
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f ms", ms);
        // Method, path and status only: never headers (the token) or bodies.
        engine::Log::Info("[GameServer] " + req.method + " " + req.path + " " + std::to_string(res.status) + " " +
                          buf);
    });

    if (port_ == 0) {
        const int p = http->bind_to_any_port(kHost);
        if (p <= 0) {
            error = "cannot bind a free port on 127.0.0.1";
            return false;
        }
        port_ = p;
    } else if (!http->bind_to_port(kHost, port_)) {
        error = "cannot bind 127.0.0.1:" + std::to_string(port_) + " (is it in use?)";
        return false;
    }
    // Many clients connecting at once must not overflow the accept queue
    // (a dropped connection attempt costs a second): listen again with the
    // system's largest backlog.
    if (*listenFd >= 0) ::listen(*listenFd, SOMAXCONN);
    httplib::Server* raw = http.get();
    thread_ = std::thread([raw] { raw->listen_after_bind(); });
    // Wait (bounded) until the loop runs, so that a Stop right away is seen.
    for (int i = 0; i < 2000 && !raw->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_ = std::move(http);
    return true;
}

void GameServer::StopListening() {
    if (!http_) return;
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
}

bool GameServer::WaitForSwitches() {
    if (neverAnswer_) {
        std::unique_lock lock(waitMutex_);
        waitCv_.wait(lock, [this] { return stopping_.load() || !neverAnswer_.load(); });
        if (stopping_) return false;
    }
    const int delay = delayMs_;
    if (delay > 0) {
        std::unique_lock lock(waitMutex_);
        waitCv_.wait_for(lock, std::chrono::milliseconds(delay), [this] { return stopping_.load(); });
        if (stopping_) return false;
    }
    return true;
}

void GameServer::Serve(const httplib::Request& req, httplib::Response& res) {
    if (!WaitForSwitches()) {
        Reply(res, 503, false, "Server is shutting down");
        return;
    }
    if (const int forced = failStatus_; forced != 0) {
        if (forced == 403)
            Reply(res, 403, false, "Session expired", "", true);
        else
            Reply(res, 500, false, "Internal server error");
        return;
    }

    try {
        Body body;
        std::string error;
        if (!ParseBody(req.body, body, error)) {
            Reply(res, 400, false, "Bad request: " + error);
            return;
        }
        auto field = [&](const char* name) -> const std::string& {
            static const std::string kEmpty;
            auto it = body.find(name);
            return it == body.end() ? kEmpty : it->second;
        };
        const std::string path = req.path.size() > 1 ? req.path.substr(1) : std::string();

        if (path == "user/Login") {
            const std::string& wallet = field("wallet");
            const std::string& userName = field("userName");
            if (wallet.empty() || wallet.size() > kMaxNameLength || userName.size() > kMaxNameLength) {
                Reply(res, 400, false, "Bad request: wallet and userName must be 1 to 128 characters");
                return;
            }
            if (!ConstantTimeEquals(field("txId"), QUORVEL_LOGIN_TXID) ||
                !ConstantTimeEquals(field("signature"), QUORVEL_LOGIN_SIGNATURE)) {
                Reply(res, 401, false, "Login refused");
                return;
            }
            const std::string device = field("clientDevice").empty() ? wallet : field("clientDevice");
            LoginOutcome login = store_.Login(wallet, userName.empty() ? "Player" : userName,
                                              device.substr(0, kMaxNameLength), TodayUtc());
            int zoneId = 1, stageId = 0;
            if (auto saved = store_.GetData(login.account.userId, "PlayerDataModel"))
                if (!ProgressFromPlayerPayload(saved->keyData, zoneId, stageId)) {
                    zoneId = 1;
                    stageId = 0;
                }
            const std::string token = MakeToken();
            {
                std::lock_guard lock(sessionMutex_);
                auto old = userToken_.find(login.account.userId);
                if (old != userToken_.end()) sessions_.erase(old->second);
                sessions_[token] = login.account.userId;
                userToken_[login.account.userId] = token;
            }
            Json data;
            data["userId"] = login.account.userId;
            data["userName"] = login.account.userName;
            data["avatarUrl"] = "";
            data["loginDay"] = login.account.loginDays;
            data["token"] = token;
            data["newUser"] = login.newUser;
            data["newDay"] = login.newDay;
            data["newDevice"] = login.newDevice || forceNewDevice_;
            data["gold"] = 0;
            data["diamond"] = 0;
            data["vipLevel"] = 0;
            data["userLevel"] = 1;
            data["zoneId"] = zoneId;
            data["stageId"] = stageId;
            data["wallet"] = login.account.wallet;
            data["starBonus"] = 0;
            Reply(res, 200, true, "Login success", data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            return;
        }

        const bool known = path == "play/Stage" || path == "data/Get" || path == "data/Update" ||
                           path == "auth/signQuest";
        if (!known) {
            Reply(res, 404, false, "Unknown path");
            return;
        }

        // Every other path: the bearer token names the user.
        int64_t userId = 0;
        {
            const std::string auth = req.get_header_value("Authorization");
            constexpr std::string_view kBearer = "Bearer ";
            const std::string token = auth.compare(0, kBearer.size(), kBearer) == 0 ? auth.substr(kBearer.size()) : "";
            std::lock_guard lock(sessionMutex_);
            auto it = token.empty() ? sessions_.end() : sessions_.find(token);
            if (it == sessions_.end()) {
                Reply(res, 403, false, "Invalid or expired session", "", true);
                return;
            }
            userId = it->second;
        }
        if (body.count("userId") && !field("userId").empty()) {
            int64_t claimed = 0;
            if (!ParseInt64(field("userId"), claimed) || claimed != userId) {
                Reply(res, 403, false, "Forbidden: userId is not the session's user");
                return;
            }
        }

        if (path == "play/Stage") {
            int zone = 0, stage = 0, star = 0;
            if (!ParseInt(field("zoneId"), zone) || !ParseInt(field("stageId"), stage) ||
                !ParseInt(field("star"), star)) {
                Reply(res, 400, false, "Bad request: zoneId, stageId and star must be whole numbers");
                return;
            }
            store_.AddStageReport(userId, zone, stage, star, field("version").substr(0, kMaxNameLength),
                                  field("clientDevice").substr(0, kMaxNameLength));
            Reply(res, 200, true, "Stage recorded");
            return;
        }

        if (path == "data/Get" || path == "data/Update") {
            const std::string& key = field("key_name");
            if (!IsSyncedTable(key)) {
                Reply(res, 400, false, "Bad request: unknown key_name");
                return;
            }
            if (path == "data/Get") {
                const auto stored = store_.GetData(userId, key);
                Json data;
                data["userId"] = userId;
                data["key_name"] = key;
                data["key_data"] = stored ? stored->keyData : "";
                data["ver"] = stored ? stored->ver : 0;
                Reply(res, 200, true, stored ? "OK" : "No data", data.dump(-1, ' ', false,
                                                                          nlohmann::json::error_handler_t::replace));
                return;
            }
            int userStage = 0, ver = 0;
            if (!body.count("key_data") || !ParseInt(field("userStage"), userStage) || !ParseInt(field("ver"), ver)) {
                Reply(res, 400, false, "Bad request: key_data, userStage and ver are needed");
                return;
            }
            store_.PutData(userId, key, field("key_data"), userStage, ver);
            Reply(res, 200, true, "Saved");
            return;
        }

        // auth/signQuest
        const auto account = store_.FindAccount(userId);
        if (!account || field("userAddress") != account->wallet) {
            Reply(res, 403, false, "Forbidden: the claim is not for the session's wallet");
            return;
        }
        int n = 0;
        for (const char* name : {"chainId", "eventId", "questId", "questType", "day", "milestone"})
            if (!ParseInt(field(name), n)) {
                Reply(res, 400, false, std::string("Bad request: ") + name + " must be a whole number");
                return;
            }
        const std::string signature =
            SignClaim(ClaimText(field("chainId"), field("userAddress"), field("eventId"), field("questId"),
                                field("questType"), field("day"), field("milestone")));
        Reply(res, 200, true, "Signed", Envelope(true, "Signed", signature));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GameServer] request failed: ") + e.what());
        Reply(res, 500, false, "Server error");
    }
}

}  // namespace quorvel::server
