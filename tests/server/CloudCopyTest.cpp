// Whole copies of the cloud save: two devices of one account sending their
// tables at once, in every order, through the game server's store and on the
// wire. Whatever the order, the cloud holds one device's whole copy.
#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/GameConfiguration.h"
#include "online/SaveGameConfig.h"
#include "server/GameServer.h"
#include "server/ServerStore.h"
#include "support/Files.h"

namespace {

using quorvel::server::GameServer;
using quorvel::server::ServerStore;
using Json = nlohmann::json;

const std::vector<std::string> kTables = {"PlayerDataModel", "GameStageDBModel"};

// One device's push: stage each table, then commit; a refused step ends it.
struct Device {
    std::string name;
    std::string copy;
    int64_t base = 1;
    size_t next = 0;  // the next step: 0..tables-1 stage, tables = commit
    bool ended = false;
    bool committed = false;

    void Step(ServerStore& store, int64_t user, size_t steps) {
        if (ended) return;
        if (next < steps && next < kTables.size()) {
            const std::string& table = kTables[next];
            if (!store.StageData(user, copy, table, name + ":" + table, 3, 1, base)) ended = true;
        } else if (next < steps) {
            const auto outcome = store.CommitCopy(user, copy, base, kTables, false);
            committed = outcome.committed;
            ended = true;
        }
        ++next;
    }
};

// Every order of two sequences of n and m steps (true: device A moves).
void Orders(size_t n, size_t m, std::vector<bool>& prefix, std::vector<std::vector<bool>>& out) {
    if (n == 0 && m == 0) {
        out.push_back(prefix);
        return;
    }
    for (bool a : {true, false}) {
        if ((a && n == 0) || (!a && m == 0)) continue;
        prefix.push_back(a);
        Orders(a ? n - 1 : n, a ? m : m - 1, prefix, out);
        prefix.pop_back();
    }
}

// Which device wrote each cloud table ("seed" for the copy both started from).
std::map<std::string, std::string> Writers(ServerStore& store, int64_t user) {
    std::map<std::string, std::string> out;
    for (const auto& t : kTables) {
        const auto d = store.GetData(user, t);
        out[t] = d ? d->keyData.substr(0, d->keyData.find(':')) : "none";
    }
    return out;
}

TEST(CloudCopies, EveryInterleavingOfTwoDevicesLeavesOneDevicesWholeCopy) {
    // Each device takes 3 steps (two tables, the commit); a device that stops
    // half-way (killed, or out of network) takes fewer.
    struct Case {
        size_t stepsA, stepsB;
    };
    const Case cases[] = {{3, 3}, {3, 2}, {2, 3}, {3, 1}, {1, 3}, {2, 2}};
    int orders = 0;
    for (const Case& c : cases) {
        std::vector<std::vector<bool>> all;
        std::vector<bool> prefix;
        Orders(c.stepsA, c.stepsB, prefix, all);
        for (const auto& order : all) {
            testsupport::TempFolder dir;
            ServerStore store;
            std::string error;
            ASSERT_TRUE(store.Open(dir.Path(), error)) << error;
            const int64_t user = store.EnsureAccount("wallet", "Player", "seed");
            // The copy both phones hold: generation 1.
            for (const auto& t : kTables) ASSERT_TRUE(store.StageData(user, "seedcopy0", t, "seed:" + t, 1, 0, 0));
            ASSERT_TRUE(store.CommitCopy(user, "seedcopy0", 0, kTables, false).committed);

            Device a{"A", "copyofaaaa"}, b{"B", "copyofbbbb"};
            std::string trace;
            for (bool moveA : order) {
                (moveA ? a : b).Step(store, user, moveA ? c.stepsA : c.stepsB);
                trace += moveA ? 'A' : 'B';
            }
            SCOPED_TRACE("steps " + trace);
            const auto writers = Writers(store, user);
            const std::string first = writers.begin()->second;
            for (const auto& [table, writer] : writers) EXPECT_EQ(writer, first) << table << ": a mixed copy";
            EXPECT_FALSE(a.committed && b.committed) << "two copies on the same generation";
            const std::string expected = a.committed ? "A" : b.committed ? "B" : "seed";
            EXPECT_EQ(first, expected);
            EXPECT_EQ(store.CopyGeneration(user), (a.committed || b.committed) ? 2 : 1);
            // A device whose steps all ran, alone before the other's commit, wins.
            if (c.stepsA == 3 && c.stepsB == 3) {
                EXPECT_TRUE(a.committed || b.committed);
            }
            ++orders;
        }
    }
    EXPECT_EQ(orders, 20 + 10 + 10 + 4 + 4 + 6);
}

TEST(CloudCopies, ACopyLeftHalfWayIsSentAgainWholeAndOldCopiesAreDropped) {
    testsupport::TempFolder dir;
    ServerStore store;
    std::string error;
    ASSERT_TRUE(store.Open(dir.Path(), error)) << error;
    const int64_t user = store.EnsureAccount("wallet", "Player", "a");
    // A push that stopped after one table wrote nothing.
    ASSERT_TRUE(store.StageData(user, "firsttry1", "PlayerDataModel", "A1:player", 3, 0, 0));
    EXPECT_FALSE(store.GetData(user, "PlayerDataModel"));
    // Committing it without its other table is refused: nothing is written.
    const auto partial = store.CommitCopy(user, "firsttry1", 0, kTables, false);
    EXPECT_FALSE(partial.committed);
    EXPECT_FALSE(partial.newer);
    EXPECT_FALSE(store.GetData(user, "PlayerDataModel"));
    EXPECT_EQ(store.CopyGeneration(user), 0);
    // More tries left half-way: only the newest few stay staged.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(store.StageData(user, "halfway" + std::to_string(i), "PlayerDataModel", "x:p", 3, 0, 0));
    // The next push sends its tables again, whole, and commits.
    for (const auto& t : kTables) ASSERT_TRUE(store.StageData(user, "secondtry", t, "A2:" + t, 3, 0, 0));
    const auto done = store.CommitCopy(user, "secondtry", 0, kTables, false);
    ASSERT_TRUE(done.committed) << done.error;
    EXPECT_EQ(done.generation, 1);
    EXPECT_EQ(Writers(store, user),
              (std::map<std::string, std::string>{{"GameStageDBModel", "A2"}, {"PlayerDataModel", "A2"}}));
    // A copy that replaces the cloud's removes the tables it does not hold.
    ASSERT_TRUE(store.StageData(user, "keeplocal", "PlayerDataModel", "B:player", 3, 5, 1));
    ASSERT_TRUE(store.CommitCopy(user, "keeplocal", 1, {"PlayerDataModel"}, true).committed);
    EXPECT_FALSE(store.GetData(user, "GameStageDBModel"));
    EXPECT_EQ(store.CopyGeneration(user), 2);
}

// On the wire: two phones of one player keep their sessions side by side, and
// the copy endpoints refuse what is not a copy.
class CloudCopyWire : public ::testing::Test {
protected:
    void SetUp() override {
        quorvel::server::ServerOptions so;
        so.dataDir = dir_.Path() / "srv";
        server_ = std::make_unique<GameServer>(so);
        std::string error;
        ASSERT_TRUE(server_->Start(error)) << error;
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        client_->set_read_timeout(5, 0);
    }
    void TearDown() override { server_->Stop(); }

    std::pair<int, Json> Post(const std::string& path, const Json& body, const std::string& token) {
        httplib::Headers h{{"Authorization", "Bearer " + token}};
        auto res = client_->Post(path.c_str(), h, body.dump(), "application/json");
        if (!res) return {0, Json()};
        return {res->status, Json::parse(res->body, nullptr, false)};
    }
    // Logs a device in; its session token and user id.
    std::pair<std::string, std::string> Login(const std::string& wallet, const std::string& device) {
        Json body = {{"userName", "Player1234"},
                     {"wallet", wallet},
                     {"txId", quorvel::online::SaveGameConfig::LoginTxId()},
                     {"signature", quorvel::online::SaveGameConfig::LoginSignature()},
                     {"clientDevice", device}};
        auto [status, answer] = Post("/user/Login", body, "");
        EXPECT_EQ(status, 200);
        const Json data = Json::parse(answer.value("data", "{}"), nullptr, false);
        return {data.value("token", ""), std::to_string(data.value("userId", 0))};
    }
    Json Stage(const std::string& uid, const std::string& table, const std::string& copy, const std::string& base) {
        return {{"userId", uid},     {"userStage", "3"},
                {"key_name", table}, {"key_data", GameServer::SeedPayload(quorvel::data::GameConfiguration{}, 1, 3)},
                {"ver", "0"},        {"copy", copy},
                {"base", base}};
    }

    testsupport::TempFolder dir_;
    std::unique_ptr<GameServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(CloudCopyWire, TwoPhonesKeepTheirSessionsAndACopyOnAnOldGenerationIsRefused) {
    server_->LinkDevice("DEVICE_b", "DEVICE_a");
    const auto [tokenA, uid] = Login("DEVICE_a", "DEVICE_a");
    const auto [tokenB, uidB] = Login("DEVICE_b", "DEVICE_b");
    ASSERT_EQ(uid, uidB) << "one account";
    // B's login did not end A's session.
    auto [s1, a1] = Post("/data/Update", Stage(uid, "PlayerDataModel", "phoneacopy", "0"), tokenA);
    EXPECT_EQ(s1, 200) << a1.dump();
    auto [s2, a2] = Post("/data/Update", Stage(uid, "PlayerDataModel", "phonebcopy", "0"), tokenB);
    EXPECT_EQ(s2, 200) << a2.dump();
    // A commits first; B's copy, made on the same generation, is refused and
    // the answer names the cloud's generation.
    auto [s3, a3] =
        Post("/data/Commit",
             {{"userId", uid}, {"copy", "phoneacopy"}, {"base", "0"}, {"tables", "PlayerDataModel"}, {"whole", "0"}},
             tokenA);
    ASSERT_EQ(s3, 200) << a3.dump();
    EXPECT_EQ(Json::parse(a3.value("data", "{}"), nullptr, false).value("copy", -1), 1);
    auto [s4, a4] =
        Post("/data/Commit",
             {{"userId", uid}, {"copy", "phonebcopy"}, {"base", "0"}, {"tables", "PlayerDataModel"}, {"whole", "0"}},
             tokenB);
    EXPECT_EQ(s4, 409);
    EXPECT_FALSE(a4.value("success", true));
    EXPECT_EQ(Json::parse(a4.value("data", "{}"), nullptr, false).value("copy", -1), 1);
    // A read says which copy the table belongs to.
    auto [s5, a5] = Post("/data/Get", {{"userId", uid}, {"key_name", "PlayerDataModel"}}, tokenB);
    EXPECT_EQ(s5, 200);
    EXPECT_EQ(Json::parse(a5.value("data", "{}"), nullptr, false).value("copy", -1), 1);
    // The same phone logging in again ends only its own earlier session.
    const auto [tokenA2, uidA2] = Login("DEVICE_a", "DEVICE_a");
    EXPECT_EQ(Post("/data/Get", {{"userId", uid}, {"key_name", "PlayerDataModel"}}, tokenA).first, 403);
    EXPECT_EQ(Post("/data/Get", {{"userId", uid}, {"key_name", "PlayerDataModel"}}, tokenA2).first, 200);
    EXPECT_EQ(Post("/data/Get", {{"userId", uid}, {"key_name", "PlayerDataModel"}}, tokenB).first, 200);
}

TEST_F(CloudCopyWire, CommitsThatAreNotACopyAreRefused) {
    const auto [token, uid] = Login("DEVICE_a", "DEVICE_a");
    ASSERT_EQ(Post("/data/Update", Stage(uid, "PlayerDataModel", "phoneacopy", "0"), token).first, 200);
    struct Case {
        const char* what;
        Json body;
        int status;
    };
    const Case cases[] = {
        {"short copy id", {{"copy", "abc"}, {"base", "0"}, {"tables", "PlayerDataModel"}, {"whole", "0"}}, 400},
        {"copy id with a quote",
         {{"copy", "phonea'copy"}, {"base", "0"}, {"tables", "PlayerDataModel"}, {"whole", "0"}},
         400},
        {"negative base", {{"copy", "phoneacopy"}, {"base", "-1"}, {"tables", "PlayerDataModel"}, {"whole", "0"}}, 400},
        {"unknown table",
         {{"copy", "phoneacopy"}, {"base", "0"}, {"tables", "PlayerSaveLoginDBModel"}, {"whole", "0"}},
         400},
        {"a table twice",
         {{"copy", "phoneacopy"}, {"base", "0"}, {"tables", "PlayerDataModel#PlayerDataModel"}, {"whole", "0"}},
         400},
        {"no tables", {{"copy", "phoneacopy"}, {"base", "0"}, {"tables", ""}, {"whole", "0"}}, 400},
        {"a table not sent",
         {{"copy", "phoneacopy"}, {"base", "0"}, {"tables", "PlayerDataModel#ItemsDBModel"}, {"whole", "0"}},
         400},
        {"whole is not 0 or 1",
         {{"copy", "phoneacopy"}, {"base", "0"}, {"tables", "PlayerDataModel"}, {"whole", "2"}},
         400},
        {"an older generation",
         {{"copy", "phoneacopy"}, {"base", "7"}, {"tables", "PlayerDataModel"}, {"whole", "0"}},
         409},
    };
    for (const Case& c : cases) {
        Json body = c.body;
        body["userId"] = uid;
        EXPECT_EQ(Post("/data/Commit", body, token).first, c.status) << c.what;
    }
    EXPECT_EQ(server_->store().CopyGeneration(std::stoll(uid)), 0) << "nothing was written";
    // A table of a copy is checked as the game reads it, like any other.
    Json bad = Stage(uid, "PlayerDataModel", "phoneacopy", "0");
    bad["key_data"] = "hello";
    EXPECT_EQ(Post("/data/Update", bad, token).first, 400);
}

}  // namespace
