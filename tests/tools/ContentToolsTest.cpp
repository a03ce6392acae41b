// The shipped content, checked end to end through quorvel-tools:
// check-content on the real packed content, its error reports on damaged
// copies, and generate-levels reproducing the committed level files.
#include <gtest/gtest.h>

#include "support/Files.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/StringToolbox.h"
#include "support/Process.h"

using testsupport::ReadAll;
using testsupport::WriteAll;
namespace {

namespace fs = std::filesystem;
using testsupport::RunProgram;
using testsupport::TempFolder;

// Three roots: kContent is the committed source with the balance tables and level files, kAssets
// the packaged assets, kGenerated the content as packed by the build. Tests copy from them into
// temporary folders and make their changes there.
const fs::path kContent = fs::path(QUORVEL_SOURCE_DIR) / "content";
const fs::path kAssets = fs::path(QUORVEL_SOURCE_DIR) / "assets";
const fs::path kGenerated = QUORVEL_GENERATED_ASSET_ROOT;

}  // namespace

// Given no folders, the tool checks the ones it takes by default. The counts in the first list are
// pinned: the line break in "items material: 40\n" keeps 400 from matching. The labels in the
// second list may carry whatever number the content has.
TEST(CheckContent, TheShippedContentLoadsAndFitsTogether) {
    const auto r = RunProgram("quorvel-tools", {"check-content"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    for (const char* line : {"main heros: 4\n", "allies heros: 9\n", "items material: 40\n", "levels in list: 100\n",
                             "check-content: ok\n"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
    for (const char* label : {"items weapon: ", "items armor: ", "items artifact: ", "enemy count: "}) {
        EXPECT_NE(r.out.find(label), std::string::npos) << label;
    }
}

// A copy of the packed content with one file changed: check-content names the
// file and the key of the first fault and exits 1.
TEST(CheckContent, ReportsTheFirstFaultWithItsFileAndKey) {
    // One damage and the report it must cause. `edit` changes the parsed document in place;
    // `packed` says that the file holds Base64 zip text, which must be unpacked before the edit
    // and packed again after it. `expected` is searched for within the error output, so it may
    // stop before the end of the message. Level files end in .txt on disk, while the reports call
    // them .json.
    struct Case {
        const char* name;
        std::string file;  // relative to the generated root
        void (*edit)(nlohmann::json&);
        bool packed;
        const char* expected;
    } cases[] = {
        {"stamina of a new player", "data/game_configuration.json", [](nlohmann::json& j) { j["initialEnergy"] = 50; },
         false, "check-content: error: data/game_configuration: initialEnergy:"},
        {"wrong kind of value", "data/gameCharacters.json",
         [](nlohmann::json& j) { j["listCharacters"][0]["damage"] = "strong"; }, false,
         "check-content: error: gameCharacters: listCharacters[0].damage"},
        {"enemy without a goal", "Level/Level_1_1.txt",
         [](nlohmann::json& j) { j["listEnemyGoal"] = nlohmann::json::array(); }, true,
         "check-content: error: Level/Level_1_1.json: listWaveLevel[0].listEnemy[0].enemyID: has no EnemyGoal"},
        {"drop of a material that does not exist", "Level/Level_2_4.txt",
         [](nlohmann::json& j) { j["listBonusMaterial"][0]["materialId"] = 699; }, true,
         "check-content: error: Level/Level_2_4.json: listBonusMaterial[0].materialId: no such material"},
        {"last wave smaller than the one before", "Level/Level_2_2.txt",
         [](nlohmann::json& j) {
             // Keeps only the first enemy of the last wave, so the wave is weak but not empty. The
             // index 2 in the expected report counts from zero and means the third wave.
             auto& last = j["listWaveLevel"].back()["listEnemy"];
             last.erase(last.begin() + 1, last.end());
         },
         true, "check-content: error: Level/Level_2_2.json: listWaveLevel[2]: weaker than the wave before"},
        {"zone ends without its boss", "Level/Level_3_10.txt",
         [](nlohmann::json& j) {
             // The flag is cleared in all waves, so no boss is left anywhere in the stage.
             for (auto& w : j["listWaveLevel"])
                 for (auto& e : w["listEnemy"]) e["isBoss"] = false;
         },
         true, "check-content: error: Level/Level_3_10.json: listWaveLevel: the last stage of a zone ends with a boss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const fs::path root = tmp.path();
        // Each case starts from a fresh copy. The tool reports the first fault, so damage left by
        // an earlier case could hide the one under test.
        fs::copy(kGenerated, root, fs::copy_options::recursive);
        const fs::path target = root / c.file;
        std::string text = ReadAll(target);
        // Without unpacking, the JSON parser below would throw on the Base64 text.
        if (c.packed) text = quorvel::shell::StringToolbox::Base64ZipDecodeString(text);
        nlohmann::json doc = nlohmann::json::parse(text);
        c.edit(doc);
        text = doc.dump();
        if (c.packed) text = quorvel::shell::StringToolbox::Base64ZipEncodeString(text);
        WriteAll(target, text);

        // The assets folder is passed unchanged beside the damaged content root, so the edit is
        // the one difference from the shipped files.
        const auto r = RunProgram("quorvel-tools", {"check-content", kAssets.string(), root.string()});
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        // A fault must also keep the closing success line from being printed.
        EXPECT_EQ(r.out.find("check-content: ok"), std::string::npos);
    }
}

TEST(GenerateLevels, ReproducesTheCommittedLevelFiles) {
    // The generator works in a copy, so the committed files it is compared with stay untouched.
    // Level isn't copied: the level files found there later were written by this run.
    TempFolder tmp;
    const fs::path out = tmp.path();
    fs::copy(kContent / "balance", out / "balance", fs::copy_options::recursive);
    fs::copy(kContent / "data", out / "data", fs::copy_options::recursive);
    const auto r = RunProgram("quorvel-tools", {"generate-levels", out.string()});
    // Stops here when the generator fails, as the comparisons below need its output.
    ASSERT_EQ(r.exitCode, 0) << r.err;

    EXPECT_EQ(ReadAll(out / "data" / "ListAllLevel.json"), ReadAll(kContent / "data" / "ListAllLevel.json"));
    int compared = 0;
    // Walks the generated side, so a generated file without a committed counterpart stops the test
    // at the ASSERT below.
    for (const auto& entry : fs::directory_iterator(out / "Level")) {
        const fs::path committed = kContent / "Level" / entry.path().filename();
        ASSERT_TRUE(fs::exists(committed)) << committed;
        // Compares text byte for byte, so a change in formatting or key order fails as well as a
        // change in value.
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(committed)) << entry.path().filename();
        ++compared;
    }
    // The loop can't notice a level the generator left out; the count does.
    EXPECT_EQ(compared, 102);  // 100 campaign levels, the tutorial and the trial
}

TEST(GenerateLevels, RefusesATableThatNamesAnUnknownEnemy) {
    TempFolder tmp;
    const fs::path out = tmp.path();
    fs::copy(kContent / "balance", out / "balance", fs::copy_options::recursive);
    fs::copy(kContent / "data", out / "data", fs::copy_options::recursive);
    nlohmann::json table = nlohmann::json::parse(ReadAll(out / "balance" / "difficulty.json"));
    // Index 2 is the third zone, which is why the expected error names Level_3_1, the first level
    // of that zone.
    table["zones"][2]["roster"][0]["enemyID"] = 999;
    WriteAll(out / "balance" / "difficulty.json", table.dump());
    const auto r = RunProgram("quorvel-tools", {"generate-levels", out.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Level_3_1: roster names enemy 999, which has no definition"), std::string::npos) << r.err;
}

namespace {

// Unpacks a language file, changes its texts and packs it again.
void EditLanguage(const fs::path& file, const std::function<void(nlohmann::json&)>& change) {
    using quorvel::shell::StringToolbox;
    // Language files are packed like the level files. A file that doesn't parse throws here and
    // fails the test before anything is written back.
    nlohmann::json texts = nlohmann::json::parse(quorvel::shell::StringToolbox::Base64ZipDecodeString(ReadAll(file)));
    change(texts);
    WriteAll(file, quorvel::shell::StringToolbox::Base64ZipEncodeString(texts.dump()));
}

// check-content on one folder holding everything (the packaged assets and
// the packed content together), with one change each.
TEST(CheckContent, ChecksOnlyTheFolderItIsGivenLanguagesIncluded) {
    TempFolder tmp;
    // A subfolder, because the damaged copies are made beside it in the same temporary folder;
    // copying a folder into itself would not work.
    const fs::path all = tmp.Path() / "all";
    fs::copy(kAssets, all, fs::copy_options::recursive);
    // Copied second with overwrite_existing, so the packed content wins where both trees hold the
    // same path.
    fs::copy(kGenerated, all, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The undamaged folder must pass first; otherwise the failures below would prove nothing about
    // the changes. With a single folder argument, assets and content are both looked for in it.
    auto r = RunProgram("quorvel-tools", {"check-content", all.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("languages: 9\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("check-content: ok"), std::string::npos) << r.out;

    // Here `change` gets the whole folder, since some cases delete files or the folder itself. An
    // ASSERT inside one of these lambdas leaves just the lambda: the test is marked as failed, but
    // the loop goes on and still runs the tool.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        std::string expected;
    } cases[] = {
        {"folder missing", [](const fs::path& d) { fs::remove_all(d); }, ": no such folder"},
        {"data file missing", [](const fs::path& d) { ASSERT_TRUE(fs::remove(d / "data/gameEnemies.json")); },
         "gameEnemies"},
        {"level missing", [](const fs::path& d) { ASSERT_TRUE(fs::remove(d / "Level/Level_2_3.txt")); }, "Level_2_3"},
        {"language missing", [](const fs::path& d) { ASSERT_TRUE(fs::remove(d / "Language/German.json")); },
         "check-content: error: Language/German.json: (file): language file is missing"},
        {"language not packed", [](const fs::path& d) { WriteAll(d / "Language/Thai.json", "{\"a\":\"b\"}"); },
         "check-content: error: Language/Thai.json: (file): "},
        {"language not texts",
         [](const fs::path& d) {
             // Packed correctly and valid JSON, but a list instead of an object of texts, so the
             // fault lies in the content and not in the packing.
             WriteAll(d / "Language/Russian.json", quorvel::shell::StringToolbox::Base64ZipEncodeString("[1]"));
         },
         "check-content: error: Language/Russian.json: (file): "},
        // An offered language that lacks a text, or changes its placeholders.
        {"language lacks a text",
         [](const fs::path& d) {
             // Erasing the key here and emptying the text in the next case must give the same
             // report: "has no text".
             EditLanguage(d / "Language/German.json", [](nlohmann::json& t) { t.erase("close"); });
         },
         "check-content: error: Language/German.json: close: has no text"},
        {"language text empty",
         [](const fs::path& d) { EditLanguage(d / "Language/Thai.json", [](nlohmann::json& t) { t["close"] = ""; }); },
         "check-content: error: Language/Thai.json: close: has no text"},
        {"language placeholders",
         [](const fs::path& d) {
             // The text is present and not empty, and {1} is its sole placeholder, so the report
             // has to come from comparing placeholders.
             EditLanguage(d / "Language/Japanese.json",
                          [](nlohmann::json& t) { t["zone_buff_damage_des"] = "ヒーローのダメージ +{1}%"; });
         },
         "check-content: error: Language/Japanese.json: zone_buff_damage_des: has other placeholders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the folder name, so names must be unique and usable in a path.
        // Their spaces do no harm, because arguments reach the child as separate strings without a
        // shell.
        const fs::path copy = tmp.Path() / c.name;
        fs::copy(all, copy, fs::copy_options::recursive);
        c.change(copy);
        r = RunProgram("quorvel-tools", {"check-content", copy.string()});
        EXPECT_EQ(r.exitCode, 1) << r.out;
        // The messages of several cases are matched only in part, down to a bare file name such as
        // "Level_2_3".
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("check-content: ok"), std::string::npos) << r.out;
    }
}

// The campaign simulation plays the levels with the table's line-up through
// the real game and writes one row each; bad arguments are refused.
TEST(SimulateCampaign, PlaysTheLevelsItIsGivenAndWritesTheirRows) {
    TempFolder tmp;
    const fs::path out = tmp.Path() / "simulation.md";
    // The game is passed by its full path in the build's program folder. "1-2" is a range of level
    // numbers, from 1 to 2, and not the stage 1-2; the table then lists those two levels as 1-1
    // and 1-2.
    const auto r =
        RunProgram("quorvel-tools", {"simulate-campaign", kContent.string(), testsupport::ProgramPath("quorvel"),
                                     "--levels", "1-2", "--jobs", "2", "--out", out.string()});
    // Without a finished run there is no table to read, so the test stops here.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string table = ReadAll(out);
    EXPECT_NE(table.find("Won 2 of 2 levels played"), std::string::npos) << table;
    EXPECT_NE(table.find("| 1-1 | 1 \u2605"), std::string::npos) << table;
    EXPECT_NE(table.find("| 1-2 | 2 \u2605"), std::string::npos) << table;

    // Each case has one wrong argument and the part of the message that must name it. "5-2" runs
    // backwards, 0 jobs is refused like a word, and 99999999999 is above the 32-bit limit of
    // 2147483647. The last two cases are an option without its value and an option that doesn't
    // exist.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"simulate-campaign", kContent.string()}, "needs CONTENT_DIR and GAME_PROGRAM"},
        {{"simulate-campaign", kContent.string(), "quorvel", "--levels", "5-2"}, "--levels needs FROM-TO"},
        {{"simulate-campaign", kContent.string(), "quorvel", "--mode", "nightmare"}, "--mode needs easy"},
        {{"simulate-campaign", kContent.string(), "quorvel", "--jobs", "x"}, "--jobs needs a number"},
        {{"simulate-campaign", kContent.string(), "quorvel", "--jobs", "0"}, "--jobs needs a number"},
        {{"simulate-campaign", kContent.string(), "quorvel", "--timeout", "99999999999"}, "--timeout needs"},
        {{"simulate-campaign", kContent.string(), "quorvel", "--timeout"}, "--timeout needs a value"},
        {{"simulate-campaign", kContent.string(), "quorvel", "--fast"}, "unknown option '--fast'"},
    };
    for (const auto& c : bad) {
        const auto got = RunProgram("quorvel-tools", c.args);
        // Wrong arguments exit with 2, which tells them apart from the 1 that check-content and
        // generate-levels give for bad content.
        EXPECT_EQ(got.exitCode, 2) << got.err;
        EXPECT_NE(got.err.find(c.error), std::string::npos) << got.err;
    }
}

}  // namespace

namespace {

// A picture, a sound or a skeleton cut short (a broken copy, a full disk at
// install) fails check-content with the file's name; the whole file passes.
TEST(CheckContent, RefusesPicturesSoundsAndSkeletonsCutShort) {
    // One copy serves all cases here: each cuts a single file, runs the check and puts the file
    // back.
    TempFolder tmp;
    const fs::path all = tmp.Path() / "all";
    fs::copy(kAssets, all, fs::copy_options::recursive);
    fs::copy(kGenerated, all, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The cuts range from almost everything gone (0.02) to just the tail missing (0.98), so a
    // check that looks only at the start of a file would not be enough. The same sound is cut at
    // two lengths.
    struct Case {
        const char* file;
        double keep;  // the share of the file that stays
        const char* expected;
    } cases[] = {
        {"skeletons/archer/archer.json", 0.5, "check-content: error: skeletons/archer/archer.json: (file): "},
        {"Sprites/emoji/emoji_0.svg", 0.6, "check-content: error: Sprites/emoji/emoji_0.svg: (file): "},
        {"Sprites/emoji/emoji_3.svg", 0.98, "check-content: error: Sprites/emoji/emoji_3.svg: (file): "},
        {"audio/text_sound.wav", 0.5, "check-content: error: audio/text_sound.wav: (file): "},
        {"audio/text_sound.wav", 0.02, "check-content: error: audio/text_sound.wav: (file): "},
    };
    for (const Case& c : cases) {
        // The share is part of the trace because the sound file appears twice.
        SCOPED_TRACE(std::string(c.file) + " cut to " + std::to_string(c.keep));
        const fs::path target = all / c.file;
        const std::string whole = ReadAll(target);
        // ReadAll gives an empty string for a file it can't open, and cutting an empty text would
        // change nothing.
        ASSERT_FALSE(whole.empty());
        // The product is rounded down to whole bytes: a file of 1001 bytes with a share of 0.5
        // keeps 500.
        WriteAll(target, whole.substr(0, static_cast<size_t>(static_cast<double>(whole.size()) * c.keep)));
        const auto r = RunProgram("quorvel-tools", {"check-content", all.string()});
        // EXPECT rather than ASSERT, so a failed case still reaches the write that restores the
        // file.
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        // Without this, the next case would run on a folder with two faults and might report the
        // wrong one.
        WriteAll(target, whole);
    }
    // A last run on the restored folder shows that the errors came from the cuts. The labels show
    // that pictures, sounds and skeletons were each part of the check.
    const auto r = RunProgram("quorvel-tools", {"check-content", all.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* label : {"pictures: ", "sounds: ", "skeletons: "})
        EXPECT_NE(r.out.find(label), std::string::npos) << label;
}

}  // namespace
