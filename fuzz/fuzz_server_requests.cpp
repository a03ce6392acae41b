// The game server's request handling through its router, without a socket:
// the input is "METHOD\nPATH\nAUTHORIZATION\nBODY", where the authorization
// "A" or "B" stands for the bearer token of one of two logged-in users.
// Every answer is one envelope whose success matches its status; nothing
// but a login succeeds without a session; a user only ever reads their own
// data; no request breaks the server (500).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzQuiet.h"
#include "online/SaveGameConfig.h"
#include "server/GameServer.h"

namespace {

using quorvel::server::GameServer;
using quorvel::server::HttpAnswer;
using quorvel::server::HttpHead;

struct Fixture {
    std::filesystem::path folder;
    std::unique_ptr<GameServer> server;
    std::string tokenA, tokenB;
    int64_t userA = 0;

    Fixture() {
        char pattern[] = "/tmp/quorvel-fuzz-server-XXXXXX";
        folder = ::mkdtemp(pattern);
        quorvel::server::ServerOptions so;
        so.dataDir = (folder / "srv").string();
        so.switches.refuseConnections = true;  // no listener: requests come from here only
        server = std::make_unique<GameServer>(so);
        std::string error;
        if (!server->Start(error)) std::abort();
        tokenA = Login("DEVICE_fuzz_a", &userA);
        tokenB = Login("DEVICE_fuzz_b", nullptr);
    }
    ~Fixture() {
        server->Stop();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::string Login(const std::string& wallet, int64_t* userId) {
        HttpHead head;
        head.method = "POST";
        head.path = "/user/Login";
        const nlohmann::json body{{"wallet", wallet},
                                  {"userName", "Fuzz"},
                                  {"txId", quorvel::online::SaveGameConfig::LoginTxId()},
                                  {"signature", quorvel::online::SaveGameConfig::LoginSignature()}};
        const HttpAnswer a = server->Handle(head, body.dump());
        if (a.status != 200) std::abort();
        const auto data = nlohmann::json::parse(nlohmann::json::parse(a.body)["data"].get<std::string>());
        if (userId) *userId = data["userId"].get<int64_t>();
        return data["token"].get<std::string>();
    }
};

std::string_view Line(std::string_view& rest) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture f;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    HttpHead head;
    head.method = std::string(Line(rest));
    head.path = std::string(Line(rest));
    const std::string_view auth = Line(rest);
    const bool asA = auth == "A", asB = auth == "B";
    head.authorization = asA ? "Bearer " + f.tokenA : asB ? "Bearer " + f.tokenB : std::string(auth);
    const std::string body(rest);
    head.contentLength = body.size();

    // The head alone, then the whole request, as the listener does.
    HttpAnswer a;
    if (auto early = f.server->CheckHead(head))
        a = *early;
    else
        a = f.server->Handle(head, body);

    if (a.status == 500) std::abort();
    const auto envelope = nlohmann::json::parse(a.body, nullptr, false);
    if (!envelope.is_object() || !envelope.contains("success") || !envelope["success"].is_boolean()) std::abort();
    if (envelope["success"].get<bool>() != (a.status == 200)) std::abort();
    const bool login = head.path == "/user/Login";
    if (a.status == 200 && !login && !asA && !asB) std::abort();
    if (a.status == 200 && head.path == "/data/Get") {
        const auto record = nlohmann::json::parse(envelope["data"].get<std::string>());
        if ((record["userId"].get<int64_t>() == f.userA) != asA) std::abort();
    }
    return 0;
}
