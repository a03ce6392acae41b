/*
 * Checks text lookup across two asset roots, where paths come without an extension. The fixture
 * writes both folders under a temporary one, points the static Resources at them before a test and
 * sets both roots back to the empty path afterwards, so the setting does not carry over. The tests
 * compare the loaded text and also read the captured log, because refusals and misses are reported
 * there too.
 */
#include <gtest/gtest.h>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/Files.h"

using engine::LogCapture;
using engine::Resources;
namespace fs = std::filesystem;

using testsupport::WriteAll;
namespace {

// A main root and a generated root (the build tree's packed content) with
// overlapping and separate files, and a folder outside both.
class ResourcesGeneratedRootTest : public ::testing::Test {
protected:
    testsupport::TempFolder tmp;
    // Members initialize in declaration order, so tmp has to stay above the paths built from it.
    fs::path main = tmp / "assets";
    fs::path generated = tmp / "build-assets";
    fs::path outside = tmp / "outside";

    void SetUp() override {
        WriteAll(main / "data/shared.json", "main");
        WriteAll(main / "ui/only_main.txt", "main only");
        WriteAll(generated / "data/shared.json", "generated");
        WriteAll(generated / "data/shared.txt", "generated txt");
        WriteAll(generated / "Level/Level_1_1.txt", "packed level");
        WriteAll(outside / "secret.txt", "secret");
        // The link's own path lies inside the generated root; following it is what shows that the
        // target does not.
        fs::create_symlink(outside / "secret.txt", generated / "escape.txt");
        Resources::SetRoot(main);
        Resources::SetGeneratedRoot(generated);
    }
    void TearDown() override {
        Resources::SetRoot("");
        Resources::SetGeneratedRoot("");
    }
};

}  // namespace

TEST_F(ResourcesGeneratedRootTest, MainRootWinsAndMissingPathsFallBackToTheGeneratedRoot) {
    struct Case {
        const char* path;
        const char* text;
    } cases[] = {
        {"data/shared", "main"},  // present in both: the main root wins
        {"ui/only_main", "main only"},
        {"Level/Level_1_1", "packed level"},  // only in the generated root
    };
    // A main-root miss that the generated root answers is no error, so the whole loop must log
    // nothing.
    LogCapture cap;
    for (const auto& c : cases) {
        auto text = Resources::LoadText(c.path);
        ASSERT_TRUE(text) << c.path;
        EXPECT_EQ(*text, c.text) << c.path;
    }
    EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(ResourcesGeneratedRootTest, ThePathRulesHoldInTheGeneratedRootToo) {
    LogCapture cap;
    EXPECT_FALSE(Resources::LoadText("escape"));  // a link out of the generated root
    EXPECT_TRUE(cap.Has("Resources: refused path 'escape'"));
    EXPECT_FALSE(Resources::LoadText("../outside/secret"));
    EXPECT_FALSE(Resources::LoadText("data/none"));
    EXPECT_TRUE(cap.Has("Resources: not found 'data/none'"));
}

TEST_F(ResourcesGeneratedRootTest, WithoutAGeneratedRootOnlyTheMainRootCounts) {
    // SetUp has already set a generated root. Clearing it takes away the one place that holds the
    // packed level.
    Resources::SetGeneratedRoot("");
    LogCapture cap;
    EXPECT_FALSE(Resources::Exists("Level/Level_1_1"));
    EXPECT_EQ(Resources::GeneratedRoot(), fs::path());
}
