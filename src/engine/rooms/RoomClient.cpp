/*
 * Runs the client side of a room service as a state machine over a message transport. Requests
 * such as joining or leaving check the state, move it to a waiting one and send a JSON message.
 * Nothing arrives until Service is called: it polls the transport, passes each message to Handle,
 * which updates the room data and notifies the callback targets, and then checks for a closed
 * link, silence and a due ping. Connect must come first, and Service must keep running for replies
 * and time-outs to take effect.
 */
#include "engine/rooms/RoomClient.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {

using nlohmann::json;

// A minimum gap: pings go out from Service, so they can be no more frequent than its calls.
constexpr int64_t kPingEveryMs = 1000;

json PropsJson(const RoomProps& props) {
    json j = json::object();
    for (const auto& [k, v] : props) j[k] = v.ToJson();
    return j;
}

// Stops at the first value that does not decode and leaves the earlier keys in `out`, so a caller
// that needs all or nothing must check the result.
bool ReadProps(const json& j, RoomProps& out) {
    if (!j.is_object()) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto v = RoomValue::FromJson(it.value());
        if (!v) return false;
        out[it.key()] = *v;
    }
    return true;
}

// Gives 0 for a missing field, a non-integer, or a value outside 1 to 2^31 - 1. Handle relies on
// this, reading 0 as "no player" or "no master".
int IntField(const json& m, const char* key) {
    auto it = m.find(key);
    if (it == m.end() || !it->is_number_integer()) return 0;
    const auto v = it->get<int64_t>();
    return v > 0 && v < (int64_t{1} << 31) ? static_cast<int>(v) : 0;
}

std::string StringField(const json& m, const char* key) {
    auto it = m.find(key);
    return it != m.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

const char* RoomDisconnectCauseName(RoomDisconnectCause cause) {
    switch (cause) {
        case RoomDisconnectCause::None: return "None";
        case RoomDisconnectCause::ByClient: return "DisconnectByClientLogic";
        case RoomDisconnectCause::ConnectFailed: return "ExceptionOnConnect";
        case RoomDisconnectCause::ClientTimeout: return "ClientTimeout";
        case RoomDisconnectCause::ServerClosed: return "DisconnectByServer";
        case RoomDisconnectCause::ProtocolError: return "ProtocolError";
    }
    return "None";
}

// Closes the link without calling the targets, which may already be gone by then.
RoomClient::~RoomClient() {
    if (transport_) transport_->Close();
}

RoomClient& RoomClient::Shared() {
    static RoomClient client;
    return client;
}

// The hook captures `this`, so the client must outlive the hook's use by the engine.
int RoomClient::AttachTo(Engine& engine) {
    return engine.AddHook(Phase::Input, [this] { Service(); });
}

// Null and already registered targets are ignored. The pointers are not owned, so a target must be
// removed before it is destroyed.
void RoomClient::AddCallbackTarget(RoomCallbacks* target) {
    if (target && std::find(targets_.begin(), targets_.end(), target) == targets_.end()) targets_.push_back(target);
}

void RoomClient::RemoveCallbackTarget(RoomCallbacks* target) {
    targets_.erase(std::remove(targets_.begin(), targets_.end(), target), targets_.end());
}

template <class F>
void RoomClient::Each(F&& f) {
    // A callback may add or remove targets: each target still registered is
    // called once, in the order they came.
    const std::vector<RoomCallbacks*> now = targets_;
    // Checking the live list before each call keeps a target that an earlier callback removed, and
    // perhaps destroyed, from being used. Targets added meanwhile wait for the next notification.
    for (RoomCallbacks* t : now)
        if (std::find(targets_.begin(), targets_.end(), t) != targets_.end()) f(*t);
}

// True means only that an attempt has begun; the outcome comes later as OnConnectedToMaster or
// OnDisconnected.
bool RoomClient::Connect() {
    if (state_ != State::Disconnected) return false;
    ResetRoom();
    helloSent_ = false;
    fellBack_ = false;
    roomList_.clear();
    sent_ = received_ = 0;
    if (settings_.port > 0) {
        transport_ = RoomTransport::Tcp("127.0.0.1", settings_.port);
    } else {
        transport_ = RoomTransport::Loopback();
        // Already on the loopback, so Service must not fall back to it a second time.
        fellBack_ = true;
    }
    state_ = State::Connecting;
    // Nothing has been heard yet; this starts the clock for the connection time-out.
    lastHeardMs_ = transport_->NowMs();
    return true;
}

// The hello time is kept so that the "welcome" reply can give a first estimate of the server
// clock. Resetting the other two times gives the reply a full time-out and puts the first ping off
// by one interval.
void RoomClient::StartHello() {
    helloSent_ = true;
    helloAtMs_ = transport_->NowMs();
    lastHeardMs_ = helloAtMs_;
    lastPingMs_ = helloAtMs_;
    Send(
        {{"op", "hello"}, {"app", settings_.appId}, {"version", settings_.appVersion}, {"name", settings_.playerName}});
}

void RoomClient::Send(const json& message) {
    if (!transport_) return;
    ++sent_;
    transport_->Send(message);
}

void RoomClient::ResetRoom() {
    room_.clear();
    players_.clear();
    roomProps_.clear();
    master_ = 0;
}

// Every move to Disconnected goes through here, and the guard makes a repeated call harmless, so
// targets hear of each loss once.
void RoomClient::Lost(RoomDisconnectCause cause, const std::string& why) {
    if (state_ == State::Disconnected) return;
    if (transport_) transport_->Close();
    // State and room data are cleared before the callbacks, so a target that queries the client
    // from OnDisconnected already sees it disconnected.
    state_ = State::Disconnected;
    ResetRoom();
    roomList_.clear();
    player_ = 0;
    if (cause != RoomDisconnectCause::ByClient) Log::Info("Room service: disconnected (" + why + ")");
    Each([cause](RoomCallbacks& t) { t.OnDisconnected(cause); });
}

void RoomClient::Disconnect() { Lost(RoomDisconnectCause::ByClient, "by the client"); }

void RoomClient::JoinLobby() {
    if (state_ != State::ConnectedToMaster) return;
    state_ = State::JoiningLobby;
    Send({{"op", "lobby"}});
}

void RoomClient::JoinRandomRoom(const RoomProps& expected) {
    if (state_ != State::ConnectedToMaster && state_ != State::InLobby) return;
    state_ = State::Joining;
    Send({{"op", "joinRandom"}, {"props", PropsJson(expected)}});
}

void RoomClient::CreateRoom(const RoomOptions& options) {
    // Joining is accepted too, so a create can be sent while a random join is still unanswered.
    if (state_ != State::ConnectedToMaster && state_ != State::InLobby && state_ != State::Joining) return;
    state_ = State::Joining;
    Send({{"op", "create"},
          {"max", options.maxPlayers},
          {"visible", options.visible},
          {"props", PropsJson(options.props)},
          {"lobbyProps", options.lobbyProps},
          {"ttl", options.emptyRoomTtlMs}});
}

void RoomClient::SetRoomProperties(const RoomProps& props) {
    if (state_ != State::InRoom) return;
    // The local copy changes at once and keeps keys not named in `props`. OnRoomPropertiesUpdate
    // is raised only when a "props" message arrives.
    for (const auto& [k, v] : props) roomProps_[k] = v;
    Send({{"op", "setProps"}, {"props", PropsJson(props)}});
}

bool RoomClient::RaiseEvent(uint8_t code, const RoomValue& data) {
    if (state_ != State::InRoom) return false;
    Send({{"op", "raise"}, {"code", code}, {"data", data.ToJson()}});
    return true;
}

void RoomClient::LeaveRoom() {
    if (state_ != State::InRoom) return;
    // Room data goes at once, but new joins are refused until "left" arrives. Player and event
    // messages that come in between are dropped by their InRoom checks.
    state_ = State::Leaving;
    ResetRoom();
    Send({{"op", "leave"}});
}

double RoomClient::ServerTime() const {
    if (!transport_) return 0;
    // Local milliseconds plus the estimated offset, in seconds: 5000 ms with an offset of 250
    // gives 5.25.
    return (static_cast<double>(transport_->NowMs()) + offsetMs_) / 1000.0;
}

void RoomClient::Service() {
    if (state_ == State::Disconnected || !transport_) return;
    if (state_ == State::Connecting && !helloSent_) {
        std::vector<json> none;
        // Polled only to move the connection along; the list is thrown away because no hello has
        // been sent yet.
        transport_->Poll(none);
        const auto ts = transport_->state();
        if (ts == RoomTransport::State::Failed || ts == RoomTransport::State::Closed) {
            const std::string why = transport_->error();
            // fellBack_ limits this to one switch per Connect; if the loopback fails as well, the
            // attempt ends as ConnectFailed.
            if (!fellBack_ && settings_.loopbackFallback) {
                Log::Info("Room service: none at 127.0.0.1:" + std::to_string(settings_.port) + " (" + why +
                          "); going on over the local loopback");
                fellBack_ = true;
                transport_ = RoomTransport::Loopback();
            } else {
                return Lost(RoomDisconnectCause::ConnectFailed, why);
            }
        }
        if (transport_->state() == RoomTransport::State::Open) StartHello();
        if (!helloSent_) {
            if (transport_->NowMs() - lastHeardMs_ > settings_.disconnectTimeoutMs)
                Lost(RoomDisconnectCause::ClientTimeout, "no connection within the time-out");
            return;
        }
    }
    std::vector<json> messages;
    transport_->Poll(messages);
    for (const json& m : messages) {
        // A callback run by the previous message may have disconnected; the rest of the batch is
        // then dropped.
        if (state_ == State::Disconnected) return;
        ++received_;
        // Any message counts as a sign of life, not just a "pong".
        lastHeardMs_ = transport_->NowMs();
        Handle(m);
    }
    if (state_ == State::Disconnected) return;
    const auto ts = transport_->state();
    // Checked after the batch, so messages polled together with the closing of the link are still
    // handled.
    if (ts == RoomTransport::State::Failed || ts == RoomTransport::State::Closed)
        return Lost(RoomDisconnectCause::ServerClosed, transport_->error());
    const int64_t now = transport_->NowMs();
    // Also covers a hello that is never answered, since the state stays Connecting until
    // "welcome".
    if (now - lastHeardMs_ > settings_.disconnectTimeoutMs)
        return Lost(RoomDisconnectCause::ClientTimeout,
                    "no word from the service for " + std::to_string(settings_.disconnectTimeoutMs) + " ms");
    if (now - lastPingMs_ >= kPingEveryMs) {
        lastPingMs_ = now;
        Send({{"op", "ping"}, {"t", now}});
    }
}

// A message with a missing or unknown "op" matches no branch and is ignored, though Service has
// already counted it.
void RoomClient::Handle(const json& m) {
    const std::string op = StringField(m, "op");
    const int64_t now = transport_->NowMs();
    auto time = m.find("time");
    const bool hasTime = time != m.end() && time->is_number_integer();
    if (op == "welcome") {
        player_ = IntField(m, "player");
        // Assumes the server stamped its time halfway through the round trip. Hello at 1000,
        // welcome at 1100 and server time 5000 give 5000 + 50 - 1100 = 3950, so ServerTime then
        // reads 5.05.
        if (hasTime) offsetMs_ = static_cast<double>(time->get<int64_t>()) + (now - helloAtMs_) / 2.0 - now;
        state_ = State::ConnectedToMaster;
        Each([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
    } else if (op == "pong") {
        auto t = m.find("t");
        if (hasTime && t != m.end() && t->is_number_integer()) {
            // "t" is the local send time from our ping. The clamp keeps a "t" later than now from
            // giving a negative round trip. Each valid pong replaces the offset outright, without
            // smoothing.
            const int64_t rtt = std::max<int64_t>(0, now - t->get<int64_t>());
            offsetMs_ = static_cast<double>(time->get<int64_t>()) + rtt / 2.0 - now;
        }
    } else if (op == "lobby") {
        if (state_ == State::JoiningLobby) state_ = State::InLobby;
        Each([](RoomCallbacks& t) { t.OnJoinedLobby(); });
    } else if (op == "rooms") {
        auto list = m.find("list");
        if (list == m.end() || !list->is_array()) return;
        std::vector<RoomInfo> rooms;
        for (const auto& r : *list) {
            if (!r.is_object()) continue;
            RoomInfo info;
            info.name = StringField(r, "name");
            info.players = IntField(r, "players");
            info.maxPlayers = IntField(r, "max");
            // The result is ignored on purpose of leniency: a room with an undecodable property is
            // still listed, with the properties read before it.
            if (auto p = r.find("props"); p != r.end()) ReadProps(*p, info.props);
            rooms.push_back(std::move(info));
        }
        roomList_ = rooms;
        // Targets get the local list, which stays intact even if a callback disconnects and so
        // clears roomList_.
        Each([&rooms](RoomCallbacks& t) { t.OnRoomListUpdate(rooms); });
    } else if (op == "created") {
        // The state stays as it is; only "joined" makes the client InRoom, so room calls made from
        // OnCreatedRoom are ignored.
        room_ = StringField(m, "room");
        Each([](RoomCallbacks& t) { t.OnCreatedRoom(); });
    } else if (op == "joined") {
        state_ = State::InRoom;
        room_ = StringField(m, "room");
        master_ = IntField(m, "master");
        players_.clear();
        if (auto p = m.find("players"); p != m.end() && p->is_array())
            for (const auto& id : *p)
                if (id.is_number_integer()) players_.push_back(id.get<int>());
        roomProps_.clear();
        if (auto p = m.find("props"); p != m.end()) ReadProps(*p, roomProps_);
        Each([](RoomCallbacks& t) { t.OnJoinedRoom(); });
    } else if (op == "joinRandomFailed") {
        // Set before the callbacks so that a target can call CreateRoom or JoinRandomRoom straight
        // from OnJoinRandomFailed.
        if (state_ == State::Joining) state_ = State::ConnectedToMaster;
        const std::string message = StringField(m, "message");
        Each([&message](RoomCallbacks& t) { t.OnJoinRandomFailed(message); });
    } else if (op == "entered") {
        const int player = IntField(m, "player");
        if (state_ != State::InRoom || player == 0) return;
        players_.push_back(player);
        Each([player](RoomCallbacks& t) { t.OnPlayerEnteredRoom(player); });
    } else if (op == "playerLeft") {
        const int player = IntField(m, "player");
        if (state_ != State::InRoom || player == 0) return;
        players_.erase(std::remove(players_.begin(), players_.end(), player), players_.end());
        const int master = IntField(m, "master");
        Each([player](RoomCallbacks& t) { t.OnPlayerLeftRoom(player); });
        // The state is tested again because an OnPlayerLeftRoom callback may have left the room or
        // disconnected. A master of 0 means the message named none, so the current one stays.
        if (master != 0 && master != master_ && state_ == State::InRoom) {
            master_ = master;
            Each([master](RoomCallbacks& t) { t.OnMasterClientSwitched(master); });
        }
    } else if (op == "props") {
        RoomProps changed;
        // All or nothing: one value that does not decode drops the whole update, unlike in
        // "joined", where the readable part is kept.
        if (auto p = m.find("props"); p == m.end() || !ReadProps(*p, changed)) return;
        for (const auto& [k, v] : changed) roomProps_[k] = v;
        Each([&changed](RoomCallbacks& t) { t.OnRoomPropertiesUpdate(changed); });
    } else if (op == "event") {
        if (state_ != State::InRoom) return;
        auto code = m.find("code");
        auto data = m.find("data");
        // The range is checked before the cast to uint8_t, which would otherwise turn 256 into
        // event 0.
        if (code == m.end() || !code->is_number_integer() || code->get<int64_t>() < 0 || code->get<int64_t>() > 255)
            return;
        // An event without "data" is valid and carries a default RoomValue; only data that is
        // present but undecodable is dropped.
        std::optional<RoomValue> value =
            data == m.end() ? std::optional<RoomValue>(RoomValue()) : RoomValue::FromJson(*data);
        if (!value) {
            Log::Warning("Room service: an event whose data does not decode was dropped");
            return;
        }
        const auto c = static_cast<uint8_t>(code->get<int64_t>());
        const int sender = IntField(m, "sender");
        Each([&](RoomCallbacks& t) { t.OnEvent(c, *value, sender); });
    } else if (op == "left") {
        // Returns to ConnectedToMaster even if the room was entered from the lobby, and no
        // callback is raised.
        if (state_ == State::Leaving) state_ = State::ConnectedToMaster;
    } else if (op == "error") {
        const std::string message = StringField(m, "message");
        // While Joining, an error is taken as the answer to the pending join or create, and the
        // state is reset first so a target can retry from the callback. In other states it is only
        // reported.
        if (state_ == State::Joining) {
            state_ = State::ConnectedToMaster;
            Each([&message](RoomCallbacks& t) { t.OnJoinRoomFailed(message); });
        } else {
            Each([&message](RoomCallbacks& t) { t.OnServiceError(message); });
        }
    }
}

}  // namespace engine
