// The local game server against clients that do not play fair, on the real
// listener over loopback: bodies over the cap (chunked or not), bodies sent
// without a session, heads that trickle in or never end, too many headers,
// forged paths in the log, values that must not be stored, and a stop while
// all of that is going on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Packing.h"
#include "online/SaveGameConfig.h"
#include "server/GameServer.h"
#include "support/Files.h"
#include "support/RawHttp.h"

namespace {

using namespace std::chrono_literals;
using quorvel::server::GameServer;
using quorvel::server::ServerOptions;
using testsupport::RawAnswer;
using testsupport::RawConnection;
using testsupport::RawExchange;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

std::string Head(const std::string& path, const std::string& extra) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + extra + "\r\n";
}

std::string Request(const std::string& path, const std::string& body, const std::string& token = "") {
    return Head(path, (token.empty() ? "" : "Authorization: Bearer " + token + "\r\n") +
                          "Content-Length: " + std::to_string(body.size()) + "\r\n") +
           body;
}

// The resident memory of this process, in KiB.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

class HostileClient : public ::testing::Test {
protected:
    void SetUp() override {
        ServerOptions so;
        so.dataDir = dir_ / "srv";
        so.maxBodyBytes = 1u << 20;
        so.limits.headDeadlineMs = 600;
        server_ = std::make_unique<GameServer>(so);
        std::string error;
        ASSERT_TRUE(server_->Start(error)) << error;
        port_ = server_->port();
    }

    RawAnswer Exchange(const std::string& text) {
        RawConnection c(port_);
        c.Send(text);
        return c.Read(3s);
    }
    Json Envelope(const RawAnswer& a) { return Json::parse(a.body, nullptr, false); }

    std::pair<int64_t, std::string> Login(const std::string& wallet) {
        const Json body{{"userName", "Player1"},
                        {"wallet", wallet},
                        {"txId", quorvel::online::SaveGameConfig::LoginTxId()},
                        {"signature", quorvel::online::SaveGameConfig::LoginSignature()},
                        {"clientDevice", wallet}};
        const RawAnswer a = Exchange(Request("/user/Login", body.dump()));
        EXPECT_EQ(a.status, 200) << a.text;
        const Json data = Json::parse(Envelope(a)["data"].get<std::string>());
        return {data["userId"].get<int64_t>(), data["token"].get<std::string>()};
    }

    testsupport::TempFolder dir_;
    std::unique_ptr<GameServer> server_;
    int port_ = 0;
};

TEST_F(HostileClient, BodiesOverTheCapAreRefusedWhateverTheirEncoding) {
    const auto [id, token] = Login("DEVICE_big");
    const std::string auth = "Authorization: Bearer " + token + "\r\n";
    const long before = ResidentKiB();

    // Chunked, 24 times the cap: 413, nothing kept, nothing stored.
    RawAnswer a = RawExchange(port_, Head("/data/Update", auth + "Transfer-Encoding: chunked\r\n"), 24u << 20, true);
    EXPECT_EQ(a.status, 413) << a.text;
    EXPECT_EQ(Envelope(a)["message"], "Request body too large");
    EXPECT_LT(ResidentKiB() - before, 8 * 1024) << "the body was kept";
    EXPECT_FALSE(server_->store().GetData(id, "ItemsDBModel"));

    // A Content-Length over the cap is refused before the body is read.
    a = RawExchange(port_, Head("/data/Update", auth + "Content-Length: 9437184\r\n"), 0, false);
    EXPECT_EQ(a.status, 413) << a.text;
    // And the same when the client sends it anyway (the answer comes while it streams).
    a = RawExchange(port_, Head("/data/Update", auth + "Content-Length: 9437184\r\n"), 9437184, false);
    EXPECT_EQ(a.status, 413) << a.text;
    EXPECT_LT(a.bodySent, 9437184u);
}

TEST_F(HostileClient, NoBodyIsReadWithoutASession) {
    struct Case {
        const char* name;
        std::string extra;
    } cases[] = {
        {"no token, huge length", "Content-Length: 104857600\r\n"},
        {"no token, chunked", "Transfer-Encoding: chunked\r\n"},
        {"unknown token", "Authorization: Bearer " + std::string(64, 'a') + "\r\nContent-Length: 104857600\r\n"},
    };
    for (const Case& c : cases) {
        // Only the head is sent: an answer proves that no body was awaited.
        const RawAnswer a = RawExchange(port_, Head("/data/Update", c.extra), 0, false, 2s);
        EXPECT_EQ(a.status, 403) << c.name << ": " << a.text;
        EXPECT_TRUE(Envelope(a)["expired"].get<bool>()) << c.name;
    }
    // An unknown path is refused the same way.
    EXPECT_EQ(RawExchange(port_, Head("/no/such", "Content-Length: 104857600\r\n"), 0, false, 2s).status, 404);
}

TEST_F(HostileClient, SlowHeadsCannotStallOthersAndAreClosedAtTheirDeadline) {
    engine::LogCapture cap;
    // Forty connections that send one header byte every 100 ms, forever.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port_));
        ASSERT_GE(slow.back()->fd(), 0);
        slow.back()->Send("POST /user/Login HTTP/1.1\r\nX-Slow: ");
    }
    std::atomic<bool> trickling{true};
    std::thread trickle([&] {
        while (trickling) {
            for (auto& c : slow) c->Send("a");
            std::this_thread::sleep_for(100ms);
        }
    });
    // Everyone else keeps getting answers within a second.
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        Login("DEVICE_fast" + std::to_string(i));
        EXPECT_LT(Clock::now() - t0, 1s);
    }
    // A whole head has a deadline, though every byte resets no timer.
    std::this_thread::sleep_for(700ms);
    trickling = false;
    trickle.join();
    int closed = 0;
    for (auto& c : slow) closed += c->ClosedWithin(500ms) ? 1 : 0;
    EXPECT_EQ(closed, 40);
    EXPECT_TRUE(cap.Contains("[GameServer] closed a connection: its request head took longer than 600 ms"));
}

TEST_F(HostileClient, ALoginBodyIsCappedAtWhatALoginNeeds) {
    EXPECT_EQ(RawExchange(port_, Head("/user/Login", "Content-Length: 65536\r\n"), 0, false, 2s).status, 413);
    const RawAnswer chunked =
        RawExchange(port_, Head("/user/Login", "Transfer-Encoding: chunked\r\n"), 256u << 10, true, 5s);
    EXPECT_EQ(chunked.status, 413);
    Login("DEVICE_after");  // a real login still fits
}

TEST_F(HostileClient, AKeptAliveConnectionServesOneRequestAfterAnother) {
    const auto [id, token] = Login("DEVICE_alive");
    const std::string get = R"({"userId":")" + std::to_string(id) + R"(","key_name":"PlayerDataModel"})";
    RawConnection c(port_);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(c.Send(Request("/data/Get", get, token))) << "request " << i;
        const RawAnswer a = c.Read(3s);
        EXPECT_EQ(a.status, 200) << a.text;
        EXPECT_FALSE(a.closed) << "request " << i;
        EXPECT_TRUE(Envelope(a)["success"].get<bool>()) << a.text;
    }
    EXPECT_EQ(server_->OpenConnectionCount(), 1u);
    // A client that asks for it gets its connection closed after the answer.
    ASSERT_TRUE(c.Send(Head("/data/Get", "Authorization: Bearer " + token + "\r\nConnection: close\r\n" +
                                             "Content-Length: " + std::to_string(get.size()) + "\r\n") +
                       get));
    const RawAnswer last = c.Read(3s);
    EXPECT_EQ(last.status, 200);
    EXPECT_TRUE(last.closed);
}

// Every limit holds for the second request of a connection as for the first:
// each case sends one good request, then the bad one on the same connection.
TEST_F(HostileClient, TheLimitsHoldOnAKeptAliveConnection) {
    const auto [id, token] = Login("DEVICE_limits");
    const std::string auth = "Authorization: Bearer " + token + "\r\n";
    const std::string get = R"({"userId":")" + std::to_string(id) + R"(","key_name":"PlayerDataModel"})";
    std::string many;
    for (int i = 0; i < 100; ++i) many += "X-H" + std::to_string(i) + ": 1\r\n";
    struct Case {
        const char* name;
        std::string second;
        int status;
    } cases[] = {
        {"a body over the cap", Head("/data/Update", auth + "Content-Length: 9437184\r\n"), 413},
        {"a login body over a login's cap", Head("/user/Login", "Content-Length: 65536\r\n"), 413},
        {"too many headers", Head("/user/Login", many + "Content-Length: 2\r\n") + "{}", 431},
        {"no session", Head("/data/Update", "Content-Length: 104857600\r\n"), 403},
    };
    for (const Case& k : cases) {
        RawConnection c(port_);
        ASSERT_TRUE(c.Send(Request("/data/Get", get, token)));
        ASSERT_EQ(c.Read(3s).status, 200) << k.name;
        c.Send(k.second);
        const RawAnswer a = c.Read(3s);
        EXPECT_EQ(a.status, k.status) << k.name << ": " << a.text.substr(0, 200);
        EXPECT_TRUE(a.closed) << k.name << ": a refused request closes its connection";
    }

    // A kept-alive connection whose next head trickles in is closed at the
    // head deadline, counted from the end of its previous answer.
    engine::LogCapture cap;
    RawConnection slow(port_);
    ASSERT_TRUE(slow.Send(Request("/data/Get", get, token)));
    ASSERT_EQ(slow.Read(3s).status, 200);
    const auto t0 = Clock::now();
    slow.Send("POST /user/Login HTTP/1.1\r\nX-Slow: ");
    bool closed = false;
    while (!closed && Clock::now() - t0 < 3s) {
        slow.Send("a");
        closed = slow.ClosedWithin(100ms);
    }
    EXPECT_TRUE(closed);
    EXPECT_GE(Clock::now() - t0, 500ms);
    // The server's thread says why just after it closes: give it a moment.
    const char* why = "[GameServer] closed a connection: its request head took longer than 600 ms";
    for (const auto until = Clock::now() + 2s; !cap.Contains(why) && Clock::now() < until;)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(cap.Contains(why));
}

// A server with a small connection limit and a small total of bodies.
class CrowdedServer : public HostileClient {
protected:
    void SetUp() override {
        ServerOptions so;
        so.dataDir = dir_ / "srv";
        so.maxBodyBytes = 1u << 20;
        so.limits.maxConnections = 64;
        so.limits.maxConnectionsPerAddress = 40;
        so.limits.maxBodyBytesInFlight = 1u << 20;
        server_ = std::make_unique<GameServer>(so);
        std::string error;
        ASSERT_TRUE(server_->Start(error)) << error;
        port_ = server_->port();
    }
};

TEST_F(CrowdedServer, SlowClientsAreDroppedToLetANormalLoginIn) {
    // Far more slow heads than the server takes, opened again as they close.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 150; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port_));
        slow.back()->Send("POST /user/Login HTTP/1.1\r\nX-Slow: ");
    }
    for (int i = 0; i < 5; ++i) {
        for (auto& c : slow)
            if (c->ClosedWithin(0ms)) {
                c = std::make_unique<RawConnection>(port_);
                c->Send("POST /user/Login HTTP/1.1\r\nX-Slow: ");
            }
        const auto t0 = Clock::now();
        Login("DEVICE_normal" + std::to_string(i));
        EXPECT_LT(Clock::now() - t0, 1s);
    }
    EXPECT_LE(server_->OpenConnectionCount(), 64u);
}

TEST_F(CrowdedServer, BodiesHeldAtOnceAreBoundedInTotal) {
    const auto [id, token] = Login("DEVICE_bodies");
    const std::string auth = "Authorization: Bearer " + token + "\r\n";
    // One upload holds 700 KiB and waits; a second one would pass the total.
    RawConnection first(port_);
    first.Send(Head("/data/Update", auth + "Content-Length: 819200\r\n") + std::string(700u << 10, ' '));
    std::this_thread::sleep_for(200ms);
    RawConnection second(port_);
    second.Send(Head("/data/Update", auth + "Content-Length: 716800\r\n") + std::string(700u << 10, ' '));
    EXPECT_EQ(second.Read(3s).status, 503);
    // The first finishes as usual (refused as a body, not for the crowd), and then there is room again.
    first.Send(std::string(100u << 10, ' '));
    EXPECT_EQ(first.Read(3s).status, 400);
    // The first's share leaves the total as its request ends, just after its
    // answer goes out: a moment later a third fits.
    int status = 0;
    for (const auto until = Clock::now() + 2s; Clock::now() < until;) {
        RawConnection third(port_);
        third.Send(Head("/data/Update", auth + "Content-Length: 716800\r\n") + std::string(700u << 10, ' '));
        status = third.Read(3s).status;
        if (status != 503) break;
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(status, 400);
}

TEST_F(HostileClient, StopClosesOpenConnectionsAtOnce) {
    std::vector<std::unique_ptr<RawConnection>> open;
    for (int i = 0; i < 20; ++i) {
        open.push_back(std::make_unique<RawConnection>(port_));
        open.back()->Send("POST /user/Login HTTP/1.1\r\n");
    }
    // And some requests held by the never-answer switch.
    server_->SetNeverAnswer(true);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 5; ++i) {
        held.push_back(std::make_unique<RawConnection>(port_));
        held.back()->Send(Request("/user/Login", "{}"));
    }
    std::this_thread::sleep_for(100ms);
    const auto t0 = Clock::now();
    server_->Stop();
    // Far below the 10 s head time-out the open connections would otherwise
    // wait for, with room for a loaded machine.
    EXPECT_LT(Clock::now() - t0, 3s);
    for (auto& c : open) EXPECT_TRUE(c->ClosedWithin(2s));
    for (auto& c : held) {
        const RawAnswer a = c->Read(2s);
        EXPECT_TRUE(a.closed);
        EXPECT_EQ(a.status, 503) << a.text;
        EXPECT_EQ(Envelope(a)["message"], "Server is shutting down");
    }
}

TEST_F(HostileClient, HeadsWithTooManyOrTooLargeHeadersGet431) {
    std::string many;
    for (int i = 0; i < 100; ++i) many += "X-H" + std::to_string(i) + ": 1\r\n";
    const std::string large = "X-Large: " + std::string(20000, 'a') + "\r\n";
    const std::string huge = "X-Huge: " + std::string(200000, 'a') + "\r\n";
    for (const std::string& extra : std::vector<std::string>{many, large, huge}) {
        const RawAnswer a = Exchange(Head("/user/Login", extra + "Content-Length: 2\r\n") + "{}");
        EXPECT_EQ(a.status, 431) << a.text.substr(0, 200);
    }
    // Our own caps answer with the envelope.
    const RawAnswer a = Exchange(Head("/user/Login", many + "Content-Length: 2\r\n") + "{}");
    EXPECT_EQ(Envelope(a)["message"], "Request header fields too large");
}

TEST_F(HostileClient, LoggedPathsCannotForgeLines) {
    engine::LogCapture cap;
    EXPECT_EQ(Exchange(Request("/user%0A[info]%20[GameServer]%20POST%20/user/Login%20200%1b[31m\\%C3%A9", "{}")).status,
              404);
    // A path that decodes to a NUL byte is refused, not cut short.
    EXPECT_EQ(Exchange(Request("/a%00%0Ab", "{}")).status, 400);
    int found = 0;
    for (const std::string& line : cap.Texts()) {
        EXPECT_EQ(line.find_first_of(std::string("\n\r\x1b\0", 4)), std::string::npos) << line;
        if (line.find("POST /user\\x0a[info] [GameServer] POST /user/Login 200\\x1b[31m\\x5c\\xc3\\xa9 404 ") !=
            std::string::npos)
            ++found;
        if (line.find("POST /a") != std::string::npos) ++found;
    }
    EXPECT_EQ(found, 2);
}

TEST_F(HostileClient, RequestTimesAreMeasuredFromTheirOwnStart) {
    engine::LogCapture cap;
    // A head that takes 300 ms to arrive, then one that arrives at once.
    RawConnection slow(port_);
    slow.Send("POST /no/such HTTP/1.1\r\n");
    std::this_thread::sleep_for(300ms);
    slow.Send("Content-Length: 0\r\n\r\n");
    EXPECT_EQ(slow.Read(2s).status, 404);
    EXPECT_EQ(Exchange(Request("/no/where", "")).status, 404);
    double slowMs = -1, fastMs = -1;
    for (const std::string& line : cap.Texts()) {
        if (auto p = line.find("/no/such 404 "); p != std::string::npos) slowMs = std::stod(line.substr(p + 13));
        if (auto p = line.find("/no/where 404 "); p != std::string::npos) fastMs = std::stod(line.substr(p + 14));
    }
    EXPECT_GE(slowMs, 250.0);
    EXPECT_GE(fastMs, 0.0);
    EXPECT_LT(fastMs, 200.0);
}

constexpr const char* kUnreadable = "Bad request: key_data is not a table the game can read: ";

TEST_F(HostileClient, StoredValuesAreChecked) {
    const auto [id, token] = Login("DEVICE_values");
    const std::string item = R"({"counterID": 1, "id": 1002, "level": 1, "numb": 2, "equip": 0})";
    const std::string table = engine::packing::PackText(engine::packing::PackText(item) + "#");
    auto records = [](const std::string& text) { return engine::packing::PackText(text); };
    auto update = [&](const std::string& data, const std::string& stage, const std::string& ver) {
        return Json{{"userStage", stage}, {"key_name", "ItemsDBModel"}, {"key_data", data}, {"ver", ver}};
    };
    auto stage = [](const char* zone, const char* st, const char* star) {
        return Json{{"zoneId", zone}, {"stageId", st}, {"star", star}};
    };
    const std::string bomb =
        engine::packing::Base64Encode(engine::packing::ZlibCompress(std::string(17u << 20, '#'), 9));
    struct Case {
        const char* name;
        const char* path;
        Json body;
        int status;
        const char* message;
    } cases[] = {
        {"stored", "/data/Update", update(table, "3", "5"), 200, "Saved"},
        {"equal ver again", "/data/Update", update(table, "3", "5"), 200, "Saved"},
        {"older ver", "/data/Update", update(table, "3", "4"), 400,
         "Bad request: ver 4 is older than the stored ver 5"},
        {"empty key_data", "/data/Update", update("", "3", "6"), 400, kUnreadable},
        {"key_data not packed", "/data/Update", update("hello", "3", "6"), 400, kUnreadable},
        {"key_data too large unpacked", "/data/Update", update(bomb, "3", "6"), 400, kUnreadable},
        // Packed, but not a table the game reads: every later pull would fail.
        {"a packed word", "/data/Update", update(records("hello"), "3", "6"), 400, kUnreadable},
        {"a packed nothing", "/data/Update", update(records(""), "3", "6"), 400, kUnreadable},
        {"a lone #", "/data/Update", update(records("#"), "3", "6"), 400, kUnreadable},
        {"a record that is not JSON", "/data/Update", update(records(records("hello") + "#"), "3", "6"), 400,
         kUnreadable},
        {"a record of another table", "/data/Update", update(records(records(R"({"charID": 1})") + "#"), "3", "6"), 400,
         kUnreadable},
        {"negative userStage", "/data/Update", update(table, "-1", "6"), 400,
         "Bad request: userStage and ver must not be negative"},
        {"negative ver", "/data/Update", update(table, "3", "-1"), 400,
         "Bad request: userStage and ver must not be negative"},
        {"negative zone", "/play/Stage", stage("-1", "1", "1"), 400,
         "Bad request: zoneId, stageId and star must not be negative"},
        {"negative stage", "/play/Stage", stage("1", "-2", "1"), 400,
         "Bad request: zoneId, stageId and star must not be negative"},
        {"negative star", "/play/Stage", stage("1", "1", "-3"), 400,
         "Bad request: zoneId, stageId and star must not be negative"},
        {"a good stage", "/play/Stage", stage("1", "2", "3"), 200, "Stage recorded"},
    };
    for (const Case& c : cases) {
        const RawAnswer a = Exchange(Request(c.path, c.body.dump(), token));
        EXPECT_EQ(a.status, c.status) << c.name << ": " << a.text;
        const std::string message = Envelope(a)["message"].get<std::string>();
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.name << ": " << message;
    }
    const auto stored = server_->store().GetData(id, "ItemsDBModel");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ver, 5);
    EXPECT_EQ(stored->keyData, table);
    EXPECT_EQ(server_->store().CountStageReports(id), 1);
}

}  // namespace
