// The game server's HTTP side against a minimal server on the same library
// with the same threads, both started in this process and loaded by the same
// client: N connections on loopback, each sending its next request as soon as
// its answer is in, for a fixed time.
//
//   BM_ServerAgainstMinimal/keepAlive/clients
//     keepAlive 1: requests follow each other on their connection (a server
//                  that closes it anyway costs a new connection);
//               0: every request asks for "Connection: close" and comes on a
//                  new connection.
//     clients: connections open at once (50 and 200).
//
// The game server answers a logged-in "data/Get" of a small player table;
// the minimal server answers every request with the same bytes at once.
//
// Counters: rps and rps_minimal (answers per second), p50_us and p99_us
// (time from sending a request to its whole answer; _minimal likewise),
// reconnects (connections the game server closed in keep-alive runs) and
// vs_minimal = rps / rps_minimal.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "online/SaveGameConfig.h"
#include "server/GameServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using quorvel::server::GameServer;

// Measures the game server relative to what its HTTP library can do on this machine. Setup starts
// the game server once, logs in over HTTP and records one authorised request with the body it gets
// back. For each run a MinimalServer is started with that recorded body, and Load drives first it
// and then the game server with identical request bytes from one epoll loop. Each load lasts this
// many seconds, so one run takes about twice as long.
constexpr double kSecondsPerRun = 1.5;

// --- The minimal server ---------------------------------------------------------

struct MinimalServer {
    MHD_Daemon* daemon = nullptr;
    // Responses point straight into this string, so it must stay unchanged while the daemon runs.
    std::string answer;
    int port = 0;

    // The daemon keeps `this` for its callbacks, so the object must stay at its address until it
    // is destroyed.
    MinimalServer(std::string body, unsigned threads) : answer(std::move(body)) {
        // The zeroed port lets the system choose a free one, which is read back from the daemon
        // once it is bound.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        daemon =
            MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL, 0, nullptr, nullptr, &OnRequest, this,
                             MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&addr), MHD_OPTION_LISTEN_BACKLOG_SIZE,
                             static_cast<unsigned>(SOMAXCONN), MHD_OPTION_THREAD_POOL_SIZE, threads,
                             MHD_OPTION_CONNECTION_LIMIT, 1000u, MHD_OPTION_END);
        if (!daemon) throw std::runtime_error("the minimal server does not start");
        port = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT)->port;
    }
    // Stopping here, before the members are destroyed, ends the threads that still read `answer`.
    ~MinimalServer() { MHD_stop_daemon(daemon); }

    // The library calls this several times for one request: first with the headers, then with
    // pieces of the body, and at last with an upload size of 0. Only that last call queues the
    // answer, so the POST body is read in full first.
    static MHD_Result OnRequest(void* cls, MHD_Connection* c, const char*, const char*, const char*, const char*,
                                size_t* uploadSize, void** slot) {
        // Only its address matters: stored in the slot, it marks a request whose first call has
        // been seen.
        static int started;
        if (*slot == nullptr) {
            *slot = &started;
            return MHD_YES;
        }
        // Setting the size to 0 tells the library that this piece of the body is consumed.
        if (*uploadSize != 0) {
            *uploadSize = 0;
            return MHD_YES;
        }
        auto& self = *static_cast<MinimalServer*>(cls);
        // PERSISTENT means the buffer is neither copied nor freed by the library.
        MHD_Response* res =
            MHD_create_response_from_buffer(self.answer.size(), self.answer.data(), MHD_RESPMEM_PERSISTENT);
        MHD_add_response_header(res, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json");
        const MHD_Result ok = MHD_queue_response(c, MHD_HTTP_OK, res);
        // Gives up only this function's reference; a queued response is kept by the library until
        // it is sent.
        MHD_destroy_response(res);
        return ok;
    }
};

// --- The load ---------------------------------------------------------------------

struct LoadResult {
    double rps = 0;
    double p50us = 0;
    double p99us = 0;
    // Counted only in keep-alive runs, when the answer announced that the connection closes.
    long reconnects = 0;
    // Reads that ended or failed before a whole answer was in.
    long failures = 0;
};

int Connect(int port) {
    // Non-blocking, so connect returns before the handshake is done and the one load thread can
    // open all its clients at once.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Turns on TCP_NODELAY, so a small request isn't held back to be merged with later data.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);  // in progress
    return fd;
}

// The length of a whole answer at the start of `in` (0 while it is incomplete);
// `closes` tells whether the server said it closes the connection.
size_t WholeAnswer(const std::string& in, bool& closes) {
    const size_t blank = in.find("\r\n\r\n");
    if (blank == std::string::npos) return 0;
    std::string head = in.substr(0, blank);
    // Header names are case-insensitive, so the search runs on a lowercased copy.
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char ch) { return std::tolower(ch); });
    closes = head.find("\r\nconnection: close") != std::string::npos;
    const size_t at = head.find("\r\ncontent-length:");
    // 17 is the length of the searched text with its leading line break; strtoul skips the space
    // after it. Without the header the body counts as empty.
    const size_t length = at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 17, nullptr, 10);
    // With the blank line at 80 and a length of 20, the answer is 80 + 4 + 20 = 104 bytes; until
    // 104 have arrived the result is 0.
    return in.size() >= blank + 4 + length ? blank + 4 + length : 0;
}

// Each client has at most one request under way. Its `sent` count doubles as its state: below the
// request's size it is still sending, at that size it waits for the answer.
LoadResult Load(int port, const std::string& request, int clients, double seconds) {
    struct Client {
        int fd = -1;
        std::string in;
        size_t sent = 0;
        Clock::time_point start;
    };
    const int ep = ::epoll_create1(EPOLL_CLOEXEC);
    std::vector<Client> cs(static_cast<size_t>(clients));
    LoadResult result;
    std::vector<double> latencies;
    // Room for about a million samples up front, so the vector needn't grow during a normal run.
    latencies.reserve(1 << 20);
    auto open = [&](size_t i) {
        Client& c = cs[i];
        c.fd = Connect(port);
        c.in.clear();
        c.sent = 0;
        epoll_event ev{};
        // EPOLLOUT reports when the connection is established and can take the request; nothing is
        // sent before that.
        ev.events = EPOLLIN | EPOLLOUT;
        ev.data.u64 = i;
        ::epoll_ctl(ep, EPOLL_CTL_ADD, c.fd, &ev);
    };
    auto close = [&](size_t i) {
        // Closed at once, without a TIME_WAIT: a run opens tens of thousands.
        const linger off{1, 0};
        ::setsockopt(cs[i].fd, SOL_SOCKET, SO_LINGER, &off, sizeof off);
        ::epoll_ctl(ep, EPOLL_CTL_DEL, cs[i].fd, nullptr);
        ::close(cs[i].fd);
        cs[i].fd = -1;
    };
    auto send = [&](size_t i) {
        Client& c = cs[i];
        // The clock starts with the first bytes, so the time to connect counts in the answers per
        // second but not in the latencies.
        if (c.sent == 0) c.start = Clock::now();
        while (c.sent < request.size()) {
            const ssize_t n = ::send(c.fd, request.data() + c.sent, request.size() - c.sent, MSG_NOSIGNAL);
            // Nothing more can be sent now; `sent` keeps its count, so a later call goes on from
            // the same byte.
            if (n <= 0) return;
            c.sent += static_cast<size_t>(n);
        }
        epoll_event ev{};
        // Once the request is out, only input matters. An idle socket is nearly always writable,
        // so keeping EPOLLOUT would wake the loop without pause.
        ev.events = EPOLLIN;
        ev.data.u64 = i;
        ::epoll_ctl(ep, EPOLL_CTL_MOD, c.fd, &ev);
    };
    for (size_t i = 0; i < cs.size(); ++i) open(i);
    // The mode is read from the request text itself, so the caller needs no separate flag.
    const bool keepAlive = request.find("Connection: close") == std::string::npos;
    const auto t0 = Clock::now();
    const auto end = t0 + std::chrono::duration<double>(seconds);
    long answers = 0;
    // A descriptor gives at most one event per wait, so one slot per client is enough.
    std::vector<epoll_event> events(cs.size());
    char buf[65536];
    while (Clock::now() < end) {
        // The 100 ms limit lets the loop check the end time even when no client has an event.
        const int n = ::epoll_wait(ep, events.data(), static_cast<int>(events.size()), 100);
        for (int k = 0; k < n; ++k) {
            const size_t i = events[static_cast<size_t>(k)].data.u64;
            Client& c = cs[i];
            if (c.fd < 0) continue;
            if (c.sent < request.size()) {
                send(i);
                continue;
            }
            const ssize_t got = ::recv(c.fd, buf, sizeof buf, 0);
            if (got <= 0) {
                // Closed before a whole answer.
                ++result.failures;
                close(i);
                // Reopened at once, so the number of clients stays constant through the run.
                open(i);
                continue;
            }
            c.in.append(buf, static_cast<size_t>(got));
            bool closes = false;
            const size_t whole = WholeAnswer(c.in, closes);
            if (whole == 0) continue;
            latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - c.start).count());
            ++answers;
            if (!keepAlive || closes) {
                if (keepAlive) ++result.reconnects;
                close(i);
                open(i);
                continue;
            }
            // Dropping the answer and resetting `sent` starts the next request on the same
            // connection, with a new start time.
            c.in.erase(0, whole);
            c.sent = 0;
            send(i);
        }
    }
    // The measured time, not the asked one, since the last wait and its events may run past the
    // end.
    const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
    for (size_t i = 0; i < cs.size(); ++i)
        if (cs[i].fd >= 0) close(i);
    ::close(ep);
    result.rps = static_cast<double>(answers) / elapsed;
    if (!latencies.empty()) {
        std::sort(latencies.begin(), latencies.end());
        result.p50us = latencies[latencies.size() / 2];
        // For 200 sorted samples this is index 198. With no samples at all, both percentiles stay
        // 0.
        result.p99us = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    }
    return result;
}

// One blocking exchange on a fresh connection (the setup's login).
std::string Exchange(int port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("no server");
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string in;
    char buf[4096];
    bool closes = false;
    while (WholeAnswer(in, closes) == 0) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // A closed or failed connection ends the wait, and whatever has arrived is returned.
        if (n <= 0) break;
        in.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return in;
}

// `extra` is either empty or whole header lines, each with its own line break at the end, since it
// is pasted in just before Content-Length.
std::string Post(const std::string& path, const std::string& body, const std::string& extra) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + extra +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

struct Setup {
    std::filesystem::path dir;
    std::unique_ptr<GameServer> server;
    std::string request;  // the logged-in data/Get, without a Connection header
    std::string answer;   // the body the game server gives it

    Setup() {
        engine::Log::SetConsoleEnabled(std::getenv("QUORVEL_BENCH_LOG") != nullptr);
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char templ[] = "/tmp/quorvel-bench-XXXXXX";
        dir = ::mkdtemp(templ);
        quorvel::server::ServerOptions so;
        so.dataDir = (dir / "server").string();
        server = std::make_unique<GameServer>(so);
        std::string error;
        if (!server->Start(error)) throw std::runtime_error(error);
        const nlohmann::json login{{"userName", "Player1"},
                                   {"wallet", "DEVICE_bench"},
                                   {"txId", quorvel::online::SaveGameConfig::LoginTxId()},
                                   {"signature", quorvel::online::SaveGameConfig::LoginSignature()},
                                   {"clientDevice", "DEVICE_bench"}};
        const std::string text = Exchange(server->port(), Post("/user/Login", login.dump(), ""));
        const auto envelope = nlohmann::json::parse(text.substr(text.find("\r\n\r\n") + 4));
        // The envelope's "data" field is a string that itself holds JSON, hence the second parse.
        const auto data = nlohmann::json::parse(envelope["data"].get<std::string>());
        const int64_t id = data["userId"].get<int64_t>();
        // Stores the table that the timed request reads, under the id the login just returned.
        server->store().PutData(id, "PlayerDataModel",
                                GameServer::SeedPayload(quorvel::data::GameConfiguration{}, 3, 4), 24, 1, nullptr,
                                false);
        const nlohmann::json get{{"userId", std::to_string(id)}, {"key_name", "PlayerDataModel"}};
        request = Post("/data/Get", get.dump(), "Authorization: Bearer " + data["token"].get<std::string>() + "\r\n");
        // One real exchange gives the body for the minimal server, so both servers send equally
        // large bodies. A status other than 200 stops the setup, or the runs would compare error
        // answers.
        const std::string got = Exchange(server->port(), request);
        answer = got.substr(got.find("\r\n\r\n") + 4);
        if (got.find(" 200 ") == std::string::npos) throw std::runtime_error("data/Get failed: " + got);
    }
    ~Setup() {
        // The server stops before its data directory is deleted. The error_code overload keeps a
        // failed removal from throwing out of the destructor.
        server->Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Built on the first call and kept until the program exits, so the four runs share one login and
// one data directory.
Setup& Shared() {
    static Setup s;
    return s;
}

void BM_ServerAgainstMinimal(benchmark::State& state) {
    Setup& s = Shared();
    const bool keepAlive = state.range(0) != 0;
    const int clients = static_cast<int>(state.range(1));
    std::string request = s.request;
    // Inserted right after the request line: in "POST /data/Get HTTP/1.1" the line break is at 23,
    // so the header goes in at 25. This works on a copy, as the shared request must stay without
    // it.
    if (!keepAlive) request.insert(request.find("\r\n") + 2, "Connection: close\r\n");
    const unsigned threads = quorvel::server::HttpLimits{}.threads;
    LoadResult game, minimal;
    for (auto _ : state) {
        {
            // The inner block stops the minimal server before the game server is loaded, so its
            // threads don't compete for the processor.
            MinimalServer bare(s.answer, threads);
            minimal = Load(bare.port, request, clients, kSecondsPerRun);
        }
        game = Load(s.server->port(), request, clients, kSecondsPerRun);
    }
    state.counters["rps"] = game.rps;
    state.counters["rps_minimal"] = minimal.rps;
    // 0 when the minimal server gave no answers, which avoids a division by zero.
    state.counters["vs_minimal"] = minimal.rps > 0 ? game.rps / minimal.rps : 0;
    state.counters["p50_us"] = game.p50us;
    state.counters["p99_us"] = game.p99us;
    state.counters["p50_us_minimal"] = minimal.p50us;
    state.counters["p99_us_minimal"] = minimal.p99us;
    state.counters["reconnects"] = static_cast<double>(game.reconnects);
    state.counters["failures"] = static_cast<double>(game.failures + minimal.failures);
}
// One iteration is enough, since each load already runs for a fixed time and gathers its own
// samples.
BENCHMARK(BM_ServerAgainstMinimal)
    ->ArgNames({"keepAlive", "clients"})
    ->Args({1, 50})
    ->Args({1, 200})
    ->Args({0, 50})
    ->Args({0, 200})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
