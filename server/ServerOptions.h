#pragma once
// The local game server's settings and its command line:
//   quorvel-server --port N --data-dir DIR [switches]
// The switches make the failure paths easy to try (and to test).
#include <cstddef>
#include <string>
#include <vector>

#include "server/HttpFront.h"

namespace quorvel::server {

// An account made before the first login, with a cloud save of the player
// table at the given zone and stage.
struct SeedAccount {
    std::string wallet;
    int zoneId = 1;
    int stageId = 0;
};

// Logins whose wallet is `device` reach the account of `wallet`: a player's
// second phone on the same account.
struct DeviceLink {
    std::string device;
    std::string wallet;
};

struct ServerSwitches {
    std::vector<SeedAccount> seeds;
    std::vector<DeviceLink> links;
    bool forceNewDevice = false;     // every login answers newDevice true
    int delayMs = 0;                 // answer every request this much later
    bool neverAnswer = false;        // hold every request until shutdown
    int failStatus = 0;              // 0, or 403 / 500: answer every request so
    bool refuseConnections = false;  // keep the port but refuse connections
};

struct ServerOptions {
    int port = 0;  // 0: any free port
    std::string dataDir;
    size_t maxBodyBytes = 8u << 20;
    // Header caps, deadlines and threads of the HTTP side (its body cap is
    // maxBodyBytes above).
    HttpLimits limits;
    ServerSwitches switches;
    bool help = false;
};

struct ServerParseResult {
    ServerOptions options;
    std::string error;  // non-empty: bad command line
};

ServerParseResult ParseServerArguments(const std::vector<std::string>& args);
std::string ServerUsageText();

}  // namespace quorvel::server
