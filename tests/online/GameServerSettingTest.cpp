// Where the game finds its game server: --server, else the preference, else
// a local server started inside the game.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppOptions.h"
#include "engine/Preferences.h"
#include "online/SaveGameConfig.h"
#include "support/Process.h"

namespace {

TEST(GameServerSetting, CommandLineThenPreferenceThenLocal) {
    auto ok = quorvel::app::ParseArguments({"--server", "https://games.example.com"});
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.options.server, "https://games.example.com");
    EXPECT_TRUE(quorvel::app::ParseArguments({"--server", "http://127.0.0.1:8787"}).error.empty());
    // Plain http is accepted for the loopback address just above but refused for another host,
    // with an error that names the reason.
    EXPECT_NE(quorvel::app::ParseArguments({"--server", "http://games.example.com"}).error.find("plain http"),
              std::string::npos);

    auto& prefs = engine::Preferences::Shared();
    // The preferences are shared by the whole process, so the key is cleared before the test and
    // again after it. An empty answer from ChooseBaseAddress means that no server is set.
    prefs.DeleteKey(quorvel::online::SaveGameConfig::kServerPreferenceKey);
    EXPECT_EQ(quorvel::online::SaveGameConfig::ChooseBaseAddress(""), "");
    prefs.SetString(quorvel::online::SaveGameConfig::kServerPreferenceKey, "https://pref.example.com");
    EXPECT_EQ(quorvel::online::SaveGameConfig::ChooseBaseAddress(""), "https://pref.example.com");
    // The preference is still stored at this point, which shows that the flag wins over it.
    EXPECT_EQ(quorvel::online::SaveGameConfig::ChooseBaseAddress("https://flag.example.com"),
              "https://flag.example.com");
    prefs.DeleteKey(quorvel::online::SaveGameConfig::kServerPreferenceKey);

    quorvel::online::SaveGameConfig::SetBaseAddress("http://127.0.0.1:5/");
    // The trailing slash is dropped, so a path starting with a slash can be appended without
    // doubling it.
    EXPECT_EQ(quorvel::online::SaveGameConfig::BaseAddress(), "http://127.0.0.1:5");
    quorvel::online::SaveGameConfig::SetBaseAddress("");
}

TEST(GameServerSetting, TheGameStartsItsOwnServerOnlyWhenNoneIsSet) {
    testsupport::TempFolder tmp;
    // Each run gets its own data folder, a or b, so the files found there can only come from that
    // run. Three frames are enough for the game to start and leave by itself.
    auto r = testsupport::RunProgram("quorvel", {"--headless", "--frames", "3", "--data-dir", tmp / "a"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("[GameServer] listening on http://127.0.0.1:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[GameServer] stopped"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::exists(tmp / "a/server/signing.key"));

    r = testsupport::RunProgram(
        "quorvel", {"--headless", "--frames", "3", "--data-dir", tmp / "b", "--server", "http://127.0.0.1:9"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With an address given, neither a log line nor a server folder may appear.
    EXPECT_EQ(r.err.find("[GameServer]"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(tmp / "b/server"));
}

}  // namespace
