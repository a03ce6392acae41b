// The room client over both of its ways: two clients meet through the room
// service of this machine (quorvel-rooms, run in-process here) and through the
// in-process loopback; without a room service the client goes on alone over
// the loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/rooms/RoomClient.h"
#include "engine/rooms/RoomHub.h"
#include "server/rooms/RoomServer.h"

namespace {

using engine::RoomClient;
using engine::RoomValue;

// What one client saw, in order.
struct Seen : engine::RoomCallbacks {
    // Must be set before the client is serviced, since the handlers below call back through it;
    // Side's constructor does so.
    RoomClient* client = nullptr;
    bool search = true;  // the game's search: random join, else create
    // Holds callback names without their arguments; event payloads and the disconnect cause are
    // kept in their own members.
    std::vector<std::string> calls;
    std::vector<std::pair<uint8_t, RoomValue>> events;
    engine::RoomDisconnectCause cause = engine::RoomDisconnectCause::None;

    // The handlers form a chain that carries a client from Connect() into a room without help from
    // the test: connected, join the lobby, try a random room and, if that fails, create one. Each
    // handler records its name first, so the log keeps the order in which they ran.
    void OnConnectedToMaster() override {
        calls.push_back("connected");
        client->JoinLobby();
    }
    void OnJoinedLobby() override {
        calls.push_back("lobby");
        if (search) client->JoinRandomRoom({{"Available", RoomValue::Bool(true)}});
    }
    void OnJoinRandomFailed(const std::string&) override {
        calls.push_back("randomFailed");
        // The new room carries the same property and value that the random join asks for, so the
        // next client to search finds this room instead of creating another.
        engine::RoomOptions o;
        o.props["Available"] = RoomValue::Bool(true);
        o.lobbyProps = {"Available"};
        client->CreateRoom(o);
    }
    void OnCreatedRoom() override { calls.push_back("created"); }
    void OnJoinedRoom() override { calls.push_back("joined"); }
    // Both players of a room use this same handler, so the master check leaves a single writer.
    // Once the property is false, a later search for true passes this room by.
    void OnPlayerEnteredRoom(int) override {
        calls.push_back("entered");
        if (client->IsMasterClient()) client->SetRoomProperties({{"Available", RoomValue::Bool(false)}});
    }
    void OnPlayerLeftRoom(int) override { calls.push_back("playerLeft"); }
    void OnDisconnected(engine::RoomDisconnectCause c) override {
        calls.push_back("disconnected");
        cause = c;
    }
    void OnEvent(uint8_t code, const RoomValue& data, int) override { events.push_back({code, data}); }
    bool Saw(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

// The client holds a pointer to `seen` and `seen` holds one back, so a Side must stay where it was
// built; a copy or move would leave both pointing at the old object.
struct Side {
    RoomClient client;
    Seen seen;
    explicit Side(int port) {
        client.settings().port = port;
        seen.client = &client;
        client.AddCallbackTarget(&seen);
    }
};

// Services every client until `done` or the wall-clock limit.
bool Pump(const std::vector<Side*>& sides, const std::function<bool()>& done, int ms = 5000) {
    // The steady clock keeps the limit right even if the system time is changed during the run.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        // Each turn services every client once on the test's own thread, so a message from one
        // side can be answered by the other on a later turn.
        for (Side* s : sides) s->client.Service();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last look after the limit, which also gives an answer when the loop body did not run at
    // all.
    return done();
}

// A port of 127.0.0.1 where nothing listens.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    // Port 0 asks the system to choose a free port; getsockname below reads back which one it
    // took.
    sa.sin_port = 0;
    inet_pton(AF_INET, "127.0.0.1", &sa.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    ::close(fd);
    return ntohs(sa.sin_port);
}

// The steps shared by both ways of meeting. The owner is brought fully into its room before the
// joiner connects, so it is settled who creates the room and who is master.
void MeetAndTalk(int port) {
    Side owner(port), joiner(port);
    ASSERT_TRUE(owner.client.Connect());
    ASSERT_TRUE(Pump({&owner}, [&] { return owner.seen.Saw("joined"); }));
    EXPECT_TRUE(owner.seen.Saw("created"));
    EXPECT_TRUE(owner.client.IsMasterClient());
    ASSERT_TRUE(joiner.client.Connect());
    // The two notices land at different clients and may come in different turns, so the wait needs
    // both of them.
    ASSERT_TRUE(Pump({&owner, &joiner}, [&] { return joiner.seen.Saw("joined") && owner.seen.Saw("entered"); }));
    EXPECT_FALSE(joiner.seen.Saw("created"));
    EXPECT_FALSE(joiner.client.IsMasterClient());
    EXPECT_EQ(joiner.client.RoomName(), owner.client.RoomName());
    EXPECT_EQ(joiner.client.MasterClient(), owner.client.LocalPlayer());

    ASSERT_TRUE(owner.client.RaiseEvent(0, RoomValue::IntArray({1, 5, 20, 3, 0})));
    ASSERT_TRUE(owner.client.RaiseEvent(8, RoomValue::Int(2)));
    // 5000000000 does not fit in 32 bits, so a payload narrowed to an int on the way would fail
    // the comparison below.
    ASSERT_TRUE(joiner.client.RaiseEvent(2, RoomValue::Long(5000000000)));
    // The owner sends two events and the joiner one, and each waits for just the other's count: an
    // echo of a client's own events would take both to three.
    ASSERT_TRUE(
        Pump({&owner, &joiner}, [&] { return joiner.seen.events.size() == 2 && owner.seen.events.size() == 1; }));
    EXPECT_EQ(joiner.seen.events[0].first, 0);
    EXPECT_TRUE(joiner.seen.events[0].second == RoomValue::IntArray({1, 5, 20, 3, 0}));
    EXPECT_EQ(joiner.seen.events[1].first, 8);
    EXPECT_TRUE(owner.seen.events[0].second == RoomValue::Long(5000000000));

    // Both read the same clock within a few milliseconds.
    EXPECT_NEAR(owner.client.ServerTime(), joiner.client.ServerTime(), 0.05);

    // The cause is read straight afterwards without a Pump, so Disconnect() has to call
    // OnDisconnected before it returns.
    joiner.client.Disconnect();
    EXPECT_EQ(joiner.seen.cause, engine::RoomDisconnectCause::ByClient);
    ASSERT_TRUE(Pump({&owner}, [&] { return owner.seen.Saw("playerLeft"); }));
    EXPECT_TRUE(owner.client.InRoom());
}

TEST(RoomClient, TwoClientsMeetThroughTheRoomService) {
    engine::LogCapture log;
    quorvel::rooms::RoomServerOptions o;
    // With port 0 the server picks its own port, which is why the clients are given server.port()
    // after Start() instead of a fixed number.
    o.port = 0;
    quorvel::rooms::RoomServer server(o);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    MeetAndTalk(server.port());
    server.Stop();
}

TEST(RoomClient, TwoClientsMeetOverTheLoopback) {
    // The loopback's rooms are reached through static calls and so outlive a single test; clearing
    // them before and after keeps rooms from leaking between tests.
    engine::LoopbackRooms::Reset();
    MeetAndTalk(0);
    engine::LoopbackRooms::Reset();
}

TEST(RoomClient, WithoutARoomServiceTheClientGoesOnAloneOverTheLoopback) {
    engine::LoopbackRooms::Reset();
    engine::LogCapture log;
    Side alone(FreePort());
    // Connect() returns true although nothing listens on the port: the failure only comes to light
    // while the client is serviced.
    ASSERT_TRUE(alone.client.Connect());
    ASSERT_TRUE(Pump({&alone}, [&] { return alone.seen.Saw("joined"); }));
    EXPECT_TRUE(alone.client.UsesLoopback());
    EXPECT_FALSE(alone.client.UsesNetwork());
    EXPECT_TRUE(alone.seen.Saw("randomFailed"));
    EXPECT_TRUE(alone.seen.Saw("created"));
    EXPECT_EQ(alone.client.Players().size(), 1u);
    EXPECT_TRUE(log.Contains("going on over the local loopback"));

    // Without the fallback the connection fails and says so.
    Side strict(FreePort());
    strict.client.settings().loopbackFallback = false;
    ASSERT_TRUE(strict.client.Connect());
    ASSERT_TRUE(Pump({&strict}, [&] { return strict.seen.Saw("disconnected"); }));
    EXPECT_EQ(strict.seen.cause, engine::RoomDisconnectCause::ConnectFailed);
    alone.client.Disconnect();
    engine::LoopbackRooms::Reset();
}

TEST(RoomClient, AServiceThatFallsSilentEndsTheConnection) {
    // A listener that accepts and never answers: the client gives up after
    // its time-out (shortened here) instead of waiting for ever.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &sa.sin_addr);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    // No accept() is called: the system completes the connection from the listen backlog, so the
    // client gets connected and then hears nothing.
    ASSERT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof sa;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    engine::LogCapture log;
    Side side(ntohs(sa.sin_port));
    // 300 ms against the 3000 ms limit of the Pump below leaves ample room, so a slow machine does
    // not fail the test.
    side.client.settings().disconnectTimeoutMs = 300;
    ASSERT_TRUE(side.client.Connect());
    ASSERT_TRUE(Pump(
        {&side}, [&] { return side.seen.Saw("disconnected"); }, 3000));
    // The cause tells silence after connecting apart from a refused connection, which the test
    // above sees as ConnectFailed.
    EXPECT_EQ(side.seen.cause, engine::RoomDisconnectCause::ClientTimeout);
    ::close(fd);
}

}  // namespace
