// The developer gallery: reached from the command line, and its scripted
// pointer really drives the widgets through the event system.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "app/AppOptions.h"
#include "app/GalleryScene.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "support/Process.h"

using testsupport::RunProgram;
using testsupport::TempFolder;

namespace {

// ParseArguments hands back the options and an error text together, so success is judged by an
// empty error before the options are read.
TEST(GalleryOptions, SceneFlagNamesTheStartScene) {
    auto ok = quorvel::app::ParseArguments({"--scene", "Gallery"});
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_EQ(ok.options.scene, "Gallery");
    // Two refusals with different words: a flag at the end of the line has no value at all, while
    // "" is a value that is no scene name.
    EXPECT_NE(quorvel::app::ParseArguments({"--scene"}).error.find("--scene needs a value"), std::string::npos);
    EXPECT_NE(quorvel::app::ParseArguments({"--scene", ""}).error.find("scene name"), std::string::npos);
    EXPECT_TRUE(quorvel::app::ParseArguments({}).options.scene.empty());
}

// A good run and a refused one share the test: the first must exit 0 and leave an image, the
// second must exit 2 and name the scene it was given.
TEST(GalleryProgram, HeadlessScreenshotAndUnknownScene) {
    TempFolder tmp;
    const std::string png = tmp / "gallery.png";
    auto r = RunProgram("quorvel", {"--headless", "--scene", "Gallery", "--frames", "20", "--screenshot", png,
                                    "--data-dir", tmp / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Decoding the file shows that a whole image was written, not just that a file exists. The
    // surface belongs to the test, which frees it below.
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1080);
    SDL_FreeSurface(s);
    auto bad = RunProgram("quorvel", {"--headless", "--scene", "Nowhere", "--frames", "1", "--data-dir", tmp / "data"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("unknown scene 'Nowhere'"), std::string::npos) << bad.err;
}

// This one runs in the test's own process instead of starting the program, so it can read the
// widgets directly. The event system and the input are shared by the whole process, hence the
// reset at both ends.
TEST(GalleryScene, ScriptedPointerClicksTogglesAndTypes) {
    engine::ui::EventSystem::Current().Reset();
    engine::Input::Current().Reset();
    {
        // The inner block ends the engine's life before the last two resets, so no scene object is
        // still using the shared state when it is cleared.
        engine::Engine engine;
        // The engine is built bare here, so the test itself must open each input frame; that is
        // what ends the one-frame press and release flags of the frame before.
        engine.AddHook(engine::Phase::Input, [] { engine::Input::Current().BeginFrame(); });
        quorvel::app::RegisterGalleryScene();
        engine::SceneManager::LoadScene(quorvel::app::kGallerySceneName);
        engine.RunFrames(2);
        // A borrowed pointer into the scene. It is looked up after two frames, once the load has
        // had time to take effect, and must not be used outside this block.
        auto* ctl = engine.FindObjectOfType<quorvel::app::GalleryController>();
        ASSERT_NE(ctl, nullptr);
        // The starting state, so that the same check turning true below proves the scripted click
        // did it.
        EXPECT_FALSE(ctl->autoSkill->isOn());
        engine.RunFrames(330);  // 5.5 s: past the clicks, the drag and the typing
        EXPECT_NE(ctl->playCount->text.find("<b>1</b>"), std::string::npos) << ctl->playCount->text;
        EXPECT_TRUE(ctl->autoSkill->isOn());
        EXPECT_TRUE(ctl->speedTwo->isOn());
        // The slider is dragged by pointer positions, so its end value is compared with a margin:
        // 0.78 to 0.82 passes.
        EXPECT_NEAR(ctl->music->value(), 0.8f, 0.02f);
        EXPECT_EQ(ctl->heroName->text(), "Archer");
        EXPECT_EQ(ctl->zones->NearestIndex(), 2) << "flicked from the second card to the third";
        // The popup is checked in two steps because it opens and closes by itself: open after 392
        // frames in all, shut again after 452.
        engine.RunFrames(60);  // the popup opens
        EXPECT_TRUE(ctl->popupRoot->activeSelf());
        engine.RunFrames(60);  // and CLAIM closes it
        EXPECT_FALSE(ctl->popupRoot->activeSelf());
        EXPECT_EQ(ctl->coinsText->text, "15,000");
    }
    engine::ui::EventSystem::Current().Reset();
    engine::Input::Current().Reset();
}

}  // namespace

TEST(ShellGalleryProgram, RunsThroughEveryPopupAndTheAd) {
    testsupport::TempFolder tmp;
    auto r = testsupport::RunProgram("quorvel", {"--headless", "--scene", "ShellGallery", "--frames", "1500",
                                                 "--data-dir", (tmp / "data").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The lines are looked for one by one in the whole log, so this proves that they came but not
    // in which order.
    for (const char* line : {"Popup shown: popupAddMoney", "Popup shown: popupRating", "Popup shown: loadingPopup",
                             "Popup shown: popupMoney", "Gallery: the ad ended, watched"})
        EXPECT_NE(r.err.find(line), std::string::npos) << line;
    EXPECT_EQ(r.err.find("Routine failed"), std::string::npos) << r.err;
}
