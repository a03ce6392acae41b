// The room rules: meeting in two-player rooms by the "Available" property,
// the master client, events to the other player in order with their types,
// version isolation, silence and the messages a peer may not send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rooms/RoomHub.h"

namespace {

using engine::RoomHub;
using engine::RoomValue;
using nlohmann::json;

// One end of a connection as the hub sees it: `got` collects what the hub sends to it, oldest
// first, and is not cleared between steps.
struct Peer {
    int id = 0;
    std::vector<json> got;
    std::vector<std::string> Ops() const {
        std::vector<std::string> out;
        for (const auto& m : got) out.push_back(m["op"].get<std::string>());
        return out;
    }
    // Searches from the newest message back and returns null if there is none. The pointer leads
    // into `got`, so it is good only until the hub sends this peer another message. Every message
    // needs an "op", because reading a missing key of a const json is undefined.
    const json* Last(const std::string& op) const {
        for (auto it = got.rbegin(); it != got.rend(); ++it)
            if ((*it)["op"] == op) return &*it;
        return nullptr;
    }
    bool Has(const std::string& op) const { return Last(op) != nullptr; }
};

class RoomHubTest : public ::testing::Test {
protected:
    // The hub's clock, in milliseconds. It stands still until a test moves it, so time-outs are
    // exact and need no waiting.
    int64_t now = 1000;
    RoomHub hub{[this] { return now; }};
    // Held by pointer so that a Peer keeps its address while the vector grows; the send callback
    // and the references handed to the tests depend on that.
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<std::pair<int, std::string>> dropped;

    void SetUp() override {
        hub.onDrop = [this](int peer, const std::string& why) { dropped.push_back({peer, why}); };
    }

    // Registers a peer and says hello for it at once, since the hub drops a peer whose first
    // message is something else. The version decides which rooms it can meet.
    Peer& Connect(const std::string& version = "1.0.0") {
        peers.push_back(std::make_unique<Peer>());
        Peer* p = peers.back().get();
        p->id = hub.Connect([p](const json& m) { p->got.push_back(m); });
        hub.Receive(p->id, {{"op", "hello"}, {"app", "quorvel"}, {"version", version}, {"name", "p"}});
        return *p;
    }

    static json Available(bool v) { return {{"Available", RoomValue::Bool(v).ToJson()}}; }

    // The game's own search: a random open room, else a room of its own.
    void Search(Peer& p) {
        // The hub answers within Receive(), so each reply is already in `got` when the next line
        // runs; that lets the search branch on the random join's result.
        hub.Receive(p.id, {{"op", "lobby"}});
        hub.Receive(p.id, {{"op", "joinRandom"}, {"props", Available(true)}});
        if (p.Last("joinRandomFailed") && !p.Has("joined"))
            hub.Receive(
                p.id,
                {{"op", "create"}, {"max", 2}, {"props", Available(true)}, {"lobbyProps", {"Available"}}, {"ttl", 0}});
    }
};

TEST_F(RoomHubTest, TwoPlayersMeetAndAThirdMakesItsOwnRoom) {
    Peer& owner = Connect();
    Search(owner);
    ASSERT_TRUE(owner.Has("created"));
    ASSERT_TRUE(owner.Has("joined"));
    EXPECT_EQ((*owner.Last("joined"))["master"], owner.id);

    // The first room still has a free place and is Available, so this search ends in a join and
    // the create step is skipped.
    Peer& joiner = Connect();
    Search(joiner);
    ASSERT_TRUE(joiner.Has("joined")) << ::testing::PrintToString(joiner.Ops());
    EXPECT_FALSE(joiner.Has("created"));
    EXPECT_EQ((*joiner.Last("joined"))["room"], (*owner.Last("joined"))["room"]);
    EXPECT_EQ((*joiner.Last("joined"))["master"], owner.id);
    ASSERT_TRUE(owner.Has("entered"));
    EXPECT_EQ((*owner.Last("entered"))["player"], joiner.id);

    // The owner closes its room to random joins; the third opens its own.
    hub.Receive(owner.id, {{"op", "setProps"}, {"props", Available(false)}});
    Peer& third = Connect();
    Search(third);
    EXPECT_TRUE(third.Has("created"));
    EXPECT_NE((*third.Last("joined"))["room"], (*owner.Last("joined"))["room"]);
    // The owner and the joiner share one room and the third sits alone in the other: two rooms,
    // three players. The players are counted under the key of app and version joined by a slash.
    EXPECT_EQ(hub.RoomCount(), 2u);
    EXPECT_EQ(hub.PlayersInRooms("quorvel/1.0.0"), 3u);
}

// Nobody sets Available to false here, so the room still matches the search; only the limit of 2
// given at creation keeps the third player out.
TEST_F(RoomHubTest, ARoomOfTwoIsFullEvenWhileAvailable) {
    Peer& a = Connect();
    Search(a);
    Peer& b = Connect();
    Search(b);
    Peer& c = Connect();
    Search(c);
    EXPECT_TRUE(c.Has("created"));
    EXPECT_EQ(hub.RoomCount(), 2u);
}

TEST_F(RoomHubTest, EventsReachTheOtherPlayerInOrderWithTheirTypes) {
    Peer& a = Connect();
    Search(a);
    Peer& b = Connect();
    Search(b);
    const RoomValue sent[] = {RoomValue::IntArray({1, 5, 20, 3, 0}), RoomValue::Int(7), RoomValue::Long(123456789012),
                              RoomValue::Double(61.25), RoomValue()};
    // The index serves as the event code, so comparing codes with positions on the other side also
    // proves the order.
    for (size_t i = 0; i < std::size(sent); ++i)
        hub.Receive(a.id, {{"op", "raise"}, {"code", i}, {"data", sent[i].ToJson()}});
    // The receiver's log also holds replies such as "joined", so the events are picked out before
    // they are counted.
    std::vector<json> events;
    for (const auto& m : b.got)
        if (m["op"] == "event") events.push_back(m);
    ASSERT_EQ(events.size(), std::size(sent));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["code"], i);
        EXPECT_EQ(events[i]["sender"], a.id);
        auto v = RoomValue::FromJson(events[i]["data"]);
        ASSERT_TRUE(v);
        EXPECT_TRUE(*v == sent[i]);
    }
    // The sender does not hear its own events.
    EXPECT_FALSE(a.Has("event"));
}

TEST_F(RoomHubTest, VersionsNeverMeet) {
    Peer& old = Connect("0.9.0");
    Search(old);
    Peer& now100 = Connect("1.0.0");
    Search(now100);
    EXPECT_TRUE(now100.Has("created"));
    EXPECT_EQ(hub.RoomCount(), 2u);
    // Nor do they see each other's rooms in the lobby list.
    const json* list = now100.Last("rooms");
    ASSERT_TRUE(list);
    // The list was sent in answer to the "lobby" message at the start of Search(), when the older
    // client's room already existed.
    for (const auto& r : (*list)["list"]) EXPECT_NE(r["name"], (*old.Last("joined"))["room"]);
}

TEST_F(RoomHubTest, TheMasterLeavingHandsTheRoomOnAndAnEmptyRoomCloses) {
    Peer& a = Connect();
    Search(a);
    Peer& b = Connect();
    Search(b);
    // The connection ends without a "leave"; the hub has to tell the remaining player both who
    // left and who is master now, in the same message.
    hub.Disconnect(a.id);
    ASSERT_TRUE(b.Has("playerLeft"));
    EXPECT_EQ((*b.Last("playerLeft"))["player"], a.id);
    EXPECT_EQ((*b.Last("playerLeft"))["master"], b.id);
    hub.Receive(b.id, {{"op", "leave"}});
    EXPECT_TRUE(b.Has("left"));
    EXPECT_EQ(hub.RoomCount(), 0u);
}

TEST_F(RoomHubTest, APeerSilentForFiveSecondsIsDropped) {
    Peer& a = Connect();
    Search(a);
    Peer& b = Connect();
    Search(b);
    now += 4000;
    hub.Receive(b.id, {{"op", "ping"}, {"t", 1}});
    EXPECT_EQ((*b.Last("pong"))["t"], 1);
    // Both peers were last heard at 1000 until b pinged at 5000. At 6001 a has been silent for
    // 5001 ms and b for 1001 ms, so only a goes.
    now += 1001;
    hub.Tick();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].first, a.id);
    EXPECT_TRUE(b.Has("playerLeft"));
    EXPECT_EQ(hub.PeerCount(), 1u);
}

TEST_F(RoomHubTest, WhatAPeerMayNotSay) {
    // Anything before the hello drops the peer.
    Peer rude;
    // Connects by hand because the fixture's Connect() would send the hello that this peer has to
    // leave out.
    rude.id = hub.Connect([&rude](const json& m) { rude.got.push_back(m); });
    hub.Receive(rude.id, {{"op", "create"}});
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(hub.PeerCount(), 0u);

    Peer& a = Connect();
    // In order: no op, an unknown op, a raise, setProps and leave outside a room, a second hello,
    // too large a room, a property without its type, and a bool holding a number.
    const json wrong[] = {
        {{"nop", 1}},
        {{"op", "fly"}},
        {{"op", "raise"}, {"code", 1}},
        {{"op", "setProps"}, {"props", Available(false)}},
        {{"op", "leave"}},
        {{"op", "hello"}, {"app", "quorvel"}, {"version", "1.0.0"}},
        {{"op", "create"}, {"max", 99}},
        {{"op", "create"}, {"max", 2}, {"props", {{"Available", true}}}},
        {{"op", "joinRandom"}, {"props", {{"Available", {{"t", "bool"}, {"v", 3}}}}}},
    };
    for (const json& m : wrong) {
        // Each bad message must bring exactly one reply, the error, and leave the peer connected
        // for the next.
        const size_t before = a.got.size();
        hub.Receive(a.id, m);
        ASSERT_EQ(a.got.size(), before + 1) << m.dump();
        EXPECT_EQ(a.got.back()["op"], "error") << m.dump();
    }
    EXPECT_EQ(hub.RoomCount(), 0u);

    // Puts the peer in a room first, so that the refusals below come from the message itself and
    // not from being outside a room. Codes run from 0 to 255, so 256 and -1 lie just beyond either
    // end.
    Search(a);
    const json badRaise[] = {
        {{"op", "raise"}, {"code", 256}, {"data", RoomValue::Int(1).ToJson()}},
        {{"op", "raise"}, {"code", -1}, {"data", RoomValue::Int(1).ToJson()}},
        {{"op", "raise"}, {"code", 2}, {"data", 5}},
    };
    for (const json& m : badRaise) {
        hub.Receive(a.id, m);
        EXPECT_EQ(a.got.back()["op"], "error") << m.dump();
    }
    // Still only the peer without a hello: errors after the hello do not cost a peer its
    // connection.
    EXPECT_EQ(dropped.size(), 1u);
}

}  // namespace
