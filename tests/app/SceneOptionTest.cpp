// `--scene NAME`: the scenes that need the launch's loads run them first, a
// name that is not a scene is refused with the list of scenes, and the
// preview scenes leave no throwaway save behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/PreviewSave.h"
#include "support/Process.h"

using testsupport::RunProgram;
using testsupport::TempFolder;

namespace {

TEST(SceneOption, TheHubAndTheBattleStartAfterTheLaunchsLoads) {
    for (const char* scene : {"Home_scene_2", "GamePlayScene"}) {
        TempFolder tmp;
        auto r = RunProgram("quorvel", {"--headless", "--scene", scene, "--frames", "600", "--data-dir",
                                        (tmp / "data").string(), "--remote-settings", "never"});
        EXPECT_EQ(r.exitCode, 0) << scene << "\n" << r.err;
        EXPECT_NE(r.err.find(std::string("Scene loaded: ") + scene), std::string::npos) << scene << "\n" << r.err;
        EXPECT_EQ(r.err.find("fatal"), std::string::npos) << r.err;
        // The launch's loads come first: nothing reads a table after the text
        // assets are gone.
        EXPECT_EQ(r.err.find("[error]"), std::string::npos) << scene << "\n" << r.err;
    }
}

TEST(SceneOption, AnUnknownNameIsRefusedWithTheSceneList) {
    auto r = RunProgram("quorvel", {"--headless", "--scene", "Hoem", "--frames", "1"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("unknown scene 'Hoem'"), std::string::npos) << r.err;
    for (const char* name : {"Home_scene_2", "GamePlayScene", "Splash", "WorldMap", "CastleScreen"})
        EXPECT_NE(r.err.find(name), std::string::npos) << name << "\n" << r.err;
    EXPECT_EQ(r.err.find("SceneLaunch"), std::string::npos) << r.err;
}

TEST(SceneOption, APreviewSceneRemovesItsThrowawaySaveAtTheEnd) {
    // One preview of each kind: the map's, the store's, the heroes', the
    // quests' and the boss modes'.
    for (const char* scene : {"WorldMap", "StoreGemShop", "HeroesTab", "QuestPanel", "BossLobby"}) {
        TempFolder tmp;
        auto r = RunProgram("quorvel",
                            {"--headless", "--scene", scene, "--frames", "120", "--data-dir", (tmp / "data").string(),
                             "--remote-settings", "never"},
                            "", {"TMPDIR=" + tmp.path()});
        ASSERT_EQ(r.exitCode, 0) << scene << "\n" << r.err;
        EXPECT_NE(r.err.find("Scene loaded: " + std::string(scene)), std::string::npos) << r.err;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.Path()))
            EXPECT_EQ(entry.path().filename(), "data") << scene << " left " << entry.path();
    }
}

TEST(SceneOption, TheThrowawaySaveGoesAlsoWhenTheRunEndsOnAnError) {
    std::filesystem::path folder;
    try {
        quorvel::app::PreviewSaveGuard guard;
        folder = quorvel::app::PreviewSaveFolder();
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "gamedata2.sqlite") << "save";
        throw std::runtime_error("the run failed");
    } catch (const std::runtime_error&) {}
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
