// quorvel-server: the local game server as its own program.
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "server/GameServer.h"
#include "server/ServerOptions.h"
#include "server/ServiceProgram.h"

int main(int argc, char** argv) {
    using namespace quorvel::server;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ServerParseResult parsed = ParseServerArguments(args);
    if (auto code =
            quorvel::service::AnswerCommandLine("quorvel-server", parsed.options.help, parsed.error, ServerUsageText()))
        return *code;

#ifdef QUORVEL_GENERATED_ASSET_ROOT
    // The content the build copied, where seeded accounts find the start values.
    engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
#endif
    const bool refusing = parsed.options.switches.refuseConnections;
    return quorvel::service::ServeUntilStopped<GameServer>(
        "quorvel-server", parsed.options, [refusing](const GameServer& server) {
            return server.BaseUrl() + (refusing ? " (refusing connections)" : "");
        });
}
