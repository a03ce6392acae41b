// The local game server on the wire, with a plain HTTP client: every path,
// the envelope, the authorisation rules, limits, the signing key and the
// switches; and the small helpers it is built from.
#include <gtest/gtest.h>

#include <httplib.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "data/FileUtils.h"
#include "data/GameConfiguration.h"
#include "data/PlayerDataModel.h"
#include "data/RowJson.h"
#include "data/ZipDataToolbox.h"
#include "engine/Log.h"
#include "engine/Packing.h"
#include "engine/Resources.h"
#include "online/SaveGameConfig.h"
#include "online/SyndataManager.h"
#include "server/GameServer.h"
#include "server/ServerOptions.h"
#include "server/Sha256.h"
#include "support/Process.h"

using quorvel::server::GameServer;
using quorvel::server::ServerOptions;
using Json = nlohmann::json;
using engine::packing::PackText;

namespace {

// The build's login credential texts, as the client sends them.
const std::string kTx = quorvel::online::SaveGameConfig::LoginTxId();
// Both texts are read during static initialisation, before main runs a test. LoginBody puts them
// into each login body, and a login with a changed signature is answered 401.
const std::string kSig = quorvel::online::SaveGameConfig::LoginSignature();

// gtest builds a new fixture object for each test, so each one gets its own temporary folder,
// server and client. State carries over only inside a test, through Restart, which opens the same
// folder again.
class ServerWire : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded accounts take their start values from the game's content.
        engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
        // The content root has to be set before a start: with seeded accounts the server reads the
        // game configuration while starting and refuses to start when it cannot find it.
        Restart();
    }
    // The root is set through a static call and would outlast the fixture. ServerSeeds counts on
    // there being none, so it is put back here to keep the tests independent of their order.
    void TearDown() override { engine::Resources::SetGeneratedRoot(""); }

    // The options come by value, so a test keeps its own copy unchanged. The data folder stays the
    // same across calls, which is what lets a test check what survives a restart. The function
    // returns void because ASSERT_TRUE can only be used in such a function.
    void Restart(ServerOptions so = {}) {
        // The old server must let go of the folder before the new one opens it. The assignment
        // below would be too late for that: it builds the new object first and destroys the old
        // one afterwards. On the first call there is no server yet.
        if (server_) server_->Stop();
        // A folder set by the caller is overwritten, so tests that need another folder build their
        // own GameServer.
        so.dataDir = dir_ / "srv";
        server_ = std::make_unique<GameServer>(so);
        std::string error;
        ASSERT_TRUE(server_->Start(error)) << error;
        // The port is read back from the server once it has started, so the client is made anew
        // with each start.
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        // A request that is never answered ends after five seconds as a failed call instead of
        // hanging the whole run.
        client_->set_read_timeout(5, 0);
    }

    // Status 0 with an empty raw text means that no HTTP answer came at all, as opposed to an
    // error status sent by the server.
    struct Answer {
        int status = 0;
        std::string raw;
        Json body;
    };
    Answer Post(const std::string& path, const std::string& body, const std::string& token = "") {
        httplib::Headers h;
        // An empty token sends no Authorization header at all, which is how the "no token" case is
        // made.
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        auto res = client_->Post(path.c_str(), h, body, "application/json");
        Answer a;
        if (!res) return a;
        a.status = res->status;
        a.raw = res->body;
        // The false turns exceptions off: a body that is not JSON gives a discarded value instead.
        // That is why the table tests check is_object() before they look up a field.
        a.body = Json::parse(res->body, nullptr, false);
        return a;
    }
    // This overload serialises first, while the string one sends the text untouched. The malformed
    // bodies need the other one: hello passed as a Json value would go out with quotes around it
    // and be valid JSON.
    Answer Post(const std::string& path, const Json& body, const std::string& token = "") {
        return Post(path, body.dump(), token);
    }
    // Each value is a string, even the numbers and the flag, since the server answers 400 to a
    // field of another type. The wallet also serves as clientDevice, so a test that wants a device
    // change has to overwrite that field.
    static Json LoginBody(const std::string& wallet) {
        return Json{{"userName", "Player4321"}, {"wallet", wallet},      {"txId", kTx},   {"test", "true"},
                    {"signature", kSig},        {"loginType", "2"},      {"refCode", ""}, {"version", "0.1.0"},
                    {"partnerId", "1"},         {"clientDevice", wallet}};
    }
    // Logs in; returns {userId, token}.
    std::pair<int64_t, std::string> Login(const std::string& wallet) {
        // The checks here are EXPECT, not ASSERT, because a function that returns a value cannot
        // use ASSERT.
        const Answer a = Post("/user/Login", LoginBody(wallet));
        EXPECT_EQ(a.status, 200) << a.raw;
        // The envelope carries data as a string that itself holds JSON, so it takes a second parse
        // to reach the fields.
        const Json data = Json::parse(a.body["data"].get<std::string>());
        return {data["userId"].get<int64_t>(), data["token"].get<std::string>()};
    }

    // Members are destroyed in reverse order, so the client and the server go first and the folder
    // last. Moving this below server_ would remove the folder while the server still has it open.
    testsupport::TempFolder dir_;
    std::unique_ptr<GameServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(ServerWire, LoginAnswersTheEnvelopeAndTheLoginRecord) {
    // The capture has to exist before the request, or the line logged for it would be missed.
    engine::LogCapture cap;
    const Answer a = Post("/user/Login", LoginBody("DEVICE_w1"));
    ASSERT_EQ(a.status, 200);
    // rfind with position 0 is a test for the start of the text. The raw answer is compared
    // because the parsed object no longer shows the order of the fields, and the quote before the
    // brace shows that data is a string.
    EXPECT_EQ(a.raw.rfind(R"({"expired":false,"success":true,"message":"Login success","data":"{)", 0), 0u) << a.raw;
    // The first and the last match are the same place, so the key occurs once. Quotes inside the
    // data string are escaped and cannot match.
    EXPECT_EQ(a.raw.find("\"data\":"), a.raw.rfind("\"data\":"));
    const Json data = Json::parse(a.body["data"].get<std::string>());
    std::vector<std::string> keys;
    for (auto it = data.begin(); it != data.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected = {"avatarUrl", "diamond",  "gold",      "loginDay", "newDay", "newDevice",
                                               "newUser",   "stageId",  "starBonus", "token",    "userId", "userLevel",
                                               "userName",  "vipLevel", "wallet",    "zoneId"};
    std::sort(keys.begin(), keys.end());
    // The whole list is compared, so a field added to the login record fails here just like a
    // missing one.
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(data["newUser"].get<bool>());
    EXPECT_EQ(data["zoneId"], 1);
    EXPECT_EQ(data["stageId"], 0);
    const std::string token = data["token"];
    // 64 lower-case hex digits are 32 bytes.
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(cap.Contains("[GameServer] POST /user/Login 200 "));
    // The token opens the account to whoever holds it, so it may not appear in any captured line,
    // the request line included.
    for (const std::string& line : cap.Texts()) EXPECT_EQ(line.find(token), std::string::npos) << line;

    // Tokens are fresh on every login.
    EXPECT_NE(Login("DEVICE_w1").second, token);
}

TEST_F(ServerWire, RefusesBadLoginsAndBadBodies) {
    Json wrongSig = LoginBody("DEVICE_w2");
    wrongSig["signature"] = "nope";
    Json noWallet = LoginBody("");
    // A null message means that only the status and the success flag are checked, not the wording.
    struct Case {
        const char* name;
        std::string path, body;
        int status;
        const char* message;
    } cases[] = {
        {"credentials", "/user/Login", wrongSig.dump(), 401, "Login refused"},
        {"no wallet", "/user/Login", noWallet.dump(), 400, nullptr},
        {"not json", "/user/Login", "hello", 400, "Bad request: the body is not a JSON object"},
        {"array", "/user/Login", "[1]", 400, "Bad request: the body is not a JSON object"},
        {"number value", "/user/Login", R"({"wallet":5})", 400, "Bad request: field 'wallet' is not a string"},
        {"unknown path", "/auth/getTime", "{}", 404, "Unknown path"},
    };
    for (const Case& c : cases) {
        const Answer a = Post(c.path, c.body);
        EXPECT_EQ(a.status, c.status) << c.name << " " << a.raw;
        // This one is an ASSERT because looking up a key in something that is not an object would
        // break the test itself.
        ASSERT_TRUE(a.body.is_object()) << c.name << " " << a.raw;
        EXPECT_FALSE(a.body["success"].get<bool>()) << c.name;
        if (c.message) {
            EXPECT_EQ(a.body["message"], c.message) << c.name;
        }
    }
    // A GET is not an endpoint, and still gets the envelope.
    auto res = client_->Get("/user/Login");
    // The result converts to false when no answer arrived, so it is checked before it is
    // dereferenced.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(Json::parse(res->body)["message"], "Unknown path");
}

TEST_F(ServerWire, EveryOtherPathNeedsTheTokenOfTheSameUser) {
    const auto [idA, tokenA] = Login("DEVICE_a");
    const auto [idB, tokenB] = Login("DEVICE_b");
    const std::string a = std::to_string(idA);
    // The refusals use well-formed tokens and bodies where they can, so that the owner is the only
    // thing wrong. A userId that is not a number counts as not matching and gives 403, not 400.
    // "bad stage" sends no userId and still gets as far as the 400 for its zone, so the field may
    // be left out.
    struct Case {
        const char* name;
        std::string path;
        Json body;
        std::string token;
        int status;
    } cases[] = {
        {"no token", "/data/Get", Json{{"userId", a}, {"key_name", "ItemsDBModel"}}, "", 403},
        {"unknown token", "/data/Get", Json{{"userId", a}, {"key_name", "ItemsDBModel"}}, std::string(64, 'f'), 403},
        {"other user get", "/data/Get", Json{{"userId", a}, {"key_name", "ItemsDBModel"}}, tokenB, 403},
        {"other user update", "/data/Update",
         Json{{"userId", a},
              {"userStage", "1"},
              {"key_name", "ItemsDBModel"},
              {"key_data", PackText("X#")},
              {"ver", "0"}},
         tokenB, 403},
        {"other user stage", "/play/Stage", Json{{"userId", a}, {"zoneId", "1"}, {"stageId", "1"}, {"star", "1"}},
         tokenB, 403},
        {"userId not a number", "/data/Get", Json{{"userId", "1 OR 1=1"}, {"key_name", "ItemsDBModel"}}, tokenA, 403},
        {"claim for another wallet", "/auth/signQuest",
         Json{{"chainId", "1868"},
              {"userAddress", "DEVICE_a"},
              {"eventId", "1"},
              {"questId", "1"},
              {"questType", "1"},
              {"day", "1"},
              {"milestone", "1"}},
         tokenB, 403},
        {"own data", "/data/Get", Json{{"userId", a}, {"key_name", "ItemsDBModel"}}, tokenA, 200},
        {"unknown table", "/data/Get", Json{{"userId", a}, {"key_name", "sqlite_master"}}, tokenA, 400},
        {"bad stage", "/play/Stage", Json{{"zoneId", "one"}, {"stageId", "1"}, {"star", "1"}}, tokenA, 400},
    };
    for (const Case& c : cases) {
        const Answer r = Post(c.path, c.body, c.token);
        EXPECT_EQ(r.status, c.status) << c.name << " " << r.raw;
        ASSERT_TRUE(r.body.is_object()) << c.name;
        // One rule covers all rows: success is true exactly when the status is 200.
        EXPECT_EQ(r.body["success"].get<bool>(), c.status == 200) << c.name;
    }
}

TEST_F(ServerWire, StoresTablesPerUserAndKeepsThemAcrossRestarts) {
    auto [id, token] = Login("DEVICE_store");
    const std::string uid = std::to_string(id);
    // A table that was never saved is no error: it is answered 200 with empty key_data and version
    // 0.
    Answer r = Post("/data/Get", Json{{"userId", uid}, {"key_name", "GamePropertyDB"}}, token);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.body["data"],
              R"({"userId":)" + uid + R"(,"key_name":"GamePropertyDB","key_data":"","ver":0,"copy":0})");

    // Values with quotes and SQL in them are stored as they are.
    const std::string payload = engine::packing::PackText(
        engine::packing::PackText(R"({"pKey": "note", "pValue": "it's \"quoted\"'); DROP TABLE cloud_data; --"})") +
        "#");
    // The payload has the layered form of a stored table: the record is packed, closed with # and
    // packed again. The version goes out as the text 3 and comes back below as the number 3.
    r = Post(
        "/data/Update",
        Json{{"userId", uid}, {"userStage", "14"}, {"key_name", "GamePropertyDB"}, {"key_data", payload}, {"ver", "3"}},
        token);
    ASSERT_EQ(r.status, 200) << r.raw;
    EXPECT_EQ(r.body["message"], "Saved");
    // An empty userId is accepted like a missing one, and the report goes to the token's user. The
    // count by id at the end of the test confirms it.
    r = Post("/play/Stage", Json{{"userId", ""}, {"zoneId", "2"}, {"stageId", "4"}, {"star", "3"}}, token);
    ASSERT_EQ(r.status, 200) << r.raw;

    Restart();
    // Sessions do not survive a restart; the data does.
    EXPECT_EQ(Post("/data/Get", Json{{"key_name", "GamePropertyDB"}}, token).status, 403);
    // The same wallet reaches the same account again, now under a new token.
    token = Login("DEVICE_store").second;
    r = Post("/data/Get", Json{{"key_name", "GamePropertyDB"}}, token);
    const Json d = Json::parse(r.body["data"].get<std::string>());
    EXPECT_EQ(d["key_data"], payload);
    EXPECT_EQ(d["ver"], 3);
    // The one report was made before the restart, so this also shows that reports are kept on
    // disk.
    EXPECT_EQ(server_->store().CountStageReports(id), 1);
}

TEST_F(ServerWire, SignsClaimsWithAKeyMadeOnFirstRunAndKept) {
    const auto [id, token] = Login("DEVICE_sig");
    // Type 2 with day 0 is a claim that is not tied to a date, so these fixed values are accepted
    // on whichever day the test runs.
    const Json claim{{"chainId", "1868"}, {"userAddress", "DEVICE_sig"},
                     {"eventId", "3"},    {"questId", "4"},
                     {"questType", "2"},  {"day", "0"},
                     {"milestone", "5"}};
    Answer r = Post("/auth/signQuest", claim, token);
    ASSERT_EQ(r.status, 200) << r.raw;
    // Here the data string holds an object with its own success and data fields, and the signature
    // is that inner data. It takes two parses to reach it.
    const Json inner = Json::parse(r.body["data"].get<std::string>());
    const std::string signature = inner["data"];
    EXPECT_TRUE(inner["success"].get<bool>());
    // An HMAC-SHA256 is 32 bytes, which makes 64 hex digits, plus the two characters of 0x.
    EXPECT_EQ(signature.size(), 66u);

    const std::filesystem::path keyFile = dir_ / "srv/signing.key";
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    // The mask drops the file type bits. What remains must be read and write for the owner and
    // nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(keyFile);
    // Reading with >> stops at white space, so a line end in the file does not get into the key.
    std::string hex;
    in >> hex;
    std::string key;
    // Two hex digits make one byte, for example 0a gives 10. The HMAC key is these raw bytes, not
    // the hex text.
    for (size_t i = 0; i < hex.size(); i += 2) key += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    // The signature is worked out again here from the key file alone. ClaimText takes chain,
    // address, event, quest, type, day and milestone in that order; a change of order or form
    // would change every signature.
    EXPECT_EQ(signature, "0x" + quorvel::server::ToHex(quorvel::server::HmacSha256(
                                    key, GameServer::ClaimText("1868", "DEVICE_sig", "3", "4", "2", "0", "5"))));

    // The same key after a restart; a damaged key file stops the start.
    Restart();
    // The restart ended the earlier session, so the claim needs a new token.
    const std::string token2 = Login("DEVICE_sig").second;
    r = Post("/auth/signQuest", claim, token2);
    // An HMAC has no random part: equal signatures for the same claim mean that the key was read
    // back and not made anew.
    EXPECT_EQ(Json::parse(r.body["data"].get<std::string>())["data"], signature);
    // The running server is stopped first, because the next one opens the same folder.
    server_->Stop();
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the start below reads it.
    std::ofstream(keyFile, std::ios::trunc) << "short";
    ServerOptions so;
    so.dataDir = dir_ / "srv";
    GameServer broken(so);
    std::string error;
    EXPECT_FALSE(broken.Start(error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
}

// The game starts its server without waiting for the folder's database and
// key: requests that come meanwhile wait for them, and a folder that cannot
// be opened answers every request 503 instead of stopping the start.
TEST_F(ServerWire, AServerPreparingItsFolderBesideAnswersOnceItIsReady) {
    // The fixture's server is not needed here; the test runs its own ones on another folder.
    server_->Stop();
    // The rows depend on their order, as all use one folder: the first creates it, the second
    // finds its account and key, and the third spoils the key that is there.
    struct Case {
        const char* name;
        const char* key;  // what signing.key holds before the start ("" none)
        bool ready;
    } cases[] = {
        {"a fresh folder", "", true},
        {"the folder of an earlier run", nullptr, true},
        {"a damaged key", "short", false},
    };
    int64_t firstId = 0;
    for (const Case& c : cases) {
        const std::filesystem::path folder = dir_ / "beside";
        // Null and "" both leave the key file alone, and null must be tested before it is
        // dereferenced. The stream cannot create a folder, so a row that writes a key has to come
        // after one that made the folder.
        if (c.key && *c.key) std::ofstream(folder / "signing.key", std::ios::trunc) << c.key;
        ServerOptions so;
        so.dataDir = folder;
        GameServer server(so);
        engine::LogCapture log;
        std::string error;
        // This succeeds for the damaged key too: the call does not report on the folder. That
        // result comes from WaitPrepared.
        ASSERT_TRUE(server.StartPreparingBeside(error)) << c.name << ": " << error;
        // Sent at once, before the folder may be ready.
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(5, 0);
        auto res = client.Post("/user/Login", LoginBody("DEVICE_beside").dump(), "application/json");
        ASSERT_TRUE(res) << c.name;
        std::string why;
        // This waits for the preparation to end and gives its outcome, with the reason in why when
        // it failed.
        EXPECT_EQ(server.WaitPrepared(why), c.ready) << c.name << ": " << why;
        if (c.ready) {
            EXPECT_EQ(res->status, 200) << c.name << ": " << res->body;
            const int64_t id = Json::parse(Json::parse(res->body)["data"].get<std::string>())["userId"].get<int64_t>();
            // Zero stands for no account seen yet. The first ready row sets the id and the second
            // must get the same one.
            if (firstId == 0) firstId = id;
            EXPECT_EQ(id, firstId) << c.name << ": the account of the earlier run";
        } else {
            EXPECT_EQ(res->status, 503) << c.name << ": " << res->body;
            EXPECT_NE(why.find("damaged"), std::string::npos) << why;
            EXPECT_TRUE(log.Contains("[GameServer] cannot open its data: the signing key")) << c.name;
        }
        // The folder must be released before the next row opens it.
        server.Stop();
    }
}

TEST_F(ServerWire, SignsOnlyClaimsOfTodayWhoseMilestoneDoesNotGoBack) {
    const std::string token = Login("DEVICE_claims").second;
    // Days are counted whole since 1970 in UTC: a time of 1728000000 seconds gives day 20000.
    const std::string today = std::to_string(std::time(nullptr) / 86400);
    const auto claim = [&](const std::string& quest, const std::string& type, const std::string& day,
                           const std::string& milestone) {
        return Post("/auth/signQuest",
                    Json{{"chainId", "1868"},
                         {"userAddress", "DEVICE_claims"},
                         {"eventId", "1"},
                         {"questId", quest},
                         {"questType", type},
                         {"day", day},
                         {"milestone", milestone}},
                    token)
            .status;
    };
    // The rows build on each other, so their order matters. For quest 101 the signed milestone
    // goes 3, 3, then 2 is refused, then 7. The refused days use 9, above 7, and the refused type
    // 2 day uses 300, above 200, so that the milestone cannot be the reason for the 400.
    struct Row {
        const char* name;
        std::string quest, type, day, milestone;
        int status;
    } rows[] = {
        {"a daily claim of today", "101", "1", today, "3", 200},
        {"the same milestone again (the next step of the quest)", "101", "1", today, "3", 200},
        {"a lower milestone of the same quest and day", "101", "1", today, "2", 400},
        {"a higher one", "101", "1", today, "7", 200},
        {"another quest starts from nothing", "102", "1", today, "1", 200},
        {"a day long gone", "101", "1", std::to_string(std::stoi(today) - 3), "9", 400},
        {"a day to come", "101", "1", std::to_string(std::stoi(today) + 5), "9", 400},
        {"nothing done", "103", "1", today, "0", 400},
        {"a progress quest on day 0", "2", "2", "0", "200", 200},
        {"a progress quest with a day", "2", "2", today, "300", 400},
        {"a progress quest going back", "2", "2", "0", "150", 400},
        {"an unknown kind of quest", "2", "3", "0", "300", 400},
    };
    for (const Row& r : rows) EXPECT_EQ(claim(r.quest, r.type, r.day, r.milestone), r.status) << r.name;
    // The record of what was signed outlives a restart.
    Restart();
    const std::string token2 = Login("DEVICE_claims").second;
    // Quest 2 was signed at 200 before the restart. A server that had forgotten this would sign
    // 199 as a first claim.
    EXPECT_EQ(Post("/auth/signQuest",
                   Json{{"chainId", "1868"},
                        {"userAddress", "DEVICE_claims"},
                        {"eventId", "1"},
                        {"questId", "2"},
                        {"questType", "2"},
                        {"day", "0"},
                        {"milestone", "199"}},
                   token2)
                  .status,
              400);
}

TEST_F(ServerWire, ALinkedDeviceReachesTheAccountOfItsWallet) {
    ServerOptions so;
    // The seed gives wallet, zone and stage. The same 2 and 4 are expected below from a login by
    // the other device.
    so.switches.seeds.push_back({"DEVICE_phone1", 2, 4});
    // The device comes first, then the wallet it leads to.
    so.switches.links.push_back({"DEVICE_phone2", "DEVICE_phone1"});
    Restart(so);
    const Json first = Json::parse(Post("/user/Login", LoginBody("DEVICE_phone1")).body["data"].get<std::string>());
    const Json second = Json::parse(Post("/user/Login", LoginBody("DEVICE_phone2")).body["data"].get<std::string>());
    EXPECT_EQ(second["userId"], first["userId"]);
    // The answer names the wallet of the account, not the one the device sent.
    EXPECT_EQ(second["wallet"], "DEVICE_phone1");
    // The account exists already, so the user is not new; the device is, because the login before
    // came from DEVICE_phone1.
    EXPECT_FALSE(second["newUser"].get<bool>());
    EXPECT_TRUE(second["newDevice"].get<bool>());
    EXPECT_EQ(second["zoneId"], 2);
    EXPECT_EQ(second["stageId"], 4);
    // Links added while it runs count from the next login.
    server_->LinkDevice("DEVICE_phone3", "DEVICE_phone1");
    const Json third = Json::parse(Post("/user/Login", LoginBody("DEVICE_phone3")).body["data"].get<std::string>());
    EXPECT_EQ(third["userId"], first["userId"]);
}

TEST_F(ServerWire, SwitchesSeedAccountsAndForceNewDevices) {
    ServerOptions so;
    so.switches.seeds.push_back({"DEVICE_seed", 3, 5});
    so.switches.forceNewDevice = true;
    Restart(so);
    Answer a = Post("/user/Login", LoginBody("DEVICE_seed"));
    Json data = Json::parse(a.body["data"].get<std::string>());
    // The account was made at the start of the server, so even its first login is not that of a
    // new user.
    EXPECT_FALSE(data["newUser"].get<bool>());
    EXPECT_TRUE(data["newDevice"].get<bool>());
    EXPECT_EQ(data["zoneId"], 3);
    EXPECT_EQ(data["stageId"], 5);

    // The switch acts on the running server. From here on newDevice depends on the devices
    // themselves.
    server_->SetForceNewDevice(false);
    Json other = LoginBody("DEVICE_seed");
    // Only the device changes; the wallet stays, so this is the same account.
    other["clientDevice"] = "DEVICE_elsewhere";
    data = Json::parse(Post("/user/Login", other).body["data"].get<std::string>());
    EXPECT_TRUE(data["newDevice"].get<bool>());  // a real device change
    data = Json::parse(Post("/user/Login", other).body["data"].get<std::string>());
    // The login before recorded this device, so a second one from it is no change.
    EXPECT_FALSE(data["newDevice"].get<bool>());

    server_->SetFailStatus(500);
    a = Post("/user/Login", LoginBody("DEVICE_seed"));
    EXPECT_EQ(a.status, 500);
    // The raw text is compared, so the order of the fields and the empty data string count too.
    EXPECT_EQ(a.raw, R"({"expired":false,"success":false,"message":"Internal server error","data":""})");
    server_->SetFailStatus(403);
    a = Post("/user/Login", LoginBody("DEVICE_seed"));
    EXPECT_EQ(a.status, 403);
    // A 403 is marked as expired, unlike the 500 above.
    EXPECT_TRUE(a.body["expired"].get<bool>());
    // Zero switches the forced failure off; the last login of this test relies on it.
    server_->SetFailStatus(0);

    std::string error;
    ASSERT_TRUE(server_->SetRefuseConnections(true, error)) << error;
    // The client is called directly because the check is that no answer comes at all, not that an
    // error status does.
    EXPECT_FALSE(client_->Post("/user/Login", LoginBody("DEVICE_seed").dump(), "application/json"));
    ASSERT_TRUE(server_->SetRefuseConnections(false, error)) << error;
    // The client still has the port it was built with, so the server must be listening there
    // again.
    EXPECT_EQ(Post("/user/Login", LoginBody("DEVICE_seed")).status, 200);
}

TEST_F(ServerWire, ASeededAccountStartsFromANewPlayersProfileOfTheGameContent) {
    ServerOptions so;
    so.switches.seeds.push_back({"DEVICE_seed", 3, 5});
    Restart(so);
    const Json login = Json::parse(Post("/user/Login", LoginBody("DEVICE_seed")).body["data"].get<std::string>());
    // The store is read directly, past the HTTP layer, with the user id taken from the login.
    const auto stored = server_->store().GetData(login["userId"].get<int64_t>(), "PlayerDataModel");
    ASSERT_TRUE(stored);
    // SplitRecords opens the outer layer and cuts the payload into records. Each record is still
    // packed itself, which LoadZipJsonData undoes below.
    const auto records = quorvel::online::SyndataManager::SplitRecords(stored->keyData);
    ASSERT_EQ(records.size(), 1u);
    const auto row = quorvel::data::ZipDataToolbox::LoadZipJsonData<quorvel::data::PlayerDataModel>(records[0]);
    ASSERT_TRUE(row);
    // The expected values come from the same content the server reads, so a change of the start
    // values in the content does not break this test.
    const auto config =
        quorvel::data::FileUtils::LoadJsonFile<quorvel::data::GameConfiguration>("data/game_configuration");
    EXPECT_EQ(row->money, config.initialCoins);
    EXPECT_EQ(row->diamond, config.initialDiamond);
    EXPECT_EQ(row->stamina, config.initialEnergy);
    EXPECT_EQ(row->level, config.initialLevel);
    EXPECT_EQ(row->vipLevel, config.initialViplevel);
    EXPECT_EQ(row->mainHero, 1);
    // Zone and stage come from the seed, not from the configuration.
    EXPECT_EQ(row->zoneID, 3);
    EXPECT_EQ(row->stageID, 5);
    EXPECT_EQ(row->Tutorial, 9);
    EXPECT_EQ(row->name.value_or(""), "Player");
    // The fallback x tells a missing field from an empty one: the field must be there and be
    // empty.
    EXPECT_EQ(row->lastTimePlay.value_or("x"), "");
}

// This is a plain TEST because the fixture would set the content root, which has to be absent
// here.
TEST(ServerSeeds, ASeedWithoutTheGameContentIsRefusedAtStart) {
    testsupport::TempFolder dir;
    ServerOptions so;
    so.dataDir = dir / "srv";
    so.switches.seeds.push_back({"DEVICE_seed", 1, 0});
    GameServer server(so);  // no generated root: the packaged assets hold no game configuration
    std::string error;
    // Seeds are written while the server starts, so the failure shows here and not at the first
    // login. The error must name the content that was not found.
    EXPECT_FALSE(server.Start(error));
    EXPECT_NE(error.find("data/game_configuration"), std::string::npos) << error;
}

TEST(ServerHelpers, ReadsProgressOnlyFromAWellFormedPlayerPayload) {
    // Both begin at a value the payload does not hold, so 4 and 7 can only come from the call.
    int zone = -1, stage = -1;
    // SeedPayload writes what ProgressFromPlayerPayload reads; the two must keep to the same
    // packed form.
    EXPECT_TRUE(GameServer::ProgressFromPlayerPayload(GameServer::SeedPayload(quorvel::data::GameConfiguration{}, 4, 7),
                                                      zone, stage));
    EXPECT_EQ(zone, 4);
    EXPECT_EQ(stage, 7);
    using engine::packing::PackText;
    // A small stream that inflates past the server's limit.
    const std::string bomb =
        engine::packing::Base64Encode(engine::packing::ZlibCompress(std::string(17u << 20, '#'), 1));
    // The bad payloads fail at different depths: nothing or no valid packing, text without a
    // packed record inside, a record that is an array, and a zoneID that is a string instead of a
    // number. The last unpacks to 17 MiB, that is 17825792 characters.
    for (const std::string& bad :
         {std::string(), std::string("####"), std::string("not base64"), PackText("just text"),
          PackText(PackText("[1,2]") + "#"), PackText(PackText(R"({"zoneID":"2","stageID":1})") + "#"), bomb}) {
        EXPECT_FALSE(GameServer::ProgressFromPlayerPayload(bad, zone, stage));
    }
}

TEST(ServerHelpers, HashesMatchTheStandardVectors) {
    using quorvel::server::HmacSha256;
    using quorvel::server::Sha256;
    using quorvel::server::ToHex;
    EXPECT_EQ(ToHex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // This message is 56 bytes long. With the padding byte and the 8 bytes of length it needs 65,
    // one more than a block, so the padding runs into a second block.
    EXPECT_EQ(ToHex(Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // RFC 4231 test case 2, and a key longer than a block (case 6).
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key of 131 bytes is longer than the 64-byte block, so HMAC hashes it first and uses the
    // digest as the key.
    EXPECT_EQ(ToHex(HmacSha256(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    EXPECT_NE(GameServer::MakeToken(), GameServer::MakeToken());
}

TEST(ServerOptions, ParsesTheCommandLine) {
    using quorvel::server::ParseServerArguments;
    // The list holds only the arguments, without the program name. Options with a value take the
    // next entry, while the plain switches stand alone. DEVICE_x:3:5 is split into wallet, zone 3
    // and stage 5.
    auto ok = ParseServerArguments({"--port", "8787", "--data-dir", "/tmp/s", "--seed-account", "DEVICE_x:3:5",
                                    "--force-new-device", "--delay-ms", "250", "--fail-status", "500", "--never-answer",
                                    "--refuse-connections", "--link-device", "DEVICE_b=DEVICE_a"});
    // An empty error text is the sign of success.
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.options.port, 8787);
    // The size is asserted before the element is read, as an index into an empty list is
    // undefined.
    ASSERT_EQ(ok.options.switches.seeds.size(), 1u);
    EXPECT_EQ(ok.options.switches.seeds[0].wallet, "DEVICE_x");
    EXPECT_EQ(ok.options.switches.seeds[0].zoneId, 3);
    EXPECT_EQ(ok.options.switches.delayMs, 250);
    ASSERT_EQ(ok.options.switches.links.size(), 1u);
    EXPECT_EQ(ok.options.switches.links[0].device, "DEVICE_b");
    EXPECT_EQ(ok.options.switches.links[0].wallet, "DEVICE_a");
    EXPECT_EQ(ok.options.switches.failStatus, 500);
    EXPECT_TRUE(ok.options.switches.neverAnswer && ok.options.switches.refuseConnections &&
                ok.options.switches.forceNewDevice);
    // Each row needs only a part of the message, so the wording around it may change.
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    } bad[] = {
        {{"--port", "1"}, "--data-dir is required"},
        {{"--data-dir", "d", "--port", "70000"}, "--port"},
        {{"--data-dir", "d", "--fail-status", "404"}, "403 or 500"},
        {{"--data-dir", "d", "--seed-account", "x:11:0"}, "WALLET:ZONE:STAGE"},
        {{"--data-dir", "d", "--seed-account", "x"}, "WALLET:ZONE:STAGE"},
        {{"--data-dir", "d", "--delay-ms", "-1"}, "--delay-ms"},
        {{"--data-dir", "d", "--link-device", "DEVICE_b"}, "DEVICE=WALLET"},
        {{"--data-dir", "d", "--link-device", "=DEVICE_a"}, "DEVICE=WALLET"},
        {{"--data-dir"}, "needs a value"},
        {{"--bind", "0.0.0.0"}, "unknown option"},
    };
    // Port 70000 is above the highest, 65535, and zone 11 is refused where 3 was taken above. The
    // last row also lacks --data-dir, yet the unknown option is what gets reported.
    for (auto& c : bad) {
        auto r = ParseServerArguments(c.args);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    }
}

}  // namespace
