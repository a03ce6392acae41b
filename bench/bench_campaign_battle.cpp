// The heaviest campaign level as the program plays it headless: the
// launch's loads, then level 10-10 with the line-up the campaign simulation
// gives it (the archer at level 78 with four stars and the first legendary
// bow at level 39, castle level 10, allies 1 to 4), auto play, seed 1.
//
// One run is stopped after each of a row of frame counts; the difference
// between two runs is the cost of that stretch of the battle, so the
// counters show a frame's cost over the battle's time (a cost that climbs
// as the battle goes on shows as growing stretches). `first_ms` is the
// launch and the battle's first seconds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Log.h"
#include "engine/sqlite/SqliteConnection.h"

namespace {

namespace fs = std::filesystem;

// The frames after which the runs stop: the battle starts within the first
// stretch and is won a little after the last.
constexpr int kStops[] = {600, 1800, 3000, 4200, 5400};

double RunFor(const fs::path& save, const fs::path& work, int frames) {
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::copy(save, work, fs::copy_options::recursive, ec);
    engine::LogCapture quiet;
    const auto start = std::chrono::steady_clock::now();
    quorvel::app::RunApp({"--headless", "--data-dir", work.string(), "--seed", "1", "--play-level", "10-10", "--mode",
                          "easy", "--auto", "--frames", std::to_string(frames)});
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A fresh save (the first start plays 1-1, which unlocks the archer) given
// the line-up of 10-10.
bool MakeSave(const fs::path& dir) {
    {
        engine::LogCapture quiet;
        if (quorvel::app::RunApp(
                {"--headless", "--data-dir", dir.string(), "--seed", "1", "--play-level", "1-1", "--auto"}) != 0)
            return false;
    }
    engine::SqliteConnection db(dir / "gamedata2.sqlite", SQLITE_OPEN_READWRITE);
    const int bow = 900001;
    db.Execute("DELETE FROM ItemsDBModel WHERE counterID = ?", bow);
    db.Execute("INSERT INTO ItemsDBModel (counterID, id, level, numb, equip) VALUES (?, 16, 39, 1, 1)", bow);
    db.Execute("UPDATE MainHeroesDBModel SET level = 78, evolutionLevel = 4, itemWeapon = ? WHERE charID = 1", bow);
    db.Execute("DELETE FROM AllyHeroesDBModel");
    for (int ally = 1; ally <= 4; ++ally)
        db.Execute(
            "INSERT INTO AllyHeroesDBModel (indexHero, charID, level, evolutionLevel, items, skillLevel, itemWeapon,"
            " itemArmor, itemArtifact, skill1Level, skill2Level, skill3Level) VALUES (?, ?, 78, 4, '', 1, 0, 0, 0, 1, "
            "1, 1)",
            ally, ally);
    db.Execute("UPDATE CastleDBModel SET level = 10, leftHero1 = 1, rightHero1 = 2, leftHero2 = 3, rightHero2 = 4");
    return true;
}

void BM_CampaignBattle10_10(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path root = fs::temp_directory_path() / ("quorvel-bench-campaign-" + std::to_string(getpid()));
    fs::remove_all(root);
    const fs::path save = root / "save";
    if (!MakeSave(save)) {
        state.SkipWithError("the first start made no save");
        return;
    }
    std::vector<double> stretch(std::size(kStops), 0);
    int runs = 0;
    for (auto _ : state) {
        double before = 0;
        for (size_t i = 0; i < std::size(kStops); ++i) {
            const double wall = RunFor(save, root / "run", kStops[i]);
            stretch[i] += wall - before;
            before = wall;
        }
        ++runs;
    }
    fs::remove_all(root);
    state.counters["first_ms"] = stretch[0] * 1e3 / runs;
    for (size_t i = 1; i < std::size(kStops); ++i) {
        const double frames = kStops[i] - kStops[i - 1];
        const std::string name = "us_per_frame_" + std::to_string(kStops[i - 1]) + "_" + std::to_string(kStops[i]);
        state.counters[name] = stretch[i] * 1e6 / runs / frames;
    }
}
BENCHMARK(BM_CampaignBattle10_10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
