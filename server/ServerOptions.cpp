/*
 * Turns the command line into a ServerParseResult and holds the usage text shown for it.
 * ParseServerArguments walks the arguments once with an ArgumentReader, which also gathers the
 * errors, and writes the values it accepts straight into the options. WALLET:ZONE:STAGE values go
 * through ParseSeed first. The options can be partly filled when the result carries an error, so a
 * caller has to look at the error before using them.
 */
#include "server/ServerOptions.h"

#include <limits>
#include <string_view>

#include "engine/ArgumentReader.h"
#include "engine/Text.h"

namespace quorvel::server {
namespace {

// "WALLET:ZONE:STAGE"
bool ParseSeed(const std::string& text, SeedAccount& seed) {
    // Splitting from the right lets the wallet itself hold colons: "a:b:3:7" has its last colon at
    // 5 and the one before at 3, giving wallet "a:b", zone 3 and stage 7.
    const size_t b = text.rfind(':');
    // A colon at 0 leaves no room for a wallet and a zone; refusing it here also keeps b - 1 below
    // from wrapping around.
    if (b == std::string::npos || b == 0) return false;
    const size_t a = text.rfind(':', b - 1);
    if (a == std::string::npos || a == 0) return false;
    seed.wallet = text.substr(0, a);
    const auto zone = engine::text::ParseWhole<int>(std::string_view(text).substr(a + 1, b - a - 1));
    const auto stage = engine::text::ParseWhole<int>(std::string_view(text).substr(b + 1));
    if (!zone || !stage) return false;
    seed.zoneId = *zone;
    seed.stageId = *stage;
    // The seed is already filled when the range fails, so the caller must drop it on false.
    return seed.zoneId >= 1 && seed.zoneId <= 10 && seed.stageId >= 0 && seed.stageId <= 10;
}

}  // namespace

// The limits and defaults in this text are typed by hand: "8 MiB" stands for the 8u << 20 of
// ServerOptions::maxBodyBytes, so a change there or in a range below needs one here too.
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
           "  --link-device DEVICE=W      logins of wallet DEVICE reach the account of wallet W\n"
           "  --force-new-device          every login says newDevice\n"
           "  --delay-ms N                answer every request N ms late\n"
           "  --never-answer              never answer (requests are held until shutdown)\n"
           "  --fail-status 403|500       answer every request with this status\n"
           "  --refuse-connections        hold the port but refuse every connection\n"
           "  --help                      print this help and exit\n";
}

// A switch given twice keeps its last value, except --seed-account and --link-device, which add
// one entry each time.
ServerParseResult ParseServerArguments(const std::vector<std::string>& args) {
    ServerParseResult r;
    ServerOptions& o = r.options;
    bool hasDataDir = false;
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    engine::ArgumentReader in(args);
    while (in.Next()) {
        if (in.Is("--help") || in.Is("-h")) {
            o.help = true;
        } else if (in.Is("--port")) {
            if (auto n = in.Number<int>(0, 65535, "a port number from 0 to 65535")) o.port = *n;
        } else if (in.Is("--data-dir")) {
            if (auto v = in.Text("a folder")) {
                o.dataDir = *v;
                hasDataDir = true;
            }
        } else if (in.Is("--max-body-bytes")) {
            // The number is read as an int, so the cap can't go past the largest int even though
            // the option is a size_t.
            if (auto n = in.Number<int>(1024, kMaxInt, "a number of at least 1024")) {
                o.maxBodyBytes = static_cast<size_t>(*n);
            }
        } else if (in.Is("--seed-account")) {
            if (auto v = in.Value()) {
                SeedAccount seed;
                if (ParseSeed(*v, seed)) {
                    o.switches.seeds.push_back(seed);
                } else {
                    in.Fail("--seed-account needs WALLET:ZONE:STAGE (zone 1-10, stage 0-10), not '" + *v + "'");
                }
            }
        } else if (in.Is("--link-device")) {
            if (auto v = in.Value()) {
                const size_t eq = v->find('=');
                // The first '=' splits, so a wallet may hold one but a device may not: "a=b=c"
                // links device "a" to wallet "b=c". An empty side is refused.
                if (eq == std::string::npos || eq == 0 || eq + 1 == v->size()) {
                    in.Fail("--link-device needs DEVICE=WALLET, not '" + *v + "'");
                } else {
                    o.switches.links.push_back({v->substr(0, eq), v->substr(eq + 1)});
                }
            }
        } else if (in.Is("--force-new-device")) {
            o.switches.forceNewDevice = true;
        } else if (in.Is("--delay-ms")) {
            if (auto n = in.Number<int>(0, kMaxInt, "a whole number of milliseconds")) o.switches.delayMs = *n;
        } else if (in.Is("--never-answer")) {
            o.switches.neverAnswer = true;
        } else if (in.Is("--fail-status")) {
            if (auto v = in.Value()) {
                // Compared as text, so a form such as "0500" is refused.
                if (*v == "403" || *v == "500") {
                    o.switches.failStatus = *v == "403" ? 403 : 500;
                } else {
                    in.Fail("--fail-status needs 403 or 500, not '" + *v + "'");
                }
            }
        } else if (in.Is("--refuse-connections")) {
            o.switches.refuseConnections = true;
        } else {
            in.Unknown();
        }
    }
    r.error = in.error();
    // A reader error goes before the missing folder, and --help works without a folder.
    if (r.error.empty() && !o.help && !hasDataDir) r.error = "--data-dir is required";
    return r;
}

}  // namespace quorvel::server
