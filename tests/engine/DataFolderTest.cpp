/*
 * Checks where the data folder is looked up, how it is made and tested for writing, and how files
 * are replaced so that a failure leaves the old state. The tests that touch the disk work in a
 * TempFolder and judge a call by its bool, its error text and what is on disk afterwards. The path
 * given to DataFolder::Set outlives a test, so the test that sets it ends with the empty path.
 * ReplaceFileUnflushed leaves the flush to its caller, who gets an UnflushedFile for it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <sstream>

#include "engine/DataFolder.h"
#include "support/Files.h"

using engine::DataFolder;
using testsupport::EnvOverride;
using testsupport::TempFolder;
namespace fs = std::filesystem;
using testsupport::ReadAll;

namespace {

// Counts direct entries: directory_iterator leaves out . and .. and does not go into subfolders,
// so an empty folder gives 0 and one filled subfolder counts as 1.
size_t EntryCount(const fs::path& folder) {
    size_t n = 0;
    for (auto it = fs::directory_iterator(folder); it != fs::directory_iterator(); ++it) ++n;
    return n;
}

}  // namespace

TEST(DataFolder, DefaultFollowsXdgDataHomeOnlyWhenAbsolute) {
    EnvOverride home("HOME", "/home/ada");
    struct Case {
        std::optional<std::string> xdg;
        fs::path expected;
    } cases[] = {
        {"/data/xdg", "/data/xdg/quorvel"},
        {std::nullopt, "/home/ada/.local/share/quorvel"},
        {"", "/home/ada/.local/share/quorvel"},
        {"relative/xdg", "/home/ada/.local/share/quorvel"},
    };
    for (const auto& c : cases) {
        // An empty optional stands for the variable being unset, which must act like an empty or
        // relative value: HOME decides then.
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::Default(), c.expected) << c.xdg.value_or("(unset)");
    }
}

TEST(DataFolder, SetOverridesDefaultAndEmptyGoesBack) {
    EnvOverride xdg("XDG_DATA_HOME", "/data/xdg");
    DataFolder::Set("/somewhere/else");
    EXPECT_EQ(DataFolder::Path(), fs::path("/somewhere/else"));
    DataFolder::Set("");
    EXPECT_EQ(DataFolder::Path(), fs::path("/data/xdg/quorvel"));
}

TEST(DataFolder, EnsureCreatesParentsAndLeavesNoProbe) {
    TempFolder tmp;
    const fs::path target = tmp / "a/b/quorvel";
    // Starts non-empty, so the check below proves that success clears an old message.
    std::string error = "stale";
    ASSERT_TRUE(DataFolder::Ensure(target, error)) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(EntryCount(target), 0u);
    // A second call on the existing folder is fine too.
    EXPECT_TRUE(DataFolder::Ensure(target, error)) << error;
}

TEST(DataFolder, EnsureReportsFolderThatCannotBeMade) {
    TempFolder tmp;
    std::ofstream(tmp / "plainfile") << "x";
    // First the target itself is a plain file, then its parent is; neither path can become a
    // folder.
    for (const fs::path& target : {tmp / "plainfile", tmp / "plainfile/sub"}) {
        std::string error;
        EXPECT_FALSE(DataFolder::Ensure(target, error));
        // rfind with start 0 can match at the front alone, so this is a starts-with test; the
        // system's reason after the colon may vary.
        EXPECT_EQ(error.rfind("cannot create data folder " + target.string() + ": ", 0), 0u) << error;
    }
}

TEST(DataFolder, EnsureReportsFolderThatIsNotWritable) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder tmp;
    const fs::path target = tmp / "readonly";
    fs::create_directory(target);
    // Mode 0500 lets the folder be listed and entered but takes no new entry, so it exists and
    // just the write test can fail.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(DataFolder::Ensure(target, error));
    EXPECT_EQ(error, "data folder " + target.string() + " is not writable");
    fs::permissions(target, fs::perms::owner_all);
}

TEST(WriteFileAtomically, ReplacesContentWithModeAndLeavesNoTemporaryFile) {
    TempFolder tmp;
    const fs::path file = tmp / "f.txt";
    // Longer than the new bytes, so writing over it without cutting it short would leave a visible
    // tail.
    std::ofstream(file) << "old content that is longer";
    std::string error;
    // The length is given because the bytes hold a NUL: 3 + 1 + 5 = 9, where a plain literal would
    // end after 3.
    ASSERT_TRUE(engine::WriteFileAtomically(file, std::string("new\0bytes", 9), 0600, error)) << error;
    EXPECT_EQ(ReadAll(file), std::string("new\0bytes", 9));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(EntryCount(tmp.Path()), 1u);
}

TEST(WriteFileAtomically, FailureKeepsOldStateAndCleansUp) {
    TempFolder tmp;
    // The target is a folder with something in it: the rename must fail.
    const fs::path target = tmp / "busy";
    fs::create_directory(target);
    std::ofstream(target / "inside") << "keep";
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(target, "data", 0644, error));
    EXPECT_EQ(error.rfind("cannot write " + target.string() + ": ", 0), 0u) << error;
    EXPECT_EQ(ReadAll(target / "inside"), "keep");
    // Just the busy folder itself; a leftover temporary file beside it would make 2.
    EXPECT_EQ(EntryCount(tmp.Path()), 1u);

    // A missing folder is an error, not a crash.
    EXPECT_FALSE(engine::WriteFileAtomically(tmp / "no/such/folder/f", "data", 0644, error));
    EXPECT_FALSE(error.empty());
}

TEST(ReplaceFileUnflushed, TheNewFileIsInPlaceBeforeItsFlush) {
    TempFolder tmp;
    struct Case {
        const char* name;
        std::optional<std::string> before;  // the file before, if any
        std::string bytes;
    };
    const Case cases[] = {
        {"first write", std::nullopt, "{}\n"},
        {"replacing a longer file", std::string(1000, 'x'), "short"},
        {"binary bytes", "old", std::string("a\0b\0c", 5)},
        {"empty file", "old", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as file name, so each case has its own file and the count after
        // the loop is 4.
        const fs::path file = tmp / c.name;
        if (c.before) std::ofstream(file) << *c.before;
        std::string error;
        engine::UnflushedFile pending;
        ASSERT_TRUE(engine::ReplaceFileUnflushed(file, c.bytes, 0600, pending, error)) << error;
        ASSERT_FALSE(pending.empty());
        EXPECT_EQ(ReadAll(file), c.bytes) << "readable before the flush";
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_TRUE(pending.Flush(error)) << error;
        EXPECT_TRUE(pending.empty());
        EXPECT_TRUE(pending.Flush(error)) << "a second flush has nothing to do";
        EXPECT_EQ(ReadAll(file), c.bytes);
    }
    EXPECT_EQ(EntryCount(tmp.Path()), std::size(cases)) << "no temporary file left";
}

TEST(ReplaceFileUnflushed, FailureKeepsOldStateAndCleansUp) {
    TempFolder tmp;
    const fs::path target = tmp / "busy";
    fs::create_directory(target);
    std::ofstream(target / "inside") << "keep";
    std::string error;
    engine::UnflushedFile pending;
    EXPECT_FALSE(engine::ReplaceFileUnflushed(target, "data", 0644, pending, error));
    // The message names the step that failed: a file cannot be renamed over a folder, while in the
    // missing folder below it is already the create step.
    EXPECT_EQ(error.rfind("cannot write " + target.string() + ": rename: ", 0), 0u) << error;
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(ReadAll(target / "inside"), "keep");
    EXPECT_EQ(EntryCount(tmp.Path()), 1u);

    EXPECT_FALSE(engine::ReplaceFileUnflushed(tmp / "no/such/folder/f", "data", 0644, pending, error));
    EXPECT_NE(error.find(": create: "), std::string::npos) << error;
}
