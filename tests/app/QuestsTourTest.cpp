// The daily loop driven by the committed tour input: a calendar day, a story
// quest, an event quest paid through the wallet and a pass tier claimed from
// the hub; and the same event-quest claim when the wallet never answers.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/Process.h"

using testsupport::RunProgram;
using testsupport::TempFolder;

namespace {

const std::string kTour = std::string(QUORVEL_SOURCE_DIR) + "/tests/app/quests-tour.input";

// The tour, ending `frames` into its script (its waits may hold the game's
// frames on a slow machine).
testsupport::ProcessResult Tour(const TempFolder& tmp, const std::string& frames, const std::string& wallet) {
    const std::string input = (tmp / "tour.input").string();
    std::ofstream(input) << testsupport::ReadAll(kTour) << frames << " quit\n";
    return RunProgram("quorvel",
                      {"--headless", "--scene", "DailyGift", "--input", input, "--frames", "100000", "--data-dir",
                       (tmp / "data").string(), "--remote-settings", "never", "--wallet", wallet, "--seed", "1"});
}

// Where `line` first appears after `from`; npos when it does not.
size_t After(const std::string& log, const std::string& line, size_t from) {
    return from == std::string::npos ? std::string::npos : log.find(line, from);
}

}  // namespace

TEST(QuestsTour, TheInputFileClaimsADayAQuestAnEventQuestAndATier) {
    TempFolder tmp;
    auto r = Tour(tmp, "1360", "confirm");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string& log = r.err;
    size_t at = After(log, "Popup shown: PopupDailyGift", 0);
    at = After(log, "Daily gift: week 2 day 3 claimed", at);
    ASSERT_NE(at, std::string::npos) << log;
    at = After(log, "Popup shown: QuestPanel", at);
    at = After(log, "Quest claimed: ", at);
    at = After(log, "Popup closed: QuestPanel", at);
    ASSERT_NE(at, std::string::npos) << log;
    at = After(log, "Popup shown: PopupQuestEvent", at);
    at = After(log, "Claim Quest Progress:", at);
    at = After(log, "Event quest 2 paid 20 points", at);
    ASSERT_NE(at, std::string::npos) << log;
    at = After(log, "Popup shown: PopupBattlePass", at);
    at = After(log, "Battle pass: 1 tracks claimed up to tier 1", at);
    at = After(log, "Popup closed: PopupBattlePass", at);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

TEST(QuestsTour, AClaimTheWalletNeverConfirmsEndsInItsTimeoutAndPaysNothing) {
    TempFolder tmp;
    // The claim is tapped on frame 890; its time-out comes 60 s (3600 frames) later.
    auto r = Tour(tmp, "4620", "timeout");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string& log = r.err;
    size_t at = After(log, "Claim Quest Progress:", 0);
    at = After(log, "[Onchain] Tx timeout after 60", at);
    at = After(log, "Alert: Transaction timeout", at);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("Event quest 2 paid"), std::string::npos) << log;
    // Without the points no tier is reached, so the pass has nothing to claim.
    EXPECT_EQ(log.find("Battle pass: "), std::string::npos) << log;
}
