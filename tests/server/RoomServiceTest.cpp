// quorvel-rooms: the program starts, says where it listens, serves and stops
// on SIGTERM; a client that breaks the framing or says nothing is closed; and
// connections beyond the cap are refused.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/rooms/RoomFrames.h"
#include "server/rooms/RoomServer.h"
#include "support/Files.h"
#include "support/Process.h"

// Exercises the room server over plain loopback sockets, both in-process through a fixture and as
// a spawned program. The tests dial a port, send a hello or deliberately bad bytes, and judge the
// server by what comes back and whether the connection ends. Replies are not decoded: the text
// "welcome" among the raw bytes marks an accepted hello. A fixture test has to call Start before
// dialing, since that sets the server pointer its port is read from.
extern char** environ;

namespace {

using testsupport::ReadAll;

// Returns a connected descriptor that the caller must close, or -1 if connecting fails. Success
// shows only that the handshake completed; the server may still close the connection afterwards.
int Dial(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &sa.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads until the peer closes (true) or `ms` pass (false); keeps what came.
bool ReadsUntilClosed(int fd, std::string& got, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    char buf[4096];
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        // The 20 ms slice limits how far the loop can overrun its deadline; a timeout and a poll
        // error both lead back to the clock check.
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // Zero is an orderly close; an error such as a reset counts as closed too.
        if (n <= 0) return true;
        got.append(buf, static_cast<size_t>(n));
    }
    return false;
}

std::string Hello() {
    return engine::RoomFrames::Encode({{"op", "hello"}, {"app", "quorvel"}, {"version", "1.0.0"}, {"name", "t"}});
}

class RoomServiceTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    quorvel::rooms::RoomServer* server = nullptr;
    // Declared after the log capture, so it is destroyed first and the capture outlives the
    // server.
    std::unique_ptr<quorvel::rooms::RoomServer> owned;

    void Start(size_t maxClients = 1024) {
        quorvel::rooms::RoomServerOptions o;
        // Port 0 lets the system pick a free port, which the tests read back through port().
        o.port = 0;
        o.maxClients = maxClients;
        owned = std::make_unique<quorvel::rooms::RoomServer>(o);
        std::string error;
        ASSERT_TRUE(owned->Start(error)) << error;
        server = owned.get();
    }
};

TEST_F(RoomServiceTest, ABrokenFrameOrAMessageBeforeTheHelloClosesTheConnection) {
    Start();
    // Writes n as four bytes, highest first, without matching it to the body: 200000 becomes 00 03
    // 0d 40, followed here by a single byte.
    auto frame = [](uint32_t n, const std::string& body) {
        std::string s;
        for (int shift : {24, 16, 8, 0}) s.push_back(static_cast<char>((n >> shift) & 0xff));
        return s + body;
    };
    const std::string cases[] = {
        frame(200000, "x"),                                                 // longer than a frame may be
        frame(9, "not json!"),                                              // not JSON
        frame(3, "[1]"),                                                    // not an object
        engine::RoomFrames::Encode({{"op", "create"}}),                     // before the hello
        engine::RoomFrames::Encode({{"op", "hello"}, {"app", "quorvel"}}),  // a hello without a version
    };
    for (const std::string& bytes : cases) {
        const int fd = Dial(server->port());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
        std::string got;
        // The 3 s limit is shorter than the five seconds of silence that also end a connection, so
        // a pass means the bytes themselves caused the close.
        EXPECT_TRUE(ReadsUntilClosed(fd, got, 3000)) << bytes.size();
        EXPECT_EQ(got.find("welcome"), std::string::npos);
        ::close(fd);
    }
    // The service goes on serving the others.
    const int fd = Dial(server->port());
    const std::string hello = Hello();
    ::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL);
    std::string got;
    // The result is ignored because this connection should stay open; the call just collects
    // replies for 300 ms.
    ReadsUntilClosed(fd, got, 300);
    EXPECT_NE(got.find("welcome"), std::string::npos);
    ::close(fd);
}

TEST_F(RoomServiceTest, AClientSilentForFiveSecondsIsDropped) {
    Start();
    const int fd = Dial(server->port());
    const std::string hello = Hello();
    ::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL);
    std::string got;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ReadsUntilClosed(fd, got, 8000));
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The clock starts after the hello was sent, so the server may have begun counting slightly
    // earlier; 100 ms of slack covers that.
    EXPECT_GE(waited.count(), 4900);
    EXPECT_NE(got.find("welcome"), std::string::npos);
    ::close(fd);
}

TEST_F(RoomServiceTest, ConnectionsBeyondTheCapAreRefused) {
    Start(2);
    const int a = Dial(server->port()), b = Dial(server->port());
    const std::string hello = Hello();
    for (int fd : {a, b}) ::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // A connect can return before the server has counted the client, so wait until both places are
    // taken before dialing the third.
    while (server->ClientCount() < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(server->ClientCount(), 2u);
    const int c = Dial(server->port());
    std::string got;
    EXPECT_TRUE(ReadsUntilClosed(c, got, 3000));
    EXPECT_TRUE(got.empty());
    for (int fd : {a, b, c}) ::close(fd);
}

TEST(RoomServiceProgram, StartsOnAFreePortAndStopsOnSigterm) {
    testsupport::TempFolder tmp;
    const std::string exe = std::string(QUORVEL_TEST_BIN_DIR) + "/quorvel-rooms";
    const auto help = testsupport::RunCommand(exe, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--port N"), std::string::npos);
    EXPECT_NE(help.out.find("47020"), std::string::npos);
    // 70000 is above 65535, the highest port number.
    const auto bad = testsupport::RunCommand(exe, {"--port", "70000"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--port needs a port number"), std::string::npos);

    const std::string out = tmp / "out", err = tmp / "err";
    std::vector<std::string> args = {exe, "--port", "0"};
    std::vector<char*> argv;
    // These pointers refer into the strings of args, which must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files, which can be reread from the start while the program runs and cannot
    // fill up and block it as an undrained pipe could.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int port = 0;
    const std::string marker = "listening on 127.0.0.1:";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (port == 0 && std::chrono::steady_clock::now() < until) {
        const std::string text = ReadAll(out);
        const size_t at = text.find(marker);
        // The file may be read in the middle of a write, so the port counts only once its line has
        // ended; otherwise 47020 could be taken as 47.
        if (at != std::string::npos && text.find('\n', at) != std::string::npos)
            port = std::stoi(text.substr(at + marker.size()));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GT(port, 0) << ReadAll(err);
    const int fd = Dial(port);
    ASSERT_GE(fd, 0);
    const std::string hello = Hello();
    ::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL);
    std::string got;
    ReadsUntilClosed(fd, got, 300);
    EXPECT_NE(got.find("welcome"), std::string::npos);
    ::close(fd);
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // False if the signal itself killed the process, so this requires the program to catch SIGTERM
    // and exit normally.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadAll(out).find("quorvel-rooms stopped"), std::string::npos);
}

}  // namespace
