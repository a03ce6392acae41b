#pragma once
// A fresh data folder for one test: the save database goes there, the
// packaged-database folder is an empty folder of its own, the preferences
// live there too, and the clock stands on a fixed day.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/DataService.h"
#include "data/GamePropertiesManager.h"
#include "data/PlayerManager.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/WorkQueue.h"
#include "shell/GameSession.h"
#include "support/Process.h"

namespace datatest {

using namespace quorvel::data;

class SaveFixture : public ::testing::Test {
protected:
    testsupport::TempFolder tmp;
    std::filesystem::path dataDir = std::filesystem::path(tmp.path()) / "data";
    std::filesystem::path packagedDir = std::filesystem::path(tmp.path()) / "package";
    engine::DateTime now{2026, 3, 14, 10, 30, 0};

    void SetUp() override {
        std::filesystem::create_directories(dataDir);
        std::filesystem::create_directories(packagedDir);
        engine::DataFolder::Set(dataDir);
        DataService::SetPackagedFolder(packagedDir);
        engine::Preferences::Shared().Open(dataDir);
        engine::Preferences::Shared().DeleteAll();
        engine::WallClock::SetNowProvider([this] { return now; });
        engine::WorkQueue::Main().Clear();
        quorvel::shell::GameSession::Current().ResetAll();
    }

    void TearDown() override {
        engine::WorkQueue::Main().RunPending();
        quorvel::shell::GameSession::Current().ResetAll();
        engine::WallClock::ResetNowProvider();
        DataService::SetPackagedFolder("");
        engine::DataFolder::Set("");
    }

    std::string DbPath() const { return dataDir.string() + "/gamedata2.sqlite"; }

    // A connection of the test's own to the save file.
    engine::SqliteConnection Open() const { return engine::SqliteConnection(DbPath()); }

    // What "the next frame" does for the player store's writes.
    static void NextFrame() { engine::WorkQueue::Main().RunPending(); }
};

}  // namespace datatest
