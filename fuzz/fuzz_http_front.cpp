// The game server's listener at the socket: the input is the raw bytes a
// client sends on one connection (the text "{A}" stands for a logged-in
// user's bearer token), after which the client stops sending. Whatever the
// bytes (request lines, headers, chunked bodies, pipelined requests), every
// first answer is a well-formed HTTP status line, the server never fails (500) and
// it still serves an ordinary request afterwards.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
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

// One connection: sends `bytes`, closes its sending side, reads the answers.
std::string Exchange(int port, std::string_view bytes) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) std::abort();
    timeval timeout{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) std::abort();
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the server closed on us: allowed
        sent += static_cast<size_t>(n);
    }
    shutdown(fd, SHUT_WR);
    std::string answer;
    char buf[4096];
    for (;;) {
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        answer.append(buf, static_cast<size_t>(n));
        if (answer.size() > (1u << 20)) break;
    }
    close(fd);
    return answer;
}

// The first answer (the only one whose place is known: later bodies may
// echo the input) starts with "HTTP/1.x NNN " and is not a 500.
void CheckAnswers(std::string_view answer) {
    if (answer.empty()) return;  // closed without an answer: allowed
    if (answer.size() < 13 || answer.substr(0, 7) != "HTTP/1." || answer[8] != ' ' || answer[12] != ' ') std::abort();
    const std::string_view status = answer.substr(9, 3);
    for (char c : status)
        if (c < '0' || c > '9') std::abort();
    if (status == "500") std::abort();
}

struct Fixture {
    std::filesystem::path folder;
    std::unique_ptr<GameServer> server;
    std::string token;

    Fixture() {
        char pattern[] = "/tmp/quorvel-fuzz-http-XXXXXX";
        folder = ::mkdtemp(pattern);
        quorvel::server::ServerOptions so;
        so.dataDir = (folder / "srv").string();
        server = std::make_unique<GameServer>(so);
        std::string error;
        if (!server->Start(error)) std::abort();
        const nlohmann::json body{{"wallet", "DEVICE_fuzz_http"},
                                  {"userName", "Fuzz"},
                                  {"txId", quorvel::online::SaveGameConfig::LoginTxId()},
                                  {"signature", quorvel::online::SaveGameConfig::LoginSignature()}};
        const std::string answer = Exchange(server->port(), Post("/user/Login", body.dump(), ""));
        const size_t start = answer.find("\r\n\r\n");
        if (answer.rfind("HTTP/1.1 200", 0) != 0 || start == std::string::npos) std::abort();
        const auto envelope = nlohmann::json::parse(answer.substr(start + 4));
        token = nlohmann::json::parse(envelope["data"].get<std::string>())["token"].get<std::string>();
    }
    ~Fixture() {
        server->Stop();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static std::string Post(const std::string& path, const std::string& body, const std::string& token) {
        std::string r = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
        if (!token.empty()) r += "Authorization: Bearer " + token + "\r\n";
        r += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        return r;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture f;
    static unsigned runs = 0;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    for (size_t at = bytes.find("{A}"); at != std::string::npos; at = bytes.find("{A}", at + f.token.size()))
        bytes.replace(at, 3, f.token);
    CheckAnswers(Exchange(f.server->port(), bytes));
    // The server still serves an ordinary request.
    if (++runs % 32 == 0) {
        const std::string answer =
            Exchange(f.server->port(), Fixture::Post("/data/Get", R"({"key_name":"PlayerDataModel"})", f.token));
        if (answer.rfind("HTTP/1.1 200", 0) != 0) std::abort();
    }
    return 0;
}
