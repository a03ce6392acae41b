// Three real game programs search for a boss PvP match at about the same time
// through one room service on 127.0.0.1: two of them meet in a room, draft
// (by taps on the cards), fight the same boss and report mirrored results;
// the third finds the room full, waits in a room of its own and plays the
// computer instead.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "server/rooms/RoomServer.h"
#include "support/Process.h"

namespace {

// Title, the hub's PvP button, then taps over the eight card places of the
// draft (the main-hero cards lie on the same places) until the fight. The
// title and the hub are waited for: three sanitized programs at once can take
// longer to reach them than a fixed frame allows.
std::string DraftTaps() {
    std::string input =
        "100 wait log Splash: ready\n150 tap 540 1555\n160 wait scene Home_scene_2\n530 tap 969 1340\n"
        "540 wait log >>> FindOpoonent\n";
    const int xs[] = {175, 419, 663, 907};
    int i = 0;
    for (int frame = 700; frame < 2600; frame += 12, ++i)
        input +=
            std::to_string(frame) + " tap " + std::to_string(xs[i % 4]) + " " + (i % 8 < 4 ? "900" : "1300") + "\n";
    return input;
}

struct Outcome {
    std::string result;  // Win, Lose or Draw
    long long mine = -1, theirs = -1;
    bool met = false, computer = false;
};

Outcome Read(const std::string& out) {
    Outcome o;
    static const std::regex line(R"(>>> PvP result: (\w+), (\d+) against (\d+), \d+ gems)");
    std::smatch m;
    if (std::regex_search(out, m, line)) {
        o.result = m[1];
        o.mine = std::stoll(m[2]);
        o.theirs = std::stoll(m[3]);
    }
    o.computer = out.find("the computer takes the other side") != std::string::npos;
    o.met = out.find(">>> GotoFightBoss") != std::string::npos && !o.computer;
    return o;
}

TEST(BossPvpInstances, TwoProgramsMeetThroughTheRoomServiceAndTheThirdPlaysTheComputer) {
    quorvel::rooms::RoomServerOptions options;
    options.port = 0;
    options.logConnections = false;
    quorvel::rooms::RoomServer server(options);
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;

    testsupport::TempFolder tmp;
    const std::string input = (std::filesystem::path(tmp.path()) / "pvp.input").string();
    std::ofstream(input) << DraftTaps();

    std::vector<std::future<testsupport::ProcessResult>> runs;
    for (int i = 0; i < 3; ++i) {
        const std::string dir = (std::filesystem::path(tmp.path()) / ("player" + std::to_string(i))).string();
        runs.push_back(std::async(std::launch::async, [=, port = server.port()] {
            return testsupport::RunProgram("quorvel",
                                           {"--headless", "--seed", std::to_string(i + 1), "--data-dir", dir, "--rooms",
                                            std::to_string(port), "--input", input, "--frames", "9000"});
        }));
        // A second apart, so that the first two searches overlap and the third comes to a full room.
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    std::vector<Outcome> outcomes;
    for (auto& run : runs) {
        const auto r = run.get();
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const std::string log = r.out + r.err;
        outcomes.push_back(Read(log));
        EXPECT_FALSE(outcomes.back().result.empty()) << "no result:\n"
                                                     << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    }
    server.Stop();

    std::vector<Outcome> met, alone;
    for (const auto& o : outcomes) (o.met ? met : alone).push_back(o);
    ASSERT_EQ(met.size(), 2u) << "two of the three meet";
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_TRUE(alone[0].computer);
    EXPECT_EQ(met[0].mine, met[1].theirs);
    EXPECT_EQ(met[1].mine, met[0].theirs);
    const std::string pair = met[0].result + "/" + met[1].result;
    EXPECT_TRUE(pair == "Win/Lose" || pair == "Lose/Win" || pair == "Draw/Draw") << pair;
}

}  // namespace
