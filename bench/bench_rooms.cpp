// The local room service (quorvel-rooms, run in-process on 127.0.0.1) with
// 100 pairs of clients that each play a boss PvP match's messages through it.
//
//   BM_RoomMatches/100  one iteration: every pair, already in its room, sends
//                       what a match sends (the ally pool, the boss, 8 picks and
//                       7 turn changes, the hero pool and both heroes, 300
//                       damage totals a side, both fight times and ends).
// items_per_second is messages delivered per second; latency_us_mean and
// latency_us_p99 the time from raising a damage total to its arrival at the
// other client (all clients are serviced by this one thread, round after
// round, as game frames would).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/rooms/RoomClient.h"
#include "server/rooms/RoomServer.h"

namespace {

using engine::RoomClient;
using engine::RoomValue;

int64_t NowNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Player : engine::RoomCallbacks {
    RoomClient client;
    bool joined = false, entered = false;
    uint64_t events = 0;
    std::vector<int64_t>* latencies = nullptr;

    void OnConnectedToMaster() override { client.JoinLobby(); }
    void OnJoinedLobby() override { client.JoinRandomRoom({{"Available", RoomValue::Bool(true)}}); }
    void OnJoinRandomFailed(const std::string&) override {
        engine::RoomOptions o;
        o.props["Available"] = RoomValue::Bool(true);
        o.lobbyProps = {"Available"};
        client.CreateRoom(o);
    }
    void OnJoinedRoom() override { joined = true; }
    void OnPlayerEnteredRoom(int) override {
        entered = true;
        if (client.IsMasterClient()) client.SetRoomProperties({{"Available", RoomValue::Bool(false)}});
    }
    void OnEvent(uint8_t code, const RoomValue& data, int) override {
        ++events;
        if (code == 2 && latencies)
            if (auto sent = data.AsLong()) latencies->push_back(NowNs() - *sent);
    }
};

constexpr int kPairs = 100;
constexpr int kDamagePerSide = 300;

struct Setup {
    std::unique_ptr<quorvel::rooms::RoomServer> server;
    std::vector<std::unique_ptr<Player>> players;

    void ServiceAll() {
        for (auto& p : players) p->client.Service();
    }

    Setup() {
        engine::Log::SetConsoleEnabled(false);
        quorvel::rooms::RoomServerOptions o;
        o.port = 0;
        o.logConnections = false;
        server = std::make_unique<quorvel::rooms::RoomServer>(o);
        std::string error;
        if (!server->Start(error)) throw std::runtime_error(error);
        // Pair by pair, so each second player finds the first one's room.
        for (int i = 0; i < 2 * kPairs; ++i) {
            auto p = std::make_unique<Player>();
            p->client.settings().port = server->port();
            p->client.settings().loopbackFallback = false;
            p->client.AddCallbackTarget(p.get());
            p->client.Connect();
            Player* raw = p.get();
            players.push_back(std::move(p));
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!raw->joined && std::chrono::steady_clock::now() < until) ServiceAll();
            if (!raw->joined) throw std::runtime_error("a client did not get into a room");
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            ServiceAll();
            bool all = true;
            for (int i = 0; i < 2 * kPairs; i += 2) all = all && players[static_cast<size_t>(i)]->entered;
            if (all) break;
        }
    }
    ~Setup() {
        for (auto& p : players) p->client.Disconnect();
        server->Stop();
    }
};

void BM_RoomMatches(benchmark::State& state) {
    static Setup setup;
    std::vector<int64_t> latencies;
    for (auto& p : setup.players) p->latencies = &latencies;
    std::vector<int32_t> pool(105, 3), heroes(53, 3);
    pool[0] = 8;
    heroes[0] = 4;
    uint64_t delivered = 0;
    for (auto _ : state) {
        uint64_t before = 0;
        for (auto& p : setup.players) before += p->events;
        uint64_t expected = 0;
        // The draft: owner and joiner alternate as a match does.
        for (int i = 0; i < 2 * kPairs; i += 2) {
            RoomClient& owner = setup.players[static_cast<size_t>(i)]->client;
            RoomClient& joiner = setup.players[static_cast<size_t>(i + 1)]->client;
            owner.RaiseEvent(0, RoomValue::IntArray(pool));
            owner.RaiseEvent(8, RoomValue::Int(1));
            for (int pick = 0; pick < 8; ++pick) {
                RoomClient& picker = (pick == 0 || pick == 3 || pick == 4 || pick == 7) ? owner : joiner;
                picker.RaiseEvent(1, RoomValue::Int(pick));
                if (pick < 7) picker.RaiseEvent(4, RoomValue::IntArray({1, -1}));
            }
            owner.RaiseEvent(5, RoomValue::IntArray(heroes));
            owner.RaiseEvent(6, RoomValue::Int(0));
            joiner.RaiseEvent(6, RoomValue::Int(1));
            expected += 2 + 15 + 3;
        }
        setup.ServiceAll();
        // The fight: damage totals from both sides, a round of frames at a time.
        for (int hit = 0; hit < kDamagePerSide; ++hit) {
            for (auto& p : setup.players) p->client.RaiseEvent(2, RoomValue::Long(NowNs()));
            expected += 2 * kPairs;
            setup.ServiceAll();
        }
        for (auto& p : setup.players) {
            p->client.RaiseEvent(7, RoomValue::Double(61.25));
            p->client.RaiseEvent(3, RoomValue());
        }
        expected += 4 * kPairs;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        uint64_t after = 0;
        while (std::chrono::steady_clock::now() < until) {
            setup.ServiceAll();
            after = 0;
            for (auto& p : setup.players) after += p->events;
            if (after - before >= expected) break;
        }
        if (after - before < expected) state.SkipWithError("messages were lost");
        delivered += after - before;
    }
    state.SetItemsProcessed(static_cast<int64_t>(delivered));
    if (!latencies.empty()) {
        std::sort(latencies.begin(), latencies.end());
        double sum = 0;
        for (int64_t l : latencies) sum += static_cast<double>(l);
        state.counters["latency_us_mean"] = sum / static_cast<double>(latencies.size()) / 1000.0;
        state.counters["latency_us_p99"] = static_cast<double>(latencies[latencies.size() * 99 / 100]) / 1000.0;
    }
    for (auto& p : setup.players) p->latencies = nullptr;
}
BENCHMARK(BM_RoomMatches)->Arg(kPairs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
