// quorvel-server as its own program: start on a free port, serve a client,
// stop cleanly on SIGTERM; refuse a bad command line.
#include <gtest/gtest.h>

#include "support/Files.h"

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/Packing.h"
#include "online/SaveGameConfig.h"
#include "support/Process.h"

extern char** environ;

using testsupport::ReadAll;
namespace {

using Json = nlohmann::json;

TEST(ServerProgram, ServesAClientAndStopsCleanly) {
    // The payload is packed twice, with a '#' added after the inner packing, and is kept in one
    // constant so that the log can be searched for these exact bytes at the end.
    const std::string kPayload = engine::packing::PackText(
        engine::packing::PackText(R"({"counterID": 1, "id": 1002, "level": 1, "numb": 2, "equip": 0})") + "#");
    testsupport::TempFolder tmp;
    const std::string exe = std::string(QUORVEL_TEST_BIN_DIR) + "/quorvel-server";
    const std::string out = tmp / "out", err = tmp / "err", data = tmp / "data";
    // Port 0 lets the system pick a free port, so runs side by side cannot collide; the real
    // number is read from the output below. The seeded account's 2 and 3 come back as zoneId and
    // stageId at login.
    std::vector<std::string> args = {exe, "--port", "0", "--data-dir", data, "--seed-account", "DEVICE_seeded:2:3"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // posix_spawn finds the end of the arguments by this null. The pointers lead into the strings
    // of args, which must stay alive and unchanged until the spawn.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files rather than pipes: the test can read them again and again while the
    // server runs, and the server can never block on a full pipe.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    int port = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (port == 0 && std::chrono::steady_clock::now() < until) {
        const std::string text = ReadAll(out);
        const size_t at = text.find("listening on http://127.0.0.1:");
        // The file may be read while the line is half written. Without the wait for the newline, a
        // port 41873 could be read as 418.
        if (at != std::string::npos && text.find('\n', at) != std::string::npos)
            port = std::stoi(text.substr(at + std::string("listening on http://127.0.0.1:").size()));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A server that exits early or never prints its address ends the loop with port 0, so its
    // error output is shown here.
    ASSERT_GT(port, 0) << ReadAll(err);

    httplib::Client client("127.0.0.1", port);
    Json login = {{"userName", "Player1000"},
                  {"wallet", "DEVICE_seeded"},
                  {"txId", quorvel::online::SaveGameConfig::LoginTxId()},
                  {"test", "true"},
                  {"signature", quorvel::online::SaveGameConfig::LoginSignature()},
                  {"loginType", "2"},
                  {"refCode", ""},
                  {"version", "0.1.0"},
                  {"partnerId", "1"},
                  {"clientDevice", "DEVICE_seeded"}};
    auto res = client.Post("/user/Login", login.dump(), "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    // The field "data" is itself a string of JSON, hence the two parses: the first opens the
    // reply, the second its content.
    const Json d = Json::parse(Json::parse(res->body)["data"].get<std::string>());
    EXPECT_EQ(d["zoneId"], 2);
    EXPECT_EQ(d["stageId"], 3);
    const std::string token = d["token"];
    res = client.Post(
        "/data/Update", {{"Authorization", "Bearer " + token}},
        Json{{"userStage", "13"}, {"key_name", "ItemsDBModel"}, {"key_data", kPayload}, {"ver", "0"}}.dump(),
        "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;

    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    // Waiting reaps the child and makes its output files final, so the checks below need no
    // polling.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // False if the signal itself ended the process; true only when the server handled SIGTERM and
    // returned an exit code.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadAll(out).find("quorvel-server stopped"), std::string::npos);
    const std::string log = ReadAll(err);
    EXPECT_NE(log.find("[GameServer] POST /data/Update 200 "), std::string::npos) << log;
    // The request is logged by method, path and status; the bearer token and the saved data must
    // not appear in the log.
    EXPECT_EQ(log.find(token), std::string::npos);
    EXPECT_EQ(log.find(kPayload), std::string::npos);
}

TEST(ServerProgram, RefusesABadCommandLine) {
    // 99999 is above 65535, the highest port. A refused command line exits with 2, while --help
    // below is an answer and exits with 0 on standard output.
    auto r = testsupport::RunProgram("quorvel-server", {"--port", "99999", "--data-dir", "/tmp/x"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--port needs a port number"), std::string::npos) << r.err;
    r = testsupport::RunProgram("quorvel-server", {"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("--refuse-connections"), std::string::npos);
}

}  // namespace
