/*
 * Tests the key-value store against a real folder: one Preferences writes and saves, and a second
 * one opened on the same folder must read the same values, so a value counts as kept only once it
 * has been through the file. Open has to succeed before Save can. Fixture tests share one
 * temporary folder per test, while the kill test makes a folder for each case. Where log lines
 * matter, a LogCapture is created before the call under test, so that it sees everything that call
 * reports.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <bit>
#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "support/Files.h"

using engine::LogCapture;
using engine::Preferences;
namespace fs = std::filesystem;
using testsupport::ReadAll;

using testsupport::WriteAll;
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    testsupport::TempFolder tmp;
    fs::path File() const { return tmp / Preferences::kFileName; }
    fs::path BadFile() const { return tmp / (std::string(Preferences::kFileName) + Preferences::kDamagedSuffix); }
};

}  // namespace

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    // The values are ones a text format easily loses. 16777217 is 2^24 + 1, which a float cannot
    // hold, so the literal is already 16777216 here. JSON has no number form for the infinities or
    // NaN.
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f,
                            16777217.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    {
        // The inner scope destroys this store before q opens, so q can get the values only from
        // disk.
        Preferences p;
        ASSERT_TRUE(p.Open(tmp.Path()));
        p.SetInt("totalCoins", 1234567);
        p.SetInt("min", std::numeric_limits<int>::min());
        p.SetString("name", "Zoë — 勇者 🏰 مرحبا");
        p.SetString("", "empty key");
        for (size_t i = 0; i < std::size(floats); ++i) p.SetFloat("f" + std::to_string(i), floats[i]);
        ASSERT_TRUE(p.Save());
    }
    Preferences q;
    ASSERT_TRUE(q.Open(tmp.Path()));
    EXPECT_EQ(q.GetInt("totalCoins"), 1234567);
    EXPECT_EQ(q.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(q.GetString("name"), "Zoë — 勇者 🏰 مرحبا");
    EXPECT_EQ(q.GetString(""), "empty key");
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The default of 42 is not in the list, so a lost key cannot pass for a stored value.
        float got = q.GetFloat("f" + std::to_string(i), 42.0f);
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(got)) << i;
        } else {
            // Compares bits because == treats -0.0f and 0.0f as equal, and a lost sign would go
            // unnoticed. NaN goes through the other branch, since its exact bits are not promised.
            EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(floats[i])) << i;
        }
    }
}

TEST_F(PreferencesTest, AKeyHoldsOneTypeAtATime) {
    Preferences p;
    ASSERT_TRUE(p.Open(tmp.Path()));
    p.SetInt("k", 5);
    // A read as another type gives the caller's default and never converts: the stored 5 does not
    // come back as 5.0f.
    EXPECT_EQ(p.GetFloat("k", 9.5f), 9.5f);
    EXPECT_EQ(p.GetString("k", "dflt"), "dflt");
    p.SetString("k", "text");
    EXPECT_EQ(p.GetInt("k", -1), -1);
    EXPECT_EQ(p.GetString("k"), "text");
    p.SetFloat("k", 2.5f);
    ASSERT_TRUE(p.Save());

    Preferences q;
    ASSERT_TRUE(q.Open(tmp.Path()));
    // The file groups values by type, so an int or text entry left behind by the earlier sets
    // would show up in the next two reads as 5 or "text".
    EXPECT_EQ(q.GetFloat("k"), 2.5f);
    EXPECT_EQ(q.GetInt("k", 7), 7);
    EXPECT_EQ(q.GetString("k", "d"), "d");
    EXPECT_TRUE(q.HasKey("k"));
    EXPECT_FALSE(q.HasKey("other"));
    EXPECT_EQ(q.GetInt("other"), 0);
    EXPECT_EQ(q.GetFloat("other"), 0.0f);
    EXPECT_EQ(q.GetString("other"), "");
}

TEST_F(PreferencesTest, DeletionsArePersisted) {
    Preferences p;
    ASSERT_TRUE(p.Open(tmp.Path()));
    p.SetInt("a", 1);
    p.SetString("save_language", "French");
    p.SetFloat("c", 3.0f);
    p.SetInt("d", 4);
    ASSERT_TRUE(p.Save());

    p.DeleteKey("d");
    // Deleting a key that does not exist is allowed and does not spoil the following save.
    p.DeleteKey("missing");
    ASSERT_TRUE(p.Save());
    Preferences q;
    ASSERT_TRUE(q.Open(tmp.Path()));
    EXPECT_FALSE(q.HasKey("d"));
    EXPECT_TRUE(q.HasKey("a"));

    // Works on the store q loaded from disk, so a and c must also vanish from the file once q is
    // saved.
    q.DeleteAllExcept("save_language");
    ASSERT_TRUE(q.Save());
    Preferences r;
    ASSERT_TRUE(r.Open(tmp.Path()));
    EXPECT_FALSE(r.HasKey("a"));
    EXPECT_FALSE(r.HasKey("c"));
    EXPECT_EQ(r.GetString("save_language"), "French");

    r.DeleteAll();
    EXPECT_FALSE(r.HasKey("save_language"));
    ASSERT_TRUE(r.Save());
    Preferences s;
    ASSERT_TRUE(s.Open(tmp.Path()));
    EXPECT_FALSE(s.HasKey("save_language"));
}

TEST_F(PreferencesTest, MissingFileIsAnEmptyStoreWithoutNoise) {
    LogCapture cap;
    Preferences p;
    EXPECT_TRUE(p.Open(tmp.Path()));
    EXPECT_FALSE(p.HasKey("x"));
    EXPECT_TRUE(cap.Lines().empty());
    // Open alone does not create the file.
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    std::string good;
    {
        Preferences p;
        ASSERT_TRUE(p.Open(tmp.Path()));
        p.SetInt("totalCoins", 100);
        p.SetString("name", "Ada");
        ASSERT_TRUE(p.Save());
        // Read while p is still alive: the file has its content as soon as Save returns.
        good = ReadAll(File());
    }
    // One bad entry condemns the whole file, even if the rest is readable. The number cases are
    // valid JSON that does not fit the type: 3000000000 is above the int maximum of 2147483647,
    // and 1e300 is above the float maximum of about 3.4e38.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"torn write", good.substr(0, good.size() / 2)},
        {"empty file", ""},
        {"not json", "\x01\x02garbage"},
        {"not an object", "[1, 2]"},
        {"unknown section", R"({"bool": {"a": true}})"},
        {"int holding text", R"({"int": {"a": "x"}})"},
        {"int out of range", R"({"int": {"a": 3000000000}})"},
        {"int holding a fraction", R"({"int": {"a": 1.5}})"},
        {"float out of range", R"({"float": {"a": 1e300}})"},
        {"float holding junk text", R"({"float": {"a": "big"}})"},
        {"string holding a number", R"({"string": {"a": 1}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwrites the repaired file of the previous round. The copy kept aside from that round
        // is still there too, so from the second case on, Open has to replace an existing copy.
        WriteAll(File(), c.bytes);
        LogCapture cap;
        Preferences p;
        EXPECT_FALSE(p.Open(tmp.Path()));
        EXPECT_FALSE(p.HasKey("totalCoins"));
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_TRUE(cap.Has("Preferences: damaged file " + File().string() + ", starting empty (copy kept as " +
                            BadFile().string() + ")"));
        EXPECT_EQ(ReadAll(BadFile()), c.bytes);

        // The store works on, and the next save repairs the file.
        p.SetInt("after", 1);
        ASSERT_TRUE(p.Save());
        Preferences q;
        EXPECT_TRUE(q.Open(tmp.Path()));
        EXPECT_EQ(q.GetInt("after"), 1);
    }
}

TEST_F(PreferencesTest, SaveFailuresAreReported) {
    {
        LogCapture cap;
        Preferences unopened;
        // Setting values needs no folder; only Save depends on an earlier Open.
        unopened.SetInt("a", 1);
        EXPECT_FALSE(unopened.Save());
        EXPECT_TRUE(cap.Has("Preferences: cannot save, the store was not opened on a folder"));
    }
    {
        // The "folder" is a plain file, so nothing can be written below it.
        WriteAll(tmp / "plain", "x");
        LogCapture cap;
        Preferences p;
        // The result of Open is not checked here. What counts is that Save fails and logs the
        // reason.
        p.Open(tmp / "plain");
        p.SetInt("a", 1);
        EXPECT_FALSE(p.Save());
        EXPECT_TRUE(cap.Contains("Preferences: cannot write "));
    }
}

TEST_F(PreferencesTest, InvalidUtf8ReadsTheSameBeforeAndAfterARestart) {
    Preferences p;
    ASSERT_TRUE(p.Open(tmp.Path()));
    // The literal is split because a hex escape takes every hex digit that follows: "\xffb" would
    // be read as one escape, not as the byte FF and the letter b.
    p.SetString("s",
                "a\xff"
                "b");
    const std::string before = p.GetString("s");
    // EF BF BD is U+FFFD, the replacement character. It must be there before any save, or the
    // value would change at the next start.
    EXPECT_EQ(before,
              "a\xEF\xBF\xBD"
              "b");
    ASSERT_TRUE(p.Save());
    Preferences q;
    ASSERT_TRUE(q.Open(tmp.Path()));
    EXPECT_EQ(q.GetString("s"), before);
}

TEST_F(PreferencesTest, OpenReplacesWhatTheStoreHeld) {
    Preferences p;
    // Set before Open, so it lives in memory only; Open must drop it rather than merge it with the
    // folder's content.
    p.SetInt("inMemory", 1);
    ASSERT_TRUE(p.Open(tmp.Path()));
    EXPECT_FALSE(p.HasKey("inMemory"));
}

// The store's saves leave the wait for the disk to a thread of their own: a
// game killed right after a save, before that wait is over, keeps the save.
TEST_F(PreferencesTest, AGameKilledRightAfterASaveKeepsIt) {
    struct Case {
        const char* name;
        bool savedBefore;      // a file from an earlier run
        int saves;             // saves in the killed run, the last one holds the value
        bool storeFromParent;  // the killed run uses a store made before its fork
    };
    const Case cases[] = {
        {"the first save of a fresh folder", false, 1, false},
        {"a save over an older file", true, 1, false},
        {"many saves in a row", true, 25, false},
        {"a store copied by fork, with a flush under way", true, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        Preferences parent;
        ASSERT_TRUE(parent.Open(folder.Path()));
        if (c.savedBefore) {
            parent.SetString("older", "kept");
            ASSERT_TRUE(parent.Save());
        }
        // fork copies only the calling thread. In the last case the child therefore inherits the
        // parent's store without the thread that store may have had running, and its saves must
        // work all the same.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences own;
            Preferences& p = c.storeFromParent ? parent : own;
            // The child leaves through _exit so that it does not run the parent's test cleanup.
            // The codes 2, 3 and 4 tell which step went wrong.
            if (!c.storeFromParent && !p.Open(folder.Path())) _exit(2);
            for (int i = 1; i <= c.saves; ++i) {
                p.SetInt("coins", i * 10);
                if (!p.Save()) _exit(3);
            }
            // SIGKILL cannot be caught, so no destructor and no flush runs in the child. The _exit
            // after it is reached only if the signal could not be sent.
            kill(getpid(), SIGKILL);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << status;

        // Lets the parent's own save finish first, so that its work is not mistaken for a leftover
        // of the child in the count below.
        parent.Flush();
        Preferences q;
        ASSERT_TRUE(q.Open(folder.Path()));
        // The last save wins: 25 saves end with 250.
        EXPECT_EQ(q.GetInt("coins"), c.saves * 10);
        EXPECT_EQ(q.GetString("older"), c.savedBefore ? "kept" : "");
        size_t files = 0;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            EXPECT_EQ(entry.path().filename(), Preferences::kFileName) << "nothing half-written left";
            ++files;
        }
        EXPECT_EQ(files, 1u);
    }
}

TEST_F(PreferencesTest, AFlushedSaveIsTheOnlyFileAndReadsBack) {
    {
        Preferences p;
        ASSERT_TRUE(p.Open(tmp.Path()));
        for (int i = 0; i < 50; ++i) {
            // Fifty saves go round seven keys. The last write to k0 is i = 49 and the last to k6
            // is i = 48, which are the values expected after reopening.
            p.SetInt("k" + std::to_string(i % 7), i);
            ASSERT_TRUE(p.Save());
        }
        p.Flush();
        size_t files = 0;
        for (auto it = fs::directory_iterator(tmp.Path()); it != fs::directory_iterator(); ++it) ++files;
        EXPECT_EQ(files, 1u);
        p.SetString("last", "at the end");
        ASSERT_TRUE(p.Save());
    }  // the store goes without a flush of its own
    Preferences q;
    ASSERT_TRUE(q.Open(tmp.Path()));
    EXPECT_EQ(q.GetInt("k0"), 49);
    EXPECT_EQ(q.GetInt("k6"), 48);
    EXPECT_EQ(q.GetString("last"), "at the end");
}
