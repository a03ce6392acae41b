// Localized look-ups, the language setting and the language-file builder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "shell/AllLanguage.h"
#include "shell/CreateLanguage.h"
#include "shell/GameSession.h"
#include "shell/Lang.h"
#include "shell/LocalizationManager.h"
#include "shell/StringToolbox.h"
#include "support/Files.h"
#include "support/Process.h"

using quorvel::shell::AllLanguage;
using quorvel::shell::CreateLanguage;
using quorvel::shell::Lang;
using quorvel::shell::LocalizationManager;

using testsupport::ReadAll;
namespace {

// The preferences of these tests live in a folder of their own for the run.
void OpenTestPreferences() {
    // Static, because the shared preferences keep using the folder after the test that opened it
    // has ended.
    static testsupport::TempFolder folder;
    // The static initializer runs Open on the first call only. Later tests go on with the same
    // preferences and find the values written before, so each sets the ones it depends on.
    static bool opened = engine::Preferences::Shared().Open(folder.Path());
    (void)opened;
}

class LangFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource root is global to the process; this undoes whatever an earlier test left
        // there.
        engine::Resources::SetRoot("");
        // Dictionaries set by hand must not answer the look-ups of another test in place of the
        // shipped files. The session is reset as well, because it holds the Lang object and its
        // current language.
        LocalizationManager::Shared().Clear();
        quorvel::shell::GameSession::Current().ResetAll();
    }
    void TearDown() override {
        LocalizationManager::Shared().Clear();
        quorvel::shell::GameSession::Current().ResetAll();
    }
};

}  // namespace

TEST_F(LangFixture, MissingOrEmptyTextsShowTheKeyBetweenHashes) {
    LocalizationManager& loc = LocalizationManager::Shared();
    // The two languages differ in where a text is missing, so each step of the look-up is met: the
    // chosen language, then English, then the key between hashes.
    loc.SetDictionary("English", {{"close", "Close"}, {"blank", ""}, {"only_en", "English only"}});
    loc.SetDictionary("German", {{"close", "Schließen"}, {"blank", ""}, {"only_en", ""}});
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    } cases[] = {
        {"English", "close", "Close"},
        {"English", "nothing", "#nothing#"},
        {"English", "blank", "#blank#"},
        {"English", "", "##"},
        {"German", "close", "Schließen"},
        {"German", "only_en", "English only"},  // an empty German text falls back to English
        {"German", "blank", "#blank#"},         // empty in both
        {"German", "nothing", "#nothing#"},
    };
    for (const Case& c : cases) {
        // The language is switched on the manager and Lang is asked afterwards, so a look-up must
        // follow the manager's current language and not one that Lang remembered.
        loc.SetCurrentLanguage(c.language);
        EXPECT_EQ(Lang::GetInstance()->getString(c.key), c.text) << c.language << " " << c.key;
    }
}

TEST_F(LangFixture, SetLanguageRemembersTheLastChoice) {
    OpenTestPreferences();
    Lang* lang = Lang::GetInstance();
    EXPECT_EQ(quorvel::shell::GameSession::Current().Find<Lang>(), lang);
    // Two choices in a row show that the second replaces the first in all three places: Lang, the
    // manager and the stored setting.
    lang->setLanguage("German");
    lang->setLanguage("English");
    EXPECT_EQ(lang->curLanguage, "English");
    EXPECT_EQ(LocalizationManager::Shared().currentLanguage(), "English");
    EXPECT_EQ(engine::Preferences::Shared().GetString(Lang::kSaveLanguageKey), "English");
    // Saved to disk, not only in memory.
    EXPECT_NE(ReadAll(engine::Preferences::Shared().FilePath()).find("\"save_language\": \"English\""),
              std::string::npos);
}

// A start takes the language the player chose last, when its texts ship.
TEST_F(LangFixture, AStartKeepsTheChosenLanguage) {
    OpenTestPreferences();
    Lang* lang = Lang::GetInstance();
    struct Case {
        const char* saved;
        const char* started;
    } cases[] = {{"German", "German"},
                 {"Vietnamese", "Vietnamese"},
                 {"", "English"},
                 {"French", "English"},  // offered once, but no texts of its own ship
                 {"Klingon", "English"}};
    for (const Case& c : cases) {
        // The setting is written directly, as if by an earlier run, without going through
        // setLanguage.
        engine::Preferences::Shared().SetString(Lang::kSaveLanguageKey, c.saved);
        lang->RestoreSavedLanguage();
        // Lang and the manager each keep the language's name. Both are checked, since a fallback
        // to English applied to one alone would leave the menu and the texts disagreeing.
        EXPECT_EQ(lang->curLanguage, c.started) << c.saved;
        EXPECT_EQ(LocalizationManager::Shared().currentLanguage(), c.started) << c.saved;
    }
    engine::Preferences::Shared().SetString(Lang::kSaveLanguageKey, "Japanese");
    lang->RestoreSavedLanguage();
    // The name alone could be right with no texts behind it; a Japanese word proves that the
    // language's file was loaded.
    EXPECT_EQ(lang->getString("close"), "閉じる");
}

TEST_F(LangFixture, TheShippedLanguageFilesHoldTheGameTexts) {
    Lang* lang = Lang::GetInstance();
    LocalizationManager::Shared().SetCurrentLanguage("English");
    EXPECT_EQ(lang->getString("alert_no_coins"), "Not enough coins!");
    EXPECT_EQ(lang->getString("close"), "Close");
    LocalizationManager::Shared().SetCurrentLanguage("German");
    EXPECT_EQ(lang->getString("close"), "Schließen");
    EXPECT_EQ(lang->getString("alert_no_gem"), "Nicht genug Edelsteine!");
    // The capture starts before the switch, so that the report of the missing file is caught
    // whether it comes at the switch or at the look-up.
    engine::LogCapture cap;
    LocalizationManager::Shared().SetCurrentLanguage("Klingon");
    // An unknown language has no texts, so the look-up ends at the English one instead of the key
    // between hashes.
    EXPECT_EQ(lang->getString("close"), "Close");
    EXPECT_TRUE(cap.Contains("Language/Klingon"));
}

TEST(CreateLanguage, LaterRowsWinAndEmptyColumnsStayEmpty) {
    // The key "close" comes twice, and the second row has no German text. That covers a replaced
    // text, a gap in one column and a column missing from every row.
    const std::string table = R"({"listLanguageModels": [
        {"stt": "1", "Key": "close", "English": "Close", "German": "Zu"},
        {"stt": "2", "Key": "open", "English": "Open"},
        {"stt": "3", "Key": "close", "English": "Shut", "German": "Schließen"}]})";
    AllLanguage parsed;
    std::string error;
    ASSERT_TRUE(AllLanguage::Parse(table, parsed, error)) << error;
    engine::LogCapture cap;
    CreateLanguage tool;
    tool.Build(parsed);
    // The log counts rows, not keys: three rows, though only two different keys come out.
    EXPECT_TRUE(cap.Has("languageModels: 3"));
    EXPECT_EQ(tool.English.dump(), R"({"close":"Shut","open":"Open"})");  // first-seen key order
    // "Zu" is replaced by the later "Schließen" but keeps the first place. "open" has no German
    // text and is still written, as an empty string, so each language has the same keys.
    EXPECT_EQ(tool.German.dump(), R"({"close":"Schließen","open":""})");
    EXPECT_EQ(tool.Japanese.dump(), R"({"close":"","open":""})");
}

TEST(CreateLanguage, TablesOfTheWrongShapeAreRefused) {
    // Each text breaks the shape one level deeper: not JSON, no object at the top, a list that is
    // no list, a row that is no object, a key that is no string and a language text that is no
    // string.
    const char* bad[] = {
        "not json",
        "[]",
        R"({"listLanguageModels": {}})",
        R"({"listLanguageModels": [1]})",
        R"({"listLanguageModels": [{"Key": 5}]})",
        R"({"listLanguageModels": [{"Key": "a", "Thai": ["x"]}]})",
    };
    for (const char* text : bad) {
        AllLanguage out;
        std::string error;
        EXPECT_FALSE(AllLanguage::Parse(text, out, error)) << text;
        // A refusal must also give a reason, because the caller has nothing else to show.
        EXPECT_FALSE(error.empty());
    }
}

namespace {
// Writes a text table of one row to `folder` and the language files the tool
// makes from it to `folder`/Language; returns the files written.
std::vector<std::filesystem::path> WriteLanguageFiles(const testsupport::TempFolder& folder, const std::string& row,
                                                      CreateLanguage& tool) {
    const auto tableFile = folder / "all_language.json";
    // The unnamed stream is closed at the end of this statement, so the table is complete on disk
    // before the tool reads it.
    std::ofstream(tableFile) << R"({"listLanguageModels": [)" << row << "]}";
    std::vector<std::filesystem::path> written;
    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failure the callers notice by the number of files.
    EXPECT_TRUE(tool.Run(tableFile, folder / "Language", written, error)) << error;
    return written;
}
}  // namespace

TEST(CreateLanguage, WritesNinePackedOneLineFilesThatReadBack) {
    testsupport::TempFolder folder;
    CreateLanguage tool;
    const auto written =
        WriteLanguageFiles(folder, R"({"stt": "1", "Key": "loading_tip1", "English": "Tip", "Chinese": "提示"})", tool);
    // All nine files are written although the row has text for two languages only; the rest hold
    // the key with an empty text.
    ASSERT_EQ(written.size(), 9u);
    EXPECT_EQ(written.front().filename(), "English.json");
    // The order of the files is fixed: English comes first and Chinese eighth.
    EXPECT_EQ(written[7].filename(), "Chinese.json");
    for (const auto& path : written) {
        const std::string line = ReadAll(path);
        // The JSON inside has line breaks, but the packed file must be a single line without even
        // a final newline.
        EXPECT_EQ(line.find('\n'), std::string::npos) << path;
        // Base64 is undone first and then the compression, which gives back the JSON text.
        const std::string json = quorvel::shell::StringToolbox::Base64ZipDecodeString(line);
        EXPECT_EQ(json.find("{\n  \"loading_tip1\": "), 0u) << json;  // pretty-printed
    }
    // The read-back check logs the Chinese loading tip.
    engine::Resources::SetRoot(folder.Path());
    engine::LogCapture cap;
    // LoadLanguage reads through the resource root set above, so it sees the files just written
    // and not the shipped ones.
    tool.LoadLanguage();
    // Put back before the check, so that the root is restored whatever the check finds.
    engine::Resources::SetRoot("");
    EXPECT_TRUE(cap.Has("提示"));
}

// The settings spell the language "Vietnamese", its file "VietNamese": the
// choice still finds the file.
TEST_F(LangFixture, ALanguageIsFoundWhateverTheCaseOfItsFileName) {
    testsupport::TempFolder folder;
    CreateLanguage tool;
    // The assertion stops the test if the files were not all written, since the look-up below
    // would then fail for another reason.
    ASSERT_EQ(
        WriteLanguageFiles(folder, R"({"stt": "1", "Key": "close", "English": "Close", "VietNamese": "Dong"})", tool)
            .size(),
        9u);
    engine::Resources::SetRoot(folder.Path());
    // The case of the name differs from the file's in one letter, N. An exact comparison would
    // miss the file on a system that tells upper from lower case, and the look-up would fall back
    // to "Close".
    LocalizationManager::Shared().SetCurrentLanguage("Vietnamese");
    EXPECT_EQ(Lang::GetInstance()->getString("close"), "Dong");
    engine::Resources::SetRoot("");
}

// The committed language files are what the tool makes from the committed tables.
TEST(CreateLanguage, CommittedFilesMatchTheTable) {
    const std::filesystem::path source = QUORVEL_SOURCE_DIR;
    AllLanguage table;
    std::string error;
    ASSERT_TRUE(CreateLanguage::ReadTables(source / "content/language", table, error)) << error;
    CreateLanguage tool;
    tool.Build(table);
    // Goes through the tool's own list of languages, so a language added there is checked here
    // without a change to the test.
    for (std::string_view language : AllLanguage::kLanguages) {
        const auto path = source / "assets/Language" / (std::string(language) + ".json");
        const std::string packed = ReadAll(path);
        // A file that is not there reads as empty; stopping here gives the message about the
        // missing file instead of an unpacking error.
        ASSERT_FALSE(packed.empty()) << path << " missing: run quorvel-tools languages";
        // The unpacked texts are compared, not the packed bytes, so a difference shown here is one
        // of content.
        EXPECT_EQ(quorvel::shell::StringToolbox::Base64ZipDecodeString(packed),
                  CreateLanguage::JsonText(*tool.DictionaryOf(language)))
            << path << " is out of date: run quorvel-tools languages";
    }
    // Every key the game looks up has an English text.
    for (const auto& row : table.listLanguageModels) EXPECT_FALSE(row.English.empty()) << row.Key;
}

TEST(CreateLanguage, ToolCommandWritesTheFilesAndFailsOnABadTable) {
    testsupport::TempFolder folder;
    // The command runs as a program of its own on the committed tables and writes to a temporary
    // folder, leaving the committed files alone.
    const auto ok = testsupport::RunProgram(
        "quorvel-tools",
        {"languages", "--table", std::string(QUORVEL_SOURCE_DIR) + "/content/language", "--out", folder / "out"});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_NE(ok.out.find("out/Japanese.json"), std::string::npos) << ok.out;
    // Here the packed bytes themselves must agree. A change to the packing alone, with the same
    // texts, would fail this check though the one above still passes.
    EXPECT_EQ(ReadAll(folder / "out/German.json"),
              ReadAll(std::string(QUORVEL_SOURCE_DIR) + "/assets/Language/German.json"));

    // A lone brace is broken JSON. The command line is right and the work fails, which is exit
    // code 1; an option the tool does not know gives 2.
    std::ofstream(folder / "bad.json") << "{";
    const auto bad =
        testsupport::RunProgram("quorvel-tools", {"languages", "--table", folder / "bad.json", "--out", folder / "x"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("quorvel-tools languages:"), std::string::npos) << bad.err;
    EXPECT_EQ(testsupport::RunProgram("quorvel-tools", {"languages", "--bogus"}).exitCode, 2);
}

// The texts of a folder of tables come from every file; a key in two files is refused.
TEST(CreateLanguage, AFolderOfTablesIsOneTableAndAKeyBelongsToOneFile) {
    testsupport::TempFolder folder;
    // Builds one row by joining text with no escaping, so keys and texts passed here must have no
    // quotes or backslashes.
    auto row = [](const std::string& key, const std::string& english) {
        return R"({"stt":"1","Key":")" + key + R"(","English":")" + english + R"("})";
    };
    std::filesystem::create_directories(folder / "tables");
    std::ofstream(folder / "tables/a.json") << R"({"listLanguageModels":[)" + row("one", "One") + "]}";
    std::ofstream(folder / "tables/b.json") << R"({"listLanguageModels":[)" + row("two", "Two") + "]}";
    // A file that is no table may lie in the folder: were it read, its content would not parse and
    // the call below would fail.
    std::ofstream(folder / "tables/notes.txt") << "not a table";
    AllLanguage table;
    std::string error;
    ASSERT_TRUE(CreateLanguage::ReadTables(folder / "tables", table, error)) << error;
    ASSERT_EQ(table.listLanguageModels.size(), 2u);
    // The rows follow the names of the files, a.json before b.json, so the result does not hang on
    // the order in which the system lists a folder.
    EXPECT_EQ(table.listLanguageModels[0].Key, "one");
    EXPECT_EQ(table.listLanguageModels[1].Key, "two");

    // The same key with another text, in a third file. Within one table a later row wins, but
    // across files there is no order to rely on, so the key is refused.
    std::ofstream(folder / "tables/c.json") << R"({"listLanguageModels":[)" + row("one", "Again") + "]}";
    // A fresh table, so that the rows of the first read cannot be the cause of the clash.
    AllLanguage twice;
    EXPECT_FALSE(CreateLanguage::ReadTables(folder / "tables", twice, error));
    // The message names the key and both files, the earlier one first, so that the double entry
    // can be found without a search.
    EXPECT_EQ(error, "text key 'one' is in both a.json and c.json");
}
