// quorvel-server: the local game server as its own program.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "server/GameServer.h"
#include "server/ServerOptions.h"

int main(int argc, char** argv) {
    using namespace quorvel::server;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ServerParseResult parsed = ParseServerArguments(args);
    if (parsed.options.help) {
        std::fputs(ServerUsageText().c_str(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quorvel-server: %s\nTry 'quorvel-server --help'.\n", parsed.error.c_str());
        return 2;
    }

    // SIGINT and SIGTERM end the server cleanly: block them in every thread
    // and wait for them here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

#ifdef QUORVEL_GENERATED_ASSET_ROOT
    // The content the build copied, where seeded accounts find the start values.
    engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
#endif
    try {
        GameServer server(parsed.options);
        std::string error;
        if (!server.Start(error)) {
            std::fprintf(stderr, "quorvel-server: %s\n", error.c_str());
            return 1;
        }
        std::printf("quorvel-server listening on %s%s\n", server.BaseUrl().c_str(),
                    parsed.options.switches.refuseConnections ? " (refusing connections)" : "");
        std::fflush(stdout);
        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.Stop();
        std::printf("quorvel-server stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvel-server: fatal error: %s\n", e.what());
        return 1;
    }
    return 0;
}
