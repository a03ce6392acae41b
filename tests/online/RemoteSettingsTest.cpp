// Remote settings: the stand-in's file, the answer delay, the preference
// cache and the never-answering switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "online/RemoteSettingSaveGame.h"
#include "online/RemoteSettingsService.h"
#include "support/Files.h"

using quorvel::online::RemoteSettingSaveGame;
using quorvel::online::RemoteSettingsService;

namespace {

// Runs the remote settings through engine frames against a settings file in a temporary folder,
// with the preferences as their cache. A test writes the file or a cached value first, then asks
// for the settings instance, then runs frames so that an answer can come in. The service, its mode
// and the preferences are shared by the whole process, so SetUp and TearDown put them back. To
// play a restart, a test destroys the instance's game object, runs a frame and asks for the
// instance again.
class RemoteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::Set(tmp.Path());
        engine::Preferences::Shared().Open(tmp.Path());
        // Values cached by an earlier test would otherwise be read as this test's last answer, and
        // the checks on defaults would fail.
        engine::Preferences::Shared().DeleteAll();
        RemoteSettingsService::Shared().mode = RemoteSettingsService::Mode::Answer;
    }
    void TearDown() override {
        RemoteSettingsService::Shared().mode = RemoteSettingsService::Mode::Answer;
        engine::DataFolder::Set("");
    }
    void WriteFile(const std::string& json) { std::ofstream(tmp / RemoteSettingsService::kFileName) << json; }
    testsupport::TempFolder tmp;
    engine::Engine engine;
};

TEST_F(RemoteSettingsTest, WithoutFileOrAnswerTheDefaultsHold) {
    // The mode has to be set before the instance is asked for, so that no answer can be under way
    // when the frames start.
    RemoteSettingsService::Shared().mode = RemoteSettingsService::Mode::Never;
    RemoteSettingSaveGame* s = RemoteSettingSaveGame::GetInstance();
    engine.RunFrames(120);
    EXPECT_EQ(s->listNumbLuckySpinByZone, (std::vector<int>{20, 15, 10, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(s->day1CoinsGift, 20000);
    EXPECT_TRUE(s->speedX2);
    EXPECT_EQ(s->speedUpLevel, 20);
    EXPECT_FALSE(s->adsBanner);
    EXPECT_TRUE(s->adsHardCorePlayer);
    EXPECT_FALSE(engine::Preferences::Shared().HasKey("SpeedUpLevel")) << "nothing answered, nothing cached";
}

TEST_F(RemoteSettingsTest, AnswerArrivesAfterADelayAndIsCachedForTheNextStart) {
    WriteFile(R"({"NumbLuckySpinByZone":"30#20","SpeedUpLevel":12,"AdsBanner":1,"day1CoinsGift":500,
                  "AdsHardCorePlayer":0,"replayValue":2.5})");
    RemoteSettingSaveGame* s = RemoteSettingSaveGame::GetInstance();
    // Two frames are too few for the delayed answer, so the default 20 must still stand; the 60
    // frames that follow are enough for the 12 from the file.
    engine.RunFrames(2);
    EXPECT_EQ(s->speedUpLevel, 20) << "not before the answer";
    engine.RunFrames(60);
    EXPECT_EQ(s->speedUpLevel, 12);
    EXPECT_EQ(s->listNumbLuckySpinByZone, (std::vector<int>{30, 20}));
    EXPECT_EQ(s->day1CoinsGift, 500);
    EXPECT_FLOAT_EQ(s->replayValue, 2.5f);
    EXPECT_FALSE(s->adsBanner) << "the banner stays off whatever the service says";
    EXPECT_TRUE(s->adsHardCorePlayer);
    auto& p = engine::Preferences::Shared();
    EXPECT_EQ(p.GetInt("SpeedUpLevel", 0), 12);
    EXPECT_EQ(p.GetString("NumbLuckySpinByZone"), "30#20");
    // The cache keeps what the service sent, 1, although the field above stays false: the raw
    // answer and the value in use are two different things here. The fallback of -1 tells a cached
    // value from a missing key.
    EXPECT_EQ(p.GetInt("AdsBanner", -1), 1);
    // The service sent no SpendUserSaleOff: true this run, cached as 0.
    EXPECT_TRUE(s->spendUserSaleOff);
    EXPECT_EQ(p.GetInt("SpendUserSaleOff", -1), 0);

    // The next start reads the cache before (or without) an answer.
    RemoteSettingsService::Shared().mode = RemoteSettingsService::Mode::Never;
    // The frame after Destroy lets the old object go; only then does GetInstance build a new one
    // that starts from the cache. The pointer s must not be used after this.
    engine::Destroy(s->gameObject());
    engine.RunFrames(1);
    RemoteSettingSaveGame* next = RemoteSettingSaveGame::GetInstance();
    engine.RunFrames(60);
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(next->speedUpLevel, 12);
    EXPECT_EQ(next->listNumbLuckySpinByZone, (std::vector<int>{30, 20}));
    // The same setting was true in the first run, when the service had left it out, and is false
    // now because the 0 cached in that run is read back.
    EXPECT_FALSE(next->spendUserSaleOff);
}

TEST_F(RemoteSettingsTest, ASpinListWithANonNumberIsRefusedWhole) {
    std::vector<int> out{1, 2};
    EXPECT_FALSE(RemoteSettingSaveGame::ParseSpinList("20#x#5", out));
    EXPECT_FALSE(RemoteSettingSaveGame::ParseSpinList("20##5", out));
    EXPECT_FALSE(RemoteSettingSaveGame::ParseSpinList("", out));
    // Three refused texts in a row must leave the list as it was, so a parser may not write the
    // numbers it has read before it meets a bad piece: "20#x#5" must not leave a 20 behind.
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    EXPECT_TRUE(RemoteSettingSaveGame::ParseSpinList("7#8", out));
    EXPECT_EQ(out, (std::vector<int>{7, 8}));

    WriteFile(R"({"NumbLuckySpinByZone":"9#oops","SpeedUpLevel":30})");
    RemoteSettingSaveGame* s = RemoteSettingSaveGame::GetInstance();
    engine.RunFrames(60);
    EXPECT_EQ(s->listNumbLuckySpinByZone.size(), 10u) << "the list keeps its last good value";
    EXPECT_EQ(s->speedUpLevel, 30) << "the other values still apply";
    // The refused text must not reach the cache either, or the next start would read it back in
    // place of the defaults.
    EXPECT_FALSE(engine::Preferences::Shared().HasKey("NumbLuckySpinByZone"));
}

// The stand-in without an answer to give (no file, or a file that is not an
// object) never completes: the values of the last answer, cached in the
// preferences, stand instead of being overwritten with the defaults.
TEST_F(RemoteSettingsTest, WithNoAnswerTheCachedValuesStand) {
    // The empty entry stands for no file at all, since the loop removes the file and writes one
    // only for a non-empty text; the other entry is an array that is never closed.
    for (const char* file : {"", "[1,2,3"}) {
        auto& p = engine::Preferences::Shared();
        p.DeleteAll();
        p.SetInt("SpeedUpLevel", 12);
        p.SetFloat("replayValue", 2.5f);
        p.SetString("NumbLuckySpinByZone", "30#20");
        std::filesystem::remove(tmp / RemoteSettingsService::kFileName);
        if (*file) WriteFile(file);
        // The count belongs to the shared service and runs on across tests, so only its difference
        // over these frames says whether a fetch was answered.
        const int answered = RemoteSettingsService::Shared().answeredFetches();
        RemoteSettingSaveGame* s = RemoteSettingSaveGame::GetInstance();
        engine.RunFrames(60);
        EXPECT_EQ(RemoteSettingsService::Shared().answeredFetches(), answered) << file;
        EXPECT_EQ(s->speedUpLevel, 12) << file;
        EXPECT_FLOAT_EQ(s->replayValue, 2.5f) << file;
        EXPECT_EQ(s->listNumbLuckySpinByZone, (std::vector<int>{30, 20})) << file;
        EXPECT_EQ(p.GetInt("SpeedUpLevel", 0), 12) << file;
        // The service itself must hold no value either and hand back the fallback 7; the 12 above
        // came from the preferences alone.
        EXPECT_EQ(RemoteSettingsService::Shared().GetInt("SpeedUpLevel", 7), 7) << file;
        // Without this the second round would get the instance of the first, which has already
        // read its values, and would prove nothing about the second file.
        engine::Destroy(s->gameObject());
        engine.RunFrames(1);
    }
}

}  // namespace
