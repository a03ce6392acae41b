#pragma once
// The game as the screen benchmarks run it: quiet (no console log, silent
// sound), on a throwaway data folder of its own and the content the build
// packed, with the start-up hooks installed, a fresh session and an engine.
// Drawn games render every frame through the software renderer into an
// offscreen canvas of the given size.
//
//   quorvel::bench::BenchGame game({.tag = "home", .draw = true});
//   game.LoadTextAndData();
//   ... register and load the scene under test, then game.engine->Frame() ...
#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/render/SdlRenderer.h"

namespace quorvel::bench {

class BenchGame {
public:
    struct Options {
        const char* tag = "game";  // names the data folder: quorvel-bench-<tag>-<pid>
        bool draw = false;
        int width = 1080, height = 1920;
        // Marks the install as played before (what the start screen leaves behind).
        bool playedBefore = true;
    };

    explicit BenchGame(const Options& options);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // The text assets, kept across scenes, and the static data with a fresh save.
    void LoadTextAndData();

    std::filesystem::path dir;
    std::unique_ptr<engine::SdlRenderer> renderer;  // null unless drawn
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace quorvel::bench
