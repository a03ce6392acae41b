// The cloud save of a large save (every synchronised table with 3000 rows,
// or as many as the server takes of it when that is fewer: one player row,
// 100 heroes, ...) against the local game server on loopback, driven frame
// by frame as the game drives it.
//
//   BM_PushLargeSave  every table packed and uploaded (all changed)
//   BM_PullLargeSave  every table downloaded, decoded and written in one
//                     transaction (the pauses between tables set to zero)
//
// Counters: rows (rows of the save), bytes (payload bytes per transfer),
// frames (engine frames per transfer), frame_ms_avg and frame_ms_max (the
// cost of one frame while the transfer runs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "data/CastleDBModel.h"
#include "data/GamePropertyDB.h"
#include "data/GameStageDBModel.h"
#include "data/PlayerManager.h"
#include "data/ZoneDBModel.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/http/HttpService.h"
#include "online/CloudSaveLimits.h"
#include "online/KvrHttpClient.h"
#include "online/LoginController.h"
#include "online/SaveGameConfig.h"
#include "online/SyndataManager.h"
#include "server/GameServer.h"

namespace {

using namespace quorvel;
using namespace quorvel::online;
using data::PlayerManager;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 3000;

class Runner : public engine::Component {};

// Fills table T with up to `n` rows (no more than the cloud save takes of
// it): keys 1..n, the other number columns varied within their range, text
// columns a short text. (GCC 12 at -O3 warns about the text branch for
// row types without text columns, where it is never taken.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
template <class T>
int Fill(engine::SqliteConnection& c, int n) {
    const auto& table = engine::SqliteSchemaOf<T>();
    n = std::min(n, static_cast<int>(CloudSaveLimits::MaxRows(table.name())));
    engine::SqliteTransaction tx(c);
    c.DeleteAll<T>();
    for (int i = 1; i <= n; ++i) {
        T row{};
        for (const auto& col : table.columns()) {
            std::visit(
                [&](auto member) {
                    using M = std::remove_cvref_t<decltype(row.*member)>;
                    if constexpr (std::is_same_v<M, int> || std::is_same_v<M, int64_t>) {
                        // Within what the cloud save takes of the column.
                        const auto range = CloudSaveLimits::IntegerRange(table.name(), col.name);
                        const int64_t span = std::min<int64_t>(range.max - range.min + 1, 1000);
                        row.*member = static_cast<M>(col.primaryKey() ? i : range.min + (i * 7 + 3) % span);
                    } else if constexpr (std::is_same_v<M, double>) {
                        row.*member = i * 0.5;
                    } else {
                        row.*member = "row " + std::to_string(i);
                    }
                },
                col.member);
        }
        c.InsertOrReplace(row);
    }
    tx.Commit();
    return n;
}
#pragma GCC diagnostic pop

struct Setup {
    std::filesystem::path dir;
    std::unique_ptr<server::GameServer> server;
    std::unique_ptr<engine::Engine> engine;
    Runner* runner = nullptr;
    int hook = 0;
    int rows = 0;  // rows in the synchronised tables

    Setup() {
        engine::HttpService::Shared();
        engine::Log::SetConsoleEnabled(std::getenv("QUORVEL_BENCH_LOG") != nullptr);
        char templ[] = "/tmp/quorvel-bench-XXXXXX";
        dir = ::mkdtemp(templ);
        engine::DataFolder::Set(dir);
        engine::Preferences::Shared().Open(dir);
        server::ServerOptions so;
        so.dataDir = (dir / "server").string();
        so.maxBodyBytes = 64u << 20;
        server = std::make_unique<server::GameServer>(so);
        std::string error;
        if (!server->Start(error)) throw std::runtime_error(error);
        SaveGameConfig::SetBaseAddress(server->BaseUrl());
        SaveGameConfig::SetRequestTimeouts(5000, 60000);
        SyndataManager::pacing() = {0.0f, 0.0f, 60.0};
        engine = std::make_unique<engine::Engine>();
        hook = engine::HttpService::Shared().AttachTo(*engine);
        runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
        OpenStore();
        auto& c = *PlayerManager::GetInstance()->ds->_connection;
        rows += Fill<data::PlayerDataModel>(c, kRows);
        rows += Fill<data::MainHeroesDBModel>(c, kRows);
        rows += Fill<data::AllyHeroesDBModel>(c, kRows);
        rows += Fill<data::ItemsDBModel>(c, kRows);
        rows += Fill<data::CastleDBModel>(c, kRows);
        rows += Fill<data::CraftDBModel>(c, kRows);
        rows += Fill<data::PlayerQuestData>(c, kRows);
        rows += Fill<data::GameStageDBModel>(c, kRows);
        rows += Fill<data::ZoneDBModel>(c, kRows);
        rows += Fill<data::GamePropertyDB>(c, kRows);
        rows += Fill<data::GameStatsDBModel>(c, kRows);
        OpenStore();  // the profile as filled
        std::optional<bool> ok;
        LoginController::SilentLogin([&](bool b) { ok = b; });
        while (!ok) engine->Frame();
        if (!*ok) throw std::runtime_error("login failed");
    }
    ~Setup() {
        engine::HttpService::Shared().AbortAll();
        engine->RemoveHook(hook);
        engine.reset();
        quorvel::shell::GameSession::Current().ResetAll();
        server->Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void OpenStore() {
        quorvel::shell::GameSession::Current().ResetAll();
        auto* store = PlayerManager::GetInstance();
        store->SetPlayerData(store->GetSavePlayerDataModel());
    }

    // Runs frames until `done`; fills the frame counters.
    template <class Done>
    void Drive(benchmark::State& state, Done done) {
        int frames = 0;
        double total = 0, worst = 0;
        while (!done()) {
            const auto t0 = Clock::now();
            engine->Frame();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            total += ms;
            worst = std::max(worst, ms);
            ++frames;
        }
        state.counters["frames"] = frames;
        state.counters["frame_ms_avg"] = frames ? total / frames : 0;
        state.counters["frame_ms_max"] = worst;
    }
};

Setup& Shared() {
    static Setup s;
    return s;
}

void BM_PushLargeSave(benchmark::State& state) {
    Setup& s = Shared();
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every table counts as changed.
        for (const char* t : SyndataManager::All_TABLE) engine::Preferences::Shared().DeleteKey(t);
        state.ResumeTiming();
        std::optional<SyndataManager::PushReport> report;
        s.runner->StartCoroutine(
            SyndataManager::PushAllData(nullptr, [&](const SyndataManager::PushReport& r) { report = r; }));
        s.Drive(state, [&] { return report.has_value(); });
        if (report->sent != static_cast<int>(SyndataManager::kTableCount)) {
            state.SkipWithError(("not every table was accepted: " + std::to_string(report->sent) + " sent, " +
                                 std::to_string(report->failed) + " failed")
                                    .c_str());
            break;
        }
        bytes = report->bytes;
    }
    state.counters["rows"] = s.rows;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_PushLargeSave)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PullLargeSave(benchmark::State& state) {
    Setup& s = Shared();
    size_t bytes = 0;
    if (!s.server->store().GetData(1, "ItemsDBModel")) {
        // The cloud copy to pull (when the push did not run first).
        std::optional<SyndataManager::PushReport> pushed;
        s.runner->StartCoroutine(
            SyndataManager::PushAllData(nullptr, [&](const SyndataManager::PushReport& r) { pushed = r; }));
        while (!pushed) s.engine->Frame();
    }
    for (auto _ : state) {
        std::optional<SyndataManager::PullReport> report;
        s.runner->StartCoroutine(
            SyndataManager::PullAllData(nullptr, nullptr, [&](const SyndataManager::PullReport& r) { report = r; }));
        s.Drive(state, [&] { return report.has_value(); });
        if (!report->applied) {
            state.SkipWithError(("the pull failed: " + report->reason).c_str());
            break;
        }
        bytes = report->bytes;
        state.PauseTiming();
        Setup::OpenStore();  // the restart after a pull
        state.ResumeTiming();
    }
    state.counters["rows"] = s.rows;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_PullLargeSave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
