/*
 * Pins down how a resource path becomes a file: which extension wins, which paths are refused, and
 * what is logged on failure. SetUp builds a small asset tree with symbolic links and sets it as
 * the static root; TearDown sets the root back to empty. The loaders, Exists and ResolveWith are
 * then run on the same tree, and LogCapture counts their lines, so an extra or missing log line
 * fails a test as much as a wrong result does.
 */
#include <gtest/gtest.h>
#include <fstream>

#include "engine/Log.h"
#include "engine/Packing.h"
#include "engine/Resources.h"
#include "support/Files.h"

using engine::LogCapture;
using engine::Resources;
namespace fs = std::filesystem;

using testsupport::WriteAll;
namespace {

// An asset root with one file per case, and a folder beside it that the
// root's symbolic links point into.
class ResourcesTest : public ::testing::Test {
protected:
    testsupport::TempFolder tmp;
    fs::path root = tmp / "assets";
    fs::path outside = tmp / "outside";

    void SetUp() override {
        WriteAll(root / "both.json", "json");
        WriteAll(root / "both.txt", "txt");
        WriteAll(root / "only.txt", "txt");
        WriteAll(root / "raw.bytes", "bytes");
        WriteAll(root / "bare", "bare");
        WriteAll(root / "Level/Level_1_0.txt", "level");
        fs::create_directories(root / "folder.json");  // a folder, not a resource
        // Looking up "folder" meets the directory folder.json first and has to pass over it to
        // reach this file.
        WriteAll(root / "folder.txt", "file beside the folder");
        WriteAll(root / "./dot/name.json", "dot");
        WriteAll(outside / "secret.txt", "secret");
        fs::create_symlink(outside / "secret.txt", root / "escape.txt");
        // A path through this link, such as outdir/secret, has no ".." in it, so its text alone
        // gives no sign that it leaves the root.
        fs::create_symlink(outside, root / "outdir");
        fs::create_symlink(root / "only.txt", root / "alias.txt");
        Resources::SetRoot(root);
    }
    void TearDown() override { Resources::SetRoot(""); }
};

}  // namespace

TEST_F(ResourcesTest, TextTriesExtensionsInOrder) {
    struct Case {
        const char* path;
        const char* text;
    } cases[] = {
        {"both", "json"},
        {"only", "txt"},
        {"raw", "bytes"},
        {"bare", "bare"},
        {"Level/Level_1_0", "level"},
        {"folder", "file beside the folder"},
        {"./dot/name", "dot"},
        {"alias", "txt"},  // a link that stays inside the root is fine
    };
    LogCapture cap;
    for (const auto& c : cases) {
        auto text = Resources::LoadText(c.path);
        ASSERT_TRUE(text.has_value()) << c.path;
        EXPECT_EQ(*text, c.text) << c.path;
        EXPECT_TRUE(Resources::Exists(c.path)) << c.path;
    }
    EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
    // Held as std::string because one case has a zero byte inside: 4 characters, the zero and 5
    // more make the length of 10. As a C string it would end after "only", which names an existing
    // file.
    const std::string cases[] = {
        "/etc/passwd",
        (root / "only").string(),
        "../outside/secret",
        "Level/../../outside/secret",
        "Level/../only",  // ".." is refused even when it would stay inside
        "..",
        "Level\\Level_1_0",
        std::string("only\0.json", 10),
        "",
        "escape",         // a link to a file outside
        "outdir/secret",  // a link to a folder outside
    };
    for (const auto& p : cases) {
        SCOPED_TRACE(p);
        LogCapture cap;
        std::string shown;
        // The log writes a zero byte as a backslash and a 0, so the expected line is built the
        // same way. Other characters, the backslash included, stay as they are.
        for (char ch : p) shown += ch == '\0' ? std::string("\\0") : std::string(1, ch);
        const std::string refused = "Resources: refused path '" + shown + "'";

        // The empty extension stands for the path exactly as given.
        EXPECT_EQ(Resources::ResolveWith(p, {".txt", ""}), fs::path());
        EXPECT_TRUE(cap.Has(refused));
        // Drops the line from ResolveWith, so the count of 3 below covers LoadText, LoadPackedText
        // and Exists with one refusal each. The total of 3 shows that no "not found" line follows
        // a refusal.
        cap.Clear();
        EXPECT_FALSE(Resources::LoadText(p).has_value());
        EXPECT_FALSE(Resources::LoadPackedText(p).has_value());
        EXPECT_FALSE(Resources::Exists(p));
        EXPECT_EQ(cap.Count(refused), 3u);
        EXPECT_EQ(cap.Lines().size(), 3u);
    }
}

TEST_F(ResourcesTest, MissingResourceGivesNulloptAndOneErrorLine) {
    LogCapture cap;
    EXPECT_FALSE(Resources::LoadText("Level/Level_9_9").has_value());
    EXPECT_FALSE(Resources::Exists("Level/Level_9_9"));
    EXPECT_FALSE(Resources::Exists("Level"));  // a folder is not a resource
    // One load and two Exists calls failed, yet there is one line: Exists is silent about a
    // missing resource, though it does log a refused path.
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_EQ(cap.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(cap.Lines()[0].text, "Resources: not found 'Level/Level_9_9'");
}

TEST_F(ResourcesTest, ResolveWithUsesTheGivenExtensions) {
    WriteAll(root / "Sprites/hero.svg", "<svg/>");
    WriteAll(root / "Sprites/hero.png", "png");
    // The result has its links resolved, so the expected path goes through canonical too; the
    // temporary folder may itself lie behind a link.
    EXPECT_EQ(Resources::ResolveWith("Sprites/hero", {".png", ".svg"}), fs::canonical(root / "Sprites/hero.png"));
    EXPECT_EQ(Resources::ResolveWith("Sprites/hero", {".svg", ".png"}), fs::canonical(root / "Sprites/hero.svg"));
    EXPECT_EQ(Resources::ResolveWith("Sprites/hero", {".webp"}), fs::path());
    // Both image files are there, but Exists goes by its own extensions and not by those handed to
    // ResolveWith.
    EXPECT_FALSE(Resources::Exists("Sprites/hero"));
}

TEST_F(ResourcesTest, PackedTextIsUnpacked) {
    const std::string text = R"({"name": "Level 1", "note": "héllo"})";
    // The added newline checks that white space after the packed text does no harm.
    WriteAll(root / "Language/English.txt", engine::packing::PackText(text) + "\n");
    // Valid Base64 around bytes that are no zlib stream, so decoding succeeds and the failure
    // comes from unpacking.
    WriteAll(root / "Language/Broken.txt", engine::packing::Base64Encode("not a zlib stream"));
    LogCapture cap;
    EXPECT_EQ(Resources::LoadPackedText("Language/English"), text);
    EXPECT_TRUE(cap.Lines().empty());

    EXPECT_FALSE(Resources::LoadPackedText("Language/Broken").has_value());
    EXPECT_FALSE(Resources::LoadPackedText("Language/Missing").has_value());
    ASSERT_EQ(cap.Lines().size(), 2u);
    // rfind with position 0 tests for a prefix; the reason after the colon is left open.
    EXPECT_EQ(cap.Lines()[0].text.rfind("Resources: cannot unpack 'Language/Broken': ", 0), 0u);
    EXPECT_EQ(cap.Lines()[1].text, "Resources: not found 'Language/Missing'");
}

TEST_F(ResourcesTest, CheckRootTellsWhetherTheFolderIsThere) {
    std::string error;
    EXPECT_TRUE(Resources::CheckRoot(error)) << error;
    // One path does not exist and the other is a plain file; both count as a missing folder.
    for (const fs::path& bad : {tmp / "nowhere", root / "bare"}) {
        Resources::SetRoot(bad);
        EXPECT_FALSE(Resources::CheckRoot(error));
        EXPECT_EQ(error, "asset folder " + bad.string() + " not found");
    }
    // An empty root selects the default that was set at build time.
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), fs::path(QUORVEL_DEFAULT_ASSET_ROOT));
}
