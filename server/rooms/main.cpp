// quorvel-rooms: the local realtime room service as its own program.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "server/rooms/RoomServer.h"

int main(int argc, char** argv) {
    using namespace quorvel::rooms;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const RoomParseResult parsed = ParseRoomArguments(args);
    if (parsed.options.help) {
        std::fputs(RoomUsageText().c_str(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quorvel-rooms: %s\nTry 'quorvel-rooms --help'.\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.version) {
        std::printf("quorvel-rooms %s\n", QUORVEL_VERSION);
        return 0;
    }

    // SIGINT and SIGTERM end the service cleanly: block them in every thread
    // and wait for them here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    RoomServer server(parsed.options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "quorvel-rooms: %s\n", error.c_str());
        return 1;
    }
    std::printf("quorvel-rooms listening on 127.0.0.1:%d\n", server.port());
    std::fflush(stdout);
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.Stop();
    std::printf("quorvel-rooms stopped\n");
    return 0;
}
