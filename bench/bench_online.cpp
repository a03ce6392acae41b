// The game-server client against the local game server on loopback.
//
//   BM_Logins/N         device logins, N requests in flight at once (N clients)
//   BM_DataRoundTrip/N  a packed 4 KB table stored and read back, N clients at once
//   BM_FrameCost/K      one engine frame (with the HTTP poll) while K requests
//                       wait on a server that never answers (K = 0 and 50)
// items_per_second is requests per second (a round trip counts as two).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <memory>
#include <string>

#include "data/CraftDBModel.h"
#include "data/ItemsDBModel.h"
#include "data/PlayerDataModel.h"
#include "data/RowJson.h"
#include "data/ZipDataToolbox.h"
#include "data/ZoneDBModel.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Packing.h"
#include "engine/http/HttpService.h"
#include "online/KvrClientAPI.h"
#include "online/LoginResponse.h"
#include "online/SaveGameConfig.h"
#include "online/SyndataManager.h"
#include "server/GameServer.h"

namespace {

using namespace quorvel;
using namespace quorvel::online;

struct Setup {
    std::filesystem::path dir;
    std::unique_ptr<server::GameServer> server;
    Setup() {
        // Made first so that it is destroyed after this setup.
        engine::HttpService::Shared();
        engine::Log::SetConsoleEnabled(false);
        char templ[] = "/tmp/quorvel-bench-XXXXXX";
        dir = ::mkdtemp(templ);
        engine::DataFolder::Set(dir);
        server::ServerOptions so;
        so.dataDir = (dir / "server").string();
        server = std::make_unique<server::GameServer>(so);
        std::string error;
        if (!server->Start(error)) throw std::runtime_error(error);
        SaveGameConfig::SetBaseAddress(server->BaseUrl());
        SaveGameConfig::SetRequestTimeouts(5000, 60000);
    }
    ~Setup() {
        engine::HttpService::Shared().AbortAll();
        server->Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Setup& Shared() {
    static Setup s;
    return s;
}

// Polls until `pending` reaches zero (bounded: 60 s of requests time out).
void Drain(const int& pending) {
    while (pending > 0) engine::HttpService::Shared().Poll();
}

// A refused request ends the benchmark program with the server's reason. It
// is never thrown from inside an answer's callback: the HTTP service catches
// that, the request never counts as done and the drain above would wait for
// good.
void Refused(const std::string& what, const KvrResponse& r) {
    std::fprintf(stderr, "bench_online: %s refused: %s\n", what.c_str(), r.message.c_str());
    std::exit(1);
}

void LoginOnce(int& pending, const std::string& wallet) {
    ++pending;
    KvrClientAPI::LoginUser("Player1234", wallet, SaveGameConfig::LoginTxId(), SaveGameConfig::LoginSignature(), 2,
                            [&pending](const KvrResponse& r) {
                                if (!r.success) Refused("a login", r);
                                --pending;
                            });
}

void BM_Logins(benchmark::State& state) {
    Shared();
    const int clients = static_cast<int>(state.range(0));
    int pending = 0;
    for (auto _ : state) {
        for (int c = 0; c < clients; ++c) LoginOnce(pending, "DEVICE_bench" + std::to_string(c));
        Drain(pending);
    }
    state.SetItemsProcessed(state.iterations() * clients);
}
BENCHMARK(BM_Logins)->Arg(1)->Arg(4)->Arg(16)->UseRealTime();

void BM_DataRoundTrip(benchmark::State& state) {
    Shared();
    const int clients = static_cast<int>(state.range(0));
    // Log in once: the session token and user id of the bench account.
    int pending = 0;
    std::string userId;
    ++pending;
    KvrClientAPI::LoginUser("Player1234", "DEVICE_benchdata", SaveGameConfig::LoginTxId(),
                            SaveGameConfig::LoginSignature(), 2, [&](const KvrResponse& r) {
                                LoginResponse login;
                                std::string error;
                                if (!r.success || !LoginResponse::FromJson(r.data, login, error))
                                    Refused("the bench account's login", r);
                                KvrHttpClient::JWT_KEY = login.token;
                                userId = std::to_string(login.userId);
                                --pending;
                            });
    Drain(pending);
    // Each table packed as the game sends it (the server reads it as the game
    // will): rows of the table's own kind with ids from 1 (the profile holds
    // one row, the others 16).
    auto packed = [](auto row, int rows) {
        if constexpr (requires { row.zoneID; }) row.zoneID = 1;  // zones count from 1
        std::vector<std::string> records;
        for (int id = 1; id <= rows; ++id) {
            row.id = id;
            records.push_back(data::ZipDataToolbox::GetZipJsonData(row));
        }
        return SyndataManager::PackRecords(records);
    };
    const std::string payloads[] = {packed(data::PlayerDataModel{}, 1), packed(data::ItemsDBModel{}, 16),
                                    packed(data::CraftDBModel{}, 16), packed(data::ZoneDBModel{}, 16)};
    const char* tables[] = {"PlayerDataModel", "ItemsDBModel", "CraftDBModel", "ZoneDBModel"};
    for (auto _ : state) {
        for (int c = 0; c < clients; ++c) {
            const std::string key = tables[c % 4];
            ++pending;
            KvrClientAPI::UpdateDataConfig(userId, 14, key, payloads[c % 4], 1, [&, key](const KvrResponse& r) {
                if (!r.success) Refused("an upload of " + key, r);
                KvrClientAPI::GetDataConfig(userId, key, [&](const KvrResponse& g) {
                    if (!g.success) Refused("a read of " + key, g);
                    --pending;
                });
            });
        }
        Drain(pending);
    }
    state.SetItemsProcessed(state.iterations() * clients * 2);
}
BENCHMARK(BM_DataRoundTrip)->Arg(1)->Arg(4)->Arg(16)->UseRealTime();

void BM_FrameCost(benchmark::State& state) {
    Setup& s = Shared();
    const int inFlight = static_cast<int>(state.range(0));
    engine::Engine engine;
    const int hook = engine::HttpService::Shared().AttachTo(engine);
    s.server->SetNeverAnswer(true);
    int answered = 0;
    for (int i = 0; i < inFlight; ++i) KvrClientAPI::PlayStage("", 1, i, 1, [&](const KvrResponse&) { ++answered; });
    // Let the connections open before measuring.
    for (int i = 0; i < 200; ++i) engine.Frame();
    for (auto _ : state) engine.Frame();
    state.counters["in_flight"] = static_cast<double>(engine::HttpService::Shared().InFlight());
    s.server->SetNeverAnswer(false);
    while (answered < inFlight) engine.Frame();
    engine.RemoveHook(hook);
}
BENCHMARK(BM_FrameCost)->Arg(0)->Arg(50);

}  // namespace
