#pragma once
// The game's command line.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/Log.h"

namespace quorvel::app {

struct AppOptions {
    bool headless = false;
    int frames = -1;  // stop after this many frames; -1 runs until quit
    std::string screenshot;
    int screenshotEvery = 0;               // > 0: also write FILE-<frame>.png every N frames
    std::string renderer = "accelerated";  // the window's: "accelerated" (falls back) or "software"
    std::string dataDir;                   // empty: the default data folder
    std::string assetRoot;                 // empty: the packaged asset folder
    std::optional<uint64_t> seed;
    std::string server;     // game-server base address; empty: preference, else the local server
    std::string scene;      // empty: the start scene
    std::string playLevel;  // "Z-S": play that campaign level
    std::string mode = "easy";
    bool autoPlay = false;
    std::vector<InputEvent> taps;  // --tap, in order
    std::string inputFile;         // --input
    std::string remoteSettings;    // --remote-settings: "", "answer" or "never"
    std::string ads;               // --ads: "", or the stand-in's mode
    std::string tutorials;         // --tutorials: "", "on" or "off"
    std::string purchases;         // --purchases: "", or the local store's answer
    std::string subscription;      // --subscription: "", or the subscription state the store reports
    std::string storeRedeliver;    // --store-redeliver: "", "on" or "off"
    std::string storeRestore;      // --store-restore: "", "on" or "off"
    engine::LogLevel logLevel = engine::LogLevel::Info;  // --log-level: the lowest level shown
    // --push-reward COINS,GEMS,STAMINA: what a push message leaves for the player.
    std::optional<std::array<int, 3>> pushReward;
    std::string wallet;  // --wallet: "", "confirm" or "timeout"
    bool help = false;
    bool version = false;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // non-empty: bad command line
};

ParseResult ParseArguments(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace quorvel::app
