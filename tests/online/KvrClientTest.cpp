// The game-server client against the real local server over loopback.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "LocalServerFixture.h"
#include "engine/Log.h"
#include "engine/Packing.h"
#include "online/DataResponse.h"
#include "online/LoginResponse.h"

using namespace quorvel;
using namespace quorvel::online;
using onlinetest::LocalServerFixture;

namespace {

// Returns the first value stored under the key. The marker text keeps a missing field apart from
// one that is present but empty, as refCode is in a login body.
std::string Field(const KvrParams& p, const std::string& key) {
    for (auto& [k, v] : p)
        if (k == key) return v;
    return "<absent>";
}

TEST(KvrClientBodies, FieldsInOrderAsStrings) {
    testsupport::TempFolder dev;
    // The data folder is pointed at a temporary one before any body is built, because the login
    // body contains the device id.
    engine::DataFolder::Set(dev.Path());
    const KvrParams login = KvrClientAPI::LoginBody("Player1234", "DEVICE_ab", "tx", "sig", 2);
    std::vector<std::string> keys;
    for (auto& [k, v] : login) keys.push_back(k);
    // Comparing whole vectors checks the order as well as the names, so moving or adding a field
    // fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"userName", "wallet", "txId", "test", "signature", "loginType", "refCode",
                                              "version", "partnerId", "clientDevice"}));
    EXPECT_EQ(Field(login, "test"), "true");
    EXPECT_EQ(Field(login, "loginType"), "2");
    EXPECT_EQ(Field(login, "partnerId"), "1");
    EXPECT_EQ(Field(login, "refCode"), "");
    EXPECT_EQ(Field(login, "clientDevice"), SaveGameConfig::GetDeviceID());
    EXPECT_EQ(SaveGameConfig::GetDeviceID().rfind("DEVICE_", 0), 0u);

    const KvrParams stage = KvrClientAPI::PlayStageBody("7", 3, 7, 2);
    EXPECT_EQ(Field(stage, "zoneId"), "3");
    EXPECT_EQ(Field(stage, "stageId"), "7");
    EXPECT_EQ(Field(stage, "star"), "2");

    // The stage number is zone x 10 + stage - 10, so zone 2, stage 4 becomes 14. In the body it is
    // text like every other value, as is the version.
    const KvrParams update = KvrClientAPI::UpdateDataBody("7", 2 * 10 + 4 - 10, "PlayerDataModel", "payload", 3);
    EXPECT_EQ(KvrHttpClient::WriteBody(update),
              R"({"userId":"7","userStage":"14","key_name":"PlayerDataModel","key_data":"payload","ver":"3"})");
    // The chain id is not among the arguments; the body builder adds it itself, in front of the
    // address.
    EXPECT_EQ(
        KvrHttpClient::WriteBody(KvrClientAPI::QuestSignBody("w", 1, 2, 3, 4, 5)),
        R"({"chainId":"1868","userAddress":"w","eventId":"1","questId":"2","questType":"3","day":"4","milestone":"5"})");
}

TEST(KvrClientBodies, CredentialTextsAreBuildSettingsOfTheRightShape) {
    // True only for a text made of letters alone with both cases in it; an empty text fails
    // because neither flag gets set. The cast is needed since the character functions are
    // undefined for negative char values.
    auto letters = [](const std::string& s) {
        bool upper = false, lower = false;
        for (char c : s) {
            if (!std::isalpha(static_cast<unsigned char>(c))) return false;
            upper |= std::isupper(static_cast<unsigned char>(c)) != 0;
            lower |= std::islower(static_cast<unsigned char>(c)) != 0;
        }
        return upper && lower;
    };
    EXPECT_EQ(SaveGameConfig::LoginTxId().size(), 12u);
    EXPECT_EQ(SaveGameConfig::LoginSignature().size(), 20u);
    EXPECT_TRUE(letters(SaveGameConfig::LoginTxId()));
    EXPECT_TRUE(letters(SaveGameConfig::LoginSignature()));
}

TEST(KvrClientBodies, LogTextsMaskIdsAndLeaveOutCredentials) {
    // Four characters after the DEVICE_ prefix stay readable. With only three there, showing them
    // would reveal the whole id, so all are masked. An id without the prefix keeps its first four
    // characters.
    EXPECT_EQ(SaveGameConfig::MaskId("DEVICE_0123456789abcdef0123456789abcdef"), "DEVICE_0123****");
    EXPECT_EQ(SaveGameConfig::MaskId("DEVICE_abc"), "DEVICE_****");
    EXPECT_EQ(SaveGameConfig::MaskId("0xAbCdEf0123456789"), "0xAb****");
    const std::string line = KvrClientAPI::ParamsForLog(
        KvrClientAPI::LoginBody("Player1234", "DEVICE_0123456789abcdef", "TXTEXT", "SIGTEXT", 2));
    EXPECT_EQ(line.find("TXTEXT"), std::string::npos);
    EXPECT_EQ(line.find("SIGTEXT"), std::string::npos);
    EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos);
    // A find from the end limited to position 0 means "starts with". The wallet is followed
    // directly by test, and test by loginType: the two credential fields are left out entirely,
    // names included, not just masked.
    EXPECT_EQ(line.rfind("[userName, Player1234], [wallet, DEVICE_0123****], [test, true], [loginType, 2]", 0), 0u)
        << line;
}

class KvrClient : public LocalServerFixture {};

TEST_F(KvrClient, LoginGivesATokenThatOnlyLivesInMemoryAndIsNeverLogged) {
    // The capture has to exist before the first login, or the lines that login writes would escape
    // the checks below.
    engine::LogCapture cap;
    const LoginResponse first = Login();
    EXPECT_GT(first.userId, 0);
    EXPECT_TRUE(first.newUser);
    EXPECT_TRUE(first.newDay);
    EXPECT_FALSE(first.newDevice);
    EXPECT_EQ(first.zoneId, 1);
    EXPECT_EQ(first.stageId, 0);
    EXPECT_EQ(first.wallet, SaveGameConfig::GetDeviceID());
    EXPECT_EQ(first.token.size(), 64u);

    // A copy is kept because the second login brings a new token, and the old one is needed both
    // for the log search and for the refused request at the end.
    const std::string oldToken = first.token;
    const LoginResponse second = Login();
    EXPECT_EQ(second.userId, first.userId);
    EXPECT_FALSE(second.newUser);
    EXPECT_FALSE(second.newDay);
    EXPECT_NE(second.token, oldToken);

    EXPECT_TRUE(cap.Contains("LoginUser => params:[userName, Player1234], [wallet, DEVICE_"));
    for (const std::string& line : cap.Texts()) {
        EXPECT_EQ(line.find(oldToken), std::string::npos) << line;
        EXPECT_EQ(line.find(second.token), std::string::npos) << line;
        EXPECT_EQ(line.find(SaveGameConfig::LoginTxId()), std::string::npos) << line;
        EXPECT_EQ(line.find(SaveGameConfig::LoginSignature()), std::string::npos) << line;
        EXPECT_EQ(line.find(SaveGameConfig::GetDeviceID()), std::string::npos) << line;
    }

    // A later login replaced the session: the old token is refused.
    KvrHttpClient::JWT_KEY = oldToken;
    // JWT_KEY is the bearer token the client sends, so writing to it is how these tests act as
    // another session.
    const KvrResponse r = Call([&](auto cb) { KvrClientAPI::GetDataConfig("", "ItemsDBModel", cb); });
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(r.expired);
}

TEST_F(KvrClient, EveryEndpointRoundTrips) {
    const LoginResponse me = Login();
    const std::string uid = std::to_string(me.userId);

    // A table never stored: success, empty payload, version 0.
    KvrResponse r = Call([&](auto cb) { KvrClientAPI::GetDataConfig(uid, "CraftDBModel", cb); });
    ASSERT_TRUE(r.success) << r.message;
    DataResponse d;
    std::string error;
    // The answer is decoded in two steps: the envelope first, then its data field, which is itself
    // JSON text holding the table record.
    ASSERT_TRUE(DataResponse::FromJson(r.data, d, error)) << error;
    EXPECT_EQ(d.key_name, "CraftDBModel");
    EXPECT_EQ(d.key_data, "");
    EXPECT_EQ(d.ver, 0);

    // Store a table payload, read it back.
    const std::string payload = server::GameServer::SeedPayload(quorvel::data::GameConfiguration{}, 2, 4);
    // The payload is seeded with zone 2, stage 4 and sent with the matching stage number 14. The
    // login further down must report the same progress again.
    r = Call([&](auto cb) { KvrClientAPI::UpdateDataConfig(uid, 14, "PlayerDataModel", payload, 5, cb); });
    ASSERT_TRUE(r.success) << r.message;
    r = Call([&](auto cb) { KvrClientAPI::GetDataConfig(uid, "PlayerDataModel", cb); });
    ASSERT_TRUE(r.success) << r.message;
    ASSERT_TRUE(DataResponse::FromJson(r.data, d, error)) << error;
    EXPECT_EQ(d.userId, me.userId);
    EXPECT_EQ(d.key_data, payload);
    EXPECT_EQ(d.ver, 5);

    // The next login reports the stored progress.
    const LoginResponse again = Login();
    EXPECT_EQ(again.zoneId, 2);
    EXPECT_EQ(again.stageId, 4);
    EXPECT_EQ(again.CloudStage(), 14);

    // A stage report is recorded.
    r = Call([&](auto cb) { KvrClientAPI::PlayStage(uid, 3, 7, 2, cb); });
    EXPECT_TRUE(r.success) << r.message;
    EXPECT_EQ(server_->store().CountStageReports(me.userId), 1);

    // A quest claim (a season quest: day 0) is signed with the server's key; the signature is not logged.
    engine::LogCapture cap;
    auto task = KvrClientAPI::QuestSignAsync(me.wallet, 1, 2, 2, 0, 5);
    // The task finishes only as frames run, so the test pumps them. The assert after it keeps
    // Result from being read if pumping ended without an answer.
    Pump([&] { return task->IsCompleted(); });
    ASSERT_TRUE(task->IsCompleted());
    EXPECT_FALSE(task->IsFaulted());
    ASSERT_TRUE(task->Result().success) << task->Result().message;
    // A signed claim is wrapped twice: the data of the outer answer is another envelope, and the
    // signature is the data of that one.
    KvrResponse inner;
    ASSERT_TRUE(KvrResponse::FromJson(task->Result().data, inner, error)) << error;
    // The signature is worked out again from the same values in the order chain, wallet, event,
    // quest, type, day, milestone. A change of order on either side would break the match.
    const std::string expected =
        server_->SignClaim(server::GameServer::ClaimText("1868", me.wallet, "1", "2", "2", "0", "5"));
    EXPECT_EQ(inner.data, expected);
    EXPECT_FALSE(cap.Contains(expected));
    EXPECT_FALSE(cap.Contains(me.wallet));
}

TEST_F(KvrClient, RefusesMissingTokensAndOtherUsersData) {
    // Built in the layered form of a table payload: the row is packed, a # is put after it, and
    // the result is packed again.
    const std::string kPayloadA = engine::packing::PackText(
        engine::packing::PackText(R"({"counterID": 1, "id": 1002, "level": 1, "numb": 2, "equip": 0})") + "#");
    // No token at all.
    KvrResponse r = Call([&](auto cb) { KvrClientAPI::GetDataConfig("1", "ItemsDBModel", cb); });
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(r.expired);
    EXPECT_TRUE(KvrHttpClient::SessionExpired);

    // Device A stores a table.
    const LoginResponse a = Login("DEVICE_aaaa1111");
    // Kept because the login of device B replaces the client's current token.
    const std::string tokenA = a.token;
    r = Call([&](auto cb) {
        KvrClientAPI::UpdateDataConfig(std::to_string(a.userId), 3, "ItemsDBModel", kPayloadA, 1, cb);
    });
    ASSERT_TRUE(r.success) << r.message;

    // Device B cannot read it by naming A's user id, and sees nothing of its own.
    const LoginResponse b = Login("DEVICE_bbbb2222");
    ASSERT_NE(a.userId, b.userId);
    // B's session is valid, yet the answer is marked expired: the client treats a 403 this way
    // whatever the reason, and only the message tells the cases apart.
    r = Call([&](auto cb) { KvrClientAPI::GetDataConfig(std::to_string(a.userId), "ItemsDBModel", cb); });
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(r.expired);
    EXPECT_EQ(r.message, "Forbidden: userId is not the session's user");
    // The refused write is not judged by its answer alone; the last check of the test reads the
    // table again as A and expects the first payload.
    r = Call([&](auto cb) {
        KvrClientAPI::UpdateDataConfig(std::to_string(a.userId), 3, "ItemsDBModel", "B-OVERWRITE", 1, cb);
    });
    EXPECT_FALSE(r.success);
    r = Call([&](auto cb) { KvrClientAPI::GetDataConfig(std::to_string(b.userId), "ItemsDBModel", cb); });
    ASSERT_TRUE(r.success);
    DataResponse d;
    std::string error;
    ASSERT_TRUE(DataResponse::FromJson(r.data, d, error));
    EXPECT_EQ(d.key_data, "");

    // B cannot have a claim signed for A's wallet.
    auto task = KvrClientAPI::QuestSignAsync(a.wallet, 1, 1, 1, 1, 1);
    // A refusal still completes the task normally. The failure is found in the result, and
    // IsFaulted stays false.
    Pump([&] { return task->IsCompleted(); });
    EXPECT_FALSE(task->Result().success);
    EXPECT_FALSE(task->IsFaulted());

    // A's data is untouched, and later requests still go out after the 403s.
    KvrHttpClient::JWT_KEY = tokenA;
    // A's token still works after B logged in, so a login replaces only the session of its own
    // user.
    r = Call([&](auto cb) { KvrClientAPI::GetDataConfig(std::to_string(a.userId), "ItemsDBModel", cb); });
    ASSERT_TRUE(r.success);
    ASSERT_TRUE(DataResponse::FromJson(r.data, d, error));
    EXPECT_EQ(d.key_data, kPayloadA);
}

TEST_F(KvrClient, FailureSwitchesGiveTheClientsFailureTexts) {
    Login();
    struct Case {
        const char* name;
        // Puts the server into the failing state. An ASSERT inside it leaves only this function,
        // and the loop then goes on with the case.
        std::function<void()> arm;
        bool expired;
        const char* message;
        const char* logLine;
    };
    std::string error;
    const Case cases[] = {
        {"500", [&] { server_->SetFailStatus(500); }, false, "Internal server error", nullptr},
        {"403", [&] { server_->SetFailStatus(403); }, true, "Session expired", nullptr},
        {"refused", [&] { ASSERT_TRUE(server_->SetRefuseConnections(true, error)) << error; }, false,
         "Failed to get response!", "Request finished with error! Request state: Error"},
        {"never",
         [&] {
             server_->SetNeverAnswer(true);
             // The server stays silent, so only the time-out can end the request; 300 in place of
             // 5000 keeps the case short.
             SaveGameConfig::SetRequestTimeouts(2000, 300);
         },
         false, "Failed to get response!", "Request finished with error! Request state: TimedOut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arm();
        // A new capture for each case, made after arming, so a log line of an earlier case cannot
        // satisfy this one.
        engine::LogCapture cap;
        const KvrResponse r = Call([&](auto cb) { KvrClientAPI::PlayStage("", 1, 2, 3, cb); });
        EXPECT_FALSE(r.success);
        EXPECT_EQ(r.expired, c.expired);
        EXPECT_EQ(r.message, c.message);
        if (c.logLine) {
            EXPECT_TRUE(cap.Has(c.logLine));
        }
        // Back to normal.
        server_->SetFailStatus(0);
        // All switches are reset whichever one was armed, so that no case leaks into the next. The
        // request after that must succeed without a new login, which shows that a failure does not
        // end the session.
        server_->SetNeverAnswer(false);
        ASSERT_TRUE(server_->SetRefuseConnections(false, error)) << error;
        SaveGameConfig::SetRequestTimeouts(2000, 5000);
        EXPECT_TRUE(Call([&](auto cb) { KvrClientAPI::PlayStage("", 1, 2, 3, cb); }).success);
    }
}

TEST_F(KvrClient, FramesKeepRunningWhileRequestsWait) {
    Login();
    server_->SetNeverAnswer(true);
    SaveGameConfig::SetRequestTimeouts(2000, 400);
    // 50 requests at once; each ends in exactly one callback.
    constexpr int kRequests = 50;
    // The callbacks write to these locals without a lock, so they have to arrive on the thread
    // that pumps the frames, and pumping must go on until all 50 are in.
    int callbacks = 0;
    std::set<std::string> messages;
    for (int i = 0; i < kRequests; ++i)
        KvrClientAPI::PlayStage("", 1, i, 1, [&](const KvrResponse& r) {
            ++callbacks;
            messages.insert(r.message);
        });
    const int frames = Pump([&] { return callbacks == kRequests; });
    EXPECT_EQ(callbacks, kRequests);
    // A set keeps one copy of equal texts, so a single entry means that all 50 requests failed in
    // the same way.
    EXPECT_EQ(messages, std::set<std::string>{"Failed to get response!"});
    // The frame loop never blocked on the network: many frames ran while waiting.
    EXPECT_GT(frames, 20);
    EXPECT_EQ(engine::HttpService::Shared().InFlight(), 0u);
}

TEST_F(KvrClient, SlowAnswersStillArriveWithinTheirTimeOut) {
    Login();
    // The answer is late but comes before the time-out, so the delay alone must not turn it into a
    // failure.
    server_->SetDelayMs(150);
    const KvrResponse r = Call([&](auto cb) { KvrClientAPI::PlayStage("", 1, 2, 3, cb); });
    EXPECT_TRUE(r.success) << r.message;
}

// Answers our own server never gives: a stand-in on another loopback port.
class KvrAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        // The status says failure while the body claims success, to find out which of the two the
        // client believes.
        stub_.Post("/ok500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"expired":false,"success":true,"message":"m","data":"d"})", "application/json");
        });
        stub_.Post("/notjson", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>hello</html>", "text/html");
        });
        stub_.Post("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        stub_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            nlohmann::ordered_json j;
            j["success"] = true;
            // The received headers are sent back in the message and the body in data, so the test
            // can see exactly what the client sent.
            j["message"] = req.get_header_value("Authorization") + "|" + req.get_header_value("content-type");
            j["data"] = req.body;
            res.set_content(j.dump(), "application/json");
        });
        // Each connection closes after one answer, so no idle one is left for the server to wait
        // on when it stops.
        stub_.set_keep_alive_max_count(1);
        // The port is bound before the thread starts, so its number is known here and requests can
        // be addressed to it. The wait below then holds the test back until the server is really
        // running.
        port_ = stub_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { stub_.listen_after_bind(); });
        while (!stub_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        hook_ = engine::HttpService::Shared().AttachTo(engine_);
        KvrHttpClient::JWT_KEY.clear();
    }
    // Open requests are aborted before the hook and the server go away. Stopping makes the
    // listening call return, and only then can the thread be joined; destroying it unjoined would
    // end the process.
    void TearDown() override {
        engine::HttpService::Shared().AbortAll();
        engine_.RemoveHook(hook_);
        stub_.stop();
        thread_.join();
        KvrHttpClient::JWT_KEY.clear();
    }
    KvrResponse Send(const std::string& url) {
        std::optional<KvrResponse> got;
        auto client = KvrHttpClient::Create();
        client->SendServerCallback(url, {{"a", "1"}, {"b", "2"}}, [&](const KvrResponse& r) { got = r; });
        client.reset();  // the client keeps itself alive until its answer
        // The answer arrives through frames, so they are run by hand, for at most 10 seconds. If
        // nothing came, a default response is returned and the text checks of the caller fail,
        // instead of the test hanging.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!got && std::chrono::steady_clock::now() < until) {
            engine_.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return got.value_or(KvrResponse{});
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server stub_;
    std::thread thread_;
    int port_ = 0;
    engine::Engine engine_;
    int hook_ = 0;
};

TEST_F(KvrAnswers, TurnsEveryOutcomeIntoOneEnvelope) {
    engine::LogCapture cap;
    KvrResponse r = Send(Url("/ok500"));
    // The 500 wins over the success flag in the body, but the message and data of that body are
    // still passed on.
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.message, "m");
    EXPECT_EQ(r.data, "d");
    EXPECT_FALSE(r.expired);

    // Both answers have status 200 and no usable JSON, so they end in the same parse failure as
    // each other; an empty body does not count as success.
    for (const char* path : {"/notjson", "/empty"}) {
        r = Send(Url(path));
        EXPECT_FALSE(r.success) << path;
        EXPECT_EQ(r.message, "Failed to parse response data") << path;
    }
    // The raw text is logged, since the message given to the caller does not say what was
    // received.
    EXPECT_TRUE(cap.Has("Response data: <html>hello</html>"));

    KvrHttpClient::JWT_KEY = "tok";
    r = Send(Url("/echo"));
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.message, "Bearer tok|application/json");
    EXPECT_EQ(r.data, R"({"a":"1","b":"2"})");

    // Plain http to another machine is refused without a connection attempt.
    cap.Clear();
    r = Send("http://192.0.2.1:80/user/Login");
    EXPECT_EQ(r.message, "Failed to get response!");
    // The caller gets the same message as for a lost connection; only the state in the log shows
    // that the request was refused.
    EXPECT_TRUE(cap.Has("Request finished with error! Request state: Refused"));
}

TEST(KvrAnswerLevels, OnlyARequestTheGameCancelledIsNoError) {
    using engine::HttpRequestState;
    using engine::LogLevel;
    const struct {
        HttpRequestState state;
        LogLevel level;
    } cases[] = {
        {HttpRequestState::Aborted, LogLevel::Warning},
        {HttpRequestState::Error, LogLevel::Error},
        {HttpRequestState::ConnectionTimedOut, LogLevel::Error},
        {HttpRequestState::TimedOut, LogLevel::Error},
        {HttpRequestState::Refused, LogLevel::Error},
    };
    for (const auto& c : cases) {
        engine::LogCapture cap;
        engine::HttpResult result;
        result.state = c.state;
        // The result is built by hand and converted directly, so each end state can be tested
        // without a network.
        const KvrResponse r = KvrHttpClient::MakeResponse(result, KvrHttpClient::BodyLog::Full);
        EXPECT_FALSE(r.success);
        EXPECT_EQ(r.message, "Failed to get response!");
        const auto lines = cap.Lines();
        // Exactly one line may be logged for each outcome. The assert also stops the test before
        // lines[0] is read from an empty list.
        ASSERT_EQ(lines.size(), 1u) << engine::HttpRequestStateName(c.state);
        EXPECT_EQ(lines[0].level, c.level) << lines[0].text;
    }
}

}  // namespace
