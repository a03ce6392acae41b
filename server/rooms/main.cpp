// quorvel-rooms: the local realtime room service as its own program.
#include <cstdio>
#include <string>
#include <vector>

#include "server/ServiceProgram.h"
#include "server/rooms/RoomServer.h"

int main(int argc, char** argv) {
    using namespace quorvel::rooms;
    // argv[0], the program's own name, is skipped, so ParseRoomArguments gets only the arguments
    // after it.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const RoomParseResult parsed = ParseRoomArguments(args);
    if (auto code =
            quorvel::service::AnswerCommandLine("quorvel-rooms", parsed.options.help, parsed.error, RoomUsageText()))
        return *code;
    if (parsed.options.version) {
        std::printf("quorvel-rooms %s\n", QUORVEL_VERSION);
        return 0;
    }
    // The address is built from server.port() and not from the options: port 0 there asks for any
    // free port, which only the server knows.
    return quorvel::service::ServeUntilStopped<RoomServer>(
        "quorvel-rooms", parsed.options,
        [](const RoomServer& server) { return "127.0.0.1:" + std::to_string(server.port()); });
}
