#include "server/ServerOptions.h"

#include <charconv>

namespace quorvel::server {
namespace {

bool ParseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// "WALLET:ZONE:STAGE"
bool ParseSeed(const std::string& text, SeedAccount& seed) {
    const size_t b = text.rfind(':');
    if (b == std::string::npos || b == 0) return false;
    const size_t a = text.rfind(':', b - 1);
    if (a == std::string::npos || a == 0) return false;
    seed.wallet = text.substr(0, a);
    return ParseInt(text.substr(a + 1, b - a - 1), seed.zoneId) && ParseInt(text.substr(b + 1), seed.stageId) &&
           seed.zoneId >= 1 && seed.zoneId <= 10 && seed.stageId >= 0 && seed.stageId <= 10;
}

}  // namespace

std::string ServerUsageText() {
    return "Usage: quorvel-server --port N --data-dir DIR [options]\n"
           "\n"
           "The game's local game server, on 127.0.0.1 only.\n"
           "\n"
           "  --port N                    listen on port N (0: any free port, printed at start)\n"
           "  --data-dir DIR              keep the server's database and signing key in DIR\n"
           "  --max-body-bytes N          refuse request bodies larger than N bytes (default 8 MiB)\n"
           "\n"
           "Switches for trying the failure paths:\n"
           "  --seed-account W:ZONE:STAGE make account W with a cloud save at ZONE and STAGE\n"
           "  --force-new-device          every login says newDevice\n"
           "  --delay-ms N                answer every request N ms late\n"
           "  --never-answer              never answer (requests are held until shutdown)\n"
           "  --fail-status 403|500       answer every request with this status\n"
           "  --refuse-connections        hold the port but refuse every connection\n"
           "  --help                      print this help and exit\n";
}

ServerParseResult ParseServerArguments(const std::vector<std::string>& args) {
    ServerParseResult r;
    ServerOptions& o = r.options;
    bool hasDataDir = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--port") {
            const std::string* v = value();
            if (!v) return r;
            if (!ParseInt(*v, o.port) || o.port < 0 || o.port > 65535) {
                r.error = "--port needs a port number from 0 to 65535, not '" + *v + "'";
                return r;
            }
        } else if (a == "--data-dir") {
            const std::string* v = value();
            if (!v) return r;
            if (v->empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = *v;
            hasDataDir = true;
        } else if (a == "--max-body-bytes") {
            const std::string* v = value();
            if (!v) return r;
            int n = 0;
            if (!ParseInt(*v, n) || n < 1024) {
                r.error = "--max-body-bytes needs a number of at least 1024, not '" + *v + "'";
                return r;
            }
            o.maxBodyBytes = static_cast<size_t>(n);
        } else if (a == "--seed-account") {
            const std::string* v = value();
            if (!v) return r;
            SeedAccount seed;
            if (!ParseSeed(*v, seed)) {
                r.error = "--seed-account needs WALLET:ZONE:STAGE (zone 1-10, stage 0-10), not '" + *v + "'";
                return r;
            }
            o.switches.seeds.push_back(seed);
        } else if (a == "--force-new-device") {
            o.switches.forceNewDevice = true;
        } else if (a == "--delay-ms") {
            const std::string* v = value();
            if (!v) return r;
            if (!ParseInt(*v, o.switches.delayMs) || o.switches.delayMs < 0) {
                r.error = "--delay-ms needs a whole number of milliseconds, not '" + *v + "'";
                return r;
            }
        } else if (a == "--never-answer") {
            o.switches.neverAnswer = true;
        } else if (a == "--fail-status") {
            const std::string* v = value();
            if (!v) return r;
            if (*v != "403" && *v != "500") {
                r.error = "--fail-status needs 403 or 500, not '" + *v + "'";
                return r;
            }
            o.switches.failStatus = *v == "403" ? 403 : 500;
        } else if (a == "--refuse-connections") {
            o.switches.refuseConnections = true;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    if (!o.help && !hasDataDir) r.error = "--data-dir is required";
    return r;
}

}  // namespace quorvel::server
