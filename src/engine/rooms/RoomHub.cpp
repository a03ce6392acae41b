/*
 * Runs the service side of the rooms: it keeps the connected peers and the open rooms, and turns
 * each incoming message into answers and broadcasts. Connect hands out a peer id, Receive takes
 * that peer's messages, starting with a hello, and Tick drops peers that went silent. Peers and
 * rooms refer to each other by id and name, so Enter and LeaveRoom change both sides together.
 * Answers go out through the callback given to Connect, while the call that caused them is still
 * running.
 */
#include "engine/rooms/RoomHub.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;

// A missing, non-string or overlong field gives null alike. The pointer reaches into m and lasts
// only as long as m does.
const std::string* StringField(const json& m, const char* key, size_t maxSize) {
    auto it = m.find(key);
    if (it == m.end() || !it->is_string()) return nullptr;
    const auto& s = it->get_ref<const std::string&>();
    return s.size() <= maxSize ? &s : nullptr;
}

}  // namespace

RoomHub::RoomHub(Clock clock) : clock_(std::move(clock)) {}

// Returns 0 when the hub is full or the callback is empty. Ids count upward and are not handed out
// again after a disconnect.
int RoomHub::Connect(Deliver deliver) {
    if (peers_.size() >= kMaxPeers || !deliver) return 0;
    const int id = nextPeer_++;
    Peer p;
    p.deliver = std::move(deliver);
    p.lastHeard = Now();
    peers_.emplace(id, std::move(p));
    return id;
}

// The message comes by value, so the time stamp goes on a copy and a broadcast can pass the same
// json for each member. An id that is no longer connected is skipped.
void RoomHub::Send(int peer, json message) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    message["time"] = Now();
    it->second.deliver(message);
}

void RoomHub::Error(int peer, const std::string& message) { Send(peer, {{"op", "error"}, {"message", message}}); }

// By the time onDrop runs, the peer has left its room and is gone from peers_. A Peer reference
// held by the caller is dead afterwards, so callers must return at once.
void RoomHub::Drop(int peer, const std::string& why) {
    if (!peers_.count(peer)) return;
    Disconnect(peer);
    if (onDrop) onDrop(peer, why);
}

void RoomHub::Disconnect(int peer) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    // Must come before the erase, because it works on the Peer stored in the map.
    LeaveRoom(peer, it->second);
    peers_.erase(peer);
}

void RoomHub::Tick() {
    const int64_t now = Now();
    // The ids are collected first because Drop erases from peers_, which would break a loop still
    // running over it.
    std::vector<int> silent;
    for (const auto& [id, p] : peers_)
        if (now - p.lastHeard > kSilenceMs) silent.push_back(id);
    for (int id : silent) Drop(id, "silent for more than " + std::to_string(kSilenceMs) + " ms");
}

// Expects the combined key that Hello builds, not the bare version number.
size_t RoomHub::PlayersInRooms(const std::string& version) const {
    size_t n = 0;
    for (const auto& [name, room] : rooms_)
        if (room.version == version) n += room.players.size();
    return n;
}

void RoomHub::Receive(int peer, const json& m) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    Peer& p = it->second;
    // Set before the message is checked, so even a malformed one counts as a sign of life.
    p.lastHeard = Now();
    const std::string* op = StringField(m, "op", 32);
    if (!op) {
        // Before the hello a mistake costs the connection; after it, the peer only gets an error
        // answer and stays.
        if (!p.greeted) return Drop(peer, "a message without an op before the hello");
        return Error(peer, "a message needs an op");
    }
    if (!p.greeted) {
        if (*op != "hello") return Drop(peer, "'" + *op + "' before the hello");
        return Hello(peer, p, m);
    }
    if (*op == "ping") {
        json pong{{"op", "pong"}};
        // The ping's own t goes back unchanged, so the sender can tell when it sent it; a t that
        // is not an integer is left out.
        if (auto t = m.find("t"); t != m.end() && t->is_number_integer()) pong["t"] = t->get<int64_t>();
        return Send(peer, std::move(pong));
    }
    if (*op == "lobby") return JoinLobby(peer, p);
    if (*op == "joinRandom") return JoinRandom(peer, p, m);
    if (*op == "create") return Create(peer, p, m);
    if (*op == "setProps") return SetProps(peer, p, m);
    if (*op == "raise") return Raise(peer, p, m);
    if (*op == "leave") {
        if (p.room.empty()) return Error(peer, "not in a room");
        LeaveRoom(peer, p);
        return Send(peer, {{"op", "left"}});
    }
    if (*op == "hello") return Error(peer, "hello was already said");
    Error(peer, "unknown op '" + *op + "'");
}

// App "quorvel" with version "1.0.0" gives the key "quorvel/1.0.0", by which rooms, lobby lists
// and searches are kept apart. A missing or overlong name becomes empty and does not stop the
// hello.
void RoomHub::Hello(int peer, Peer& p, const json& m) {
    const std::string* app = StringField(m, "app", kMaxName);
    const std::string* version = StringField(m, "version", kMaxName);
    const std::string* name = StringField(m, "name", kMaxName);
    if (!app || !version || version->empty()) return Drop(peer, "a hello without app and version");
    p.greeted = true;
    // The application is part of the version: two games never meet either.
    p.version = *app + "/" + *version;
    p.name = name ? *name : "";
    Send(peer, {{"op", "welcome"}, {"player", peer}});
}

// The counts cover players inside and outside rooms, this peer included, and also full or hidden
// rooms. Setting inLobby first makes the list sent at the end reach this peer too.
void RoomHub::JoinLobby(int peer, Peer& p) {
    p.inLobby = true;
    size_t rooms = 0, players = 0;
    for (const auto& [id, q] : peers_)
        if (q.version == p.version) ++players;
    for (const auto& [name, room] : rooms_)
        if (room.version == p.version) ++rooms;
    Send(peer, {{"op", "lobby"}, {"rooms", rooms}, {"players", players}});
    SendRoomList(p.version);
}

// Fills out as it goes, so after a false return it may hold some of the entries and must not be
// used.
bool RoomHub::ReadProps(const json& j, std::map<std::string, RoomValue>& out) {
    if (!j.is_object() || j.size() > kMaxProps) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key().empty() || it.key().size() > kMaxName) return false;
        auto value = RoomValue::FromJson(it.value());
        if (!value) return false;
        out[it.key()] = *value;
    }
    return true;
}

json RoomHub::PropsJson(const std::map<std::string, RoomValue>& props) {
    json j = json::object();
    for (const auto& [k, v] : props) j[k] = v.ToJson();
    return j;
}

bool RoomHub::Open(const Room& room) const {
    return room.visible && static_cast<int>(room.players.size()) < room.maxPlayers;
}

// Takes the first fitting room in the order of rooms_; nothing is drawn by chance. Without wanted
// props, any open room of the same version fits.
void RoomHub::JoinRandom(int peer, Peer& p, const json& m) {
    if (!p.room.empty()) return Error(peer, "already in a room");
    std::map<std::string, RoomValue> wanted;
    if (auto it = m.find("props"); it != m.end() && !ReadProps(*it, wanted))
        return Error(peer, "joinRandom: bad props");
    for (auto& [name, room] : rooms_) {
        if (room.version != p.version || !Open(room)) continue;
        bool match = true;
        for (const auto& [key, value] : wanted) {
            // A property the room does not list in lobbyProps never matches, even when its value
            // is equal.
            const bool listed = std::find(room.lobbyProps.begin(), room.lobbyProps.end(), key) != room.lobbyProps.end();
            auto have = room.props.find(key);
            if (!listed || have == room.props.end() || !(have->second == value)) {
                match = false;
                break;
            }
        }
        if (!match) continue;
        Enter(peer, p, room);
        return;
    }
    Send(peer, {{"op", "joinRandomFailed"}, {"message", "no open room"}});
}

void RoomHub::Create(int peer, Peer& p, const json& m) {
    if (!p.room.empty()) return Error(peer, "already in a room");
    if (rooms_.size() >= kMaxRooms) return Error(peer, "create: the service holds too many rooms");
    Room room;
    room.version = p.version;
    if (auto it = m.find("max"); it != m.end()) {
        if (!it->is_number_integer()) return Error(peer, "create: max must be a whole number");
        const auto max = it->get<int64_t>();
        // Compared as a 64-bit number before the cast to int, so a huge value is refused instead
        // of wrapping into the range.
        if (max < 1 || max > kMaxPlayersPerRoom) return Error(peer, "create: max outside 1..16");
        room.maxPlayers = static_cast<int>(max);
    }
    if (auto it = m.find("visible"); it != m.end()) {
        if (!it->is_boolean()) return Error(peer, "create: visible must be true or false");
        room.visible = it->get<bool>();
    }
    if (auto it = m.find("props"); it != m.end() && !ReadProps(*it, room.props))
        return Error(peer, "create: bad props");
    if (auto it = m.find("lobbyProps"); it != m.end()) {
        if (!it->is_array() || it->size() > kMaxProps) return Error(peer, "create: bad lobbyProps");
        for (const auto& k : *it) {
            if (!k.is_string() || k.get_ref<const std::string&>().size() > kMaxName)
                return Error(peer, "create: bad lobbyProps");
            room.lobbyProps.push_back(k.get<std::string>());
        }
    }
    // The room is named by the service; a time to live is not kept (a room
    // closes as soon as it is empty).
    room.name = "room-" + std::to_string(nextRoom_++);
    // Copied because the move below takes the room's own string away. The creator hears "created"
    // first and then "joined" from Enter.
    const std::string name = room.name;
    auto [it, added] = rooms_.emplace(name, std::move(room));
    Send(peer, {{"op", "created"}, {"room", name}});
    Enter(peer, p, it->second);
}

// Players and master are updated before anything is sent, so the newcomer finds itself in the
// list. When 7 enters a room holding 3, it gets players [3, 7] and master 3, while 3 is told that
// 7 entered.
void RoomHub::Enter(int peer, Peer& p, Room& room) {
    room.players.push_back(peer);
    if (room.master == 0) room.master = peer;
    p.room = room.name;
    // In a room a peer no longer follows the lobby's list.
    p.inLobby = false;
    Send(peer, JoinedMessage(room));
    for (int other : room.players)
        if (other != peer) Send(other, {{"op", "entered"}, {"player", peer}});
    SendRoomList(room.version);
}

json RoomHub::JoinedMessage(const Room& room) const {
    return {{"op", "joined"},
            {"room", room.name},
            {"master", room.master},
            {"players", room.players},
            {"props", PropsJson(room.props)}};
}

void RoomHub::SetProps(int peer, Peer& p, const json& m) {
    auto it = rooms_.find(p.room);
    if (it == rooms_.end()) return Error(peer, "setProps: not in a room");
    std::map<std::string, RoomValue> changed;
    auto props = m.find("props");
    if (props == m.end() || !ReadProps(*props, changed)) return Error(peer, "setProps: bad props");
    Room& room = it->second;
    for (auto& [k, v] : changed) {
        // Overwriting a key the room already has is allowed even at the limit; only new keys count
        // against it.
        if (!room.props.count(k) && room.props.size() >= kMaxProps) return Error(peer, "setProps: too many props");
        room.props[k] = v;
    }
    // The sender gets the change back as well, unlike with Raise, and the message carries just the
    // changed keys.
    for (int member : room.players) Send(member, {{"op", "props"}, {"props", PropsJson(changed)}});
    SendRoomList(room.version);
}

void RoomHub::Raise(int peer, Peer& p, const json& m) {
    auto it = rooms_.find(p.room);
    if (it == rooms_.end()) return Error(peer, "raise: not in a room");
    auto code = m.find("code");
    if (code == m.end() || !code->is_number_integer() || code->get<int64_t>() < 0 || code->get<int64_t>() > 255)
        return Error(peer, "raise: code outside 0..255");
    auto data = m.find("data");
    // Missing data becomes a default RoomValue, while data that is present but cannot be read is
    // refused.
    std::optional<RoomValue> value =
        data == m.end() ? std::optional<RoomValue>(RoomValue()) : RoomValue::FromJson(*data);
    if (!value) return Error(peer, "raise: data is not a typed value");
    const json event{{"op", "event"}, {"code", code->get<int64_t>()}, {"sender", peer}, {"data", value->ToJson()}};
    for (int member : it->second.players)
        if (member != peer) Send(member, event);
}

// Tells only the players who stay; the "left" answer to the leaver comes from Receive. Does
// nothing for a peer without a room.
void RoomHub::LeaveRoom(int peer, Peer& p) {
    if (p.room.empty()) return;
    auto it = rooms_.find(p.room);
    p.room.clear();
    if (it == rooms_.end()) return;
    Room& room = it->second;
    room.players.erase(std::remove(room.players.begin(), room.players.end(), peer), room.players.end());
    // Copied because erasing the room destroys the string that the list update still needs.
    const std::string version = room.version;
    if (room.players.empty()) {
        rooms_.erase(it);
    } else {
        // Enter appends, so the front is whoever has been in the room longest: if master 3 leaves
        // [3, 7, 9], 7 takes over.
        if (room.master == peer) room.master = room.players.front();
        for (int other : room.players) Send(other, {{"op", "playerLeft"}, {"player", peer}, {"master", room.master}});
    }
    SendRoomList(version);
}

// Sends the complete list each time, not a difference. Full rooms stay in it, hidden ones do not,
// and only props named in lobbyProps are shown.
void RoomHub::SendRoomList(const std::string& version) {
    json list = json::array();
    for (const auto& [name, room] : rooms_) {
        if (room.version != version || !room.visible) continue;
        std::map<std::string, RoomValue> shown;
        for (const auto& key : room.lobbyProps)
            if (auto it = room.props.find(key); it != room.props.end()) shown[key] = it->second;
        list.push_back({{"name", room.name},
                        {"players", room.players.size()},
                        {"max", room.maxPlayers},
                        {"props", PropsJson(shown)}});
    }
    // Gathered before sending, so no delivery callback runs while peers_ is being walked.
    std::vector<int> lobby;
    for (const auto& [id, q] : peers_)
        if (q.inLobby && q.version == version) lobby.push_back(id);
    for (int id : lobby) Send(id, {{"op", "rooms"}, {"list", list}});
}

}  // namespace engine
