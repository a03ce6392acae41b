/*
 * Turns rows of translated texts into one key-to-text dictionary per language and writes each as a
 * packed file. Run() drives the whole path: ReadTables() gathers rows, Build() spreads them over
 * the dictionary members, and SaveZipJsonFile() serialises, packs and writes each member. Failures
 * travel back as false with a message in `error`. LoadLanguage() goes the other way for Chinese
 * alone.
 */
#include "shell/CreateLanguage.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "shell/StringToolbox.h"

namespace quorvel::shell {

// Looks the language up in a table of member pointers. The table must keep the order
// LanguageIndex() counts in, or texts land in another language's dictionary. An unknown name gives
// null; otherwise the pointer leads into this object and lives as long as it does.
CreateLanguage::Dictionary* CreateLanguage::DictionaryOf(std::string_view language) {
    // In the order of AllLanguage::kLanguages.
    static constexpr std::array<Dictionary CreateLanguage::*, 9> kDictionaries = {
        &CreateLanguage::English, &CreateLanguage::VietNamese, &CreateLanguage::Brazilian,
        &CreateLanguage::Chinese, &CreateLanguage::Indonesian, &CreateLanguage::Russian,
        &CreateLanguage::Thai,    &CreateLanguage::German,     &CreateLanguage::Japanese};
    const int i = AllLanguage::LanguageIndex(language);
    return i < 0 ? nullptr : &(this->*kDictionaries[static_cast<size_t>(i)]);
}

void CreateLanguage::Build(const AllLanguage& table) {
    allLanguage = table;
    engine::Log::Debug("languageModels: " + std::to_string(allLanguage.listLanguageModels.size()));
    // Assigning to a known key replaces its text but keeps its place: rows a=1, b=2, a=3 give a=3,
    // b=2. The dictionaries are not emptied first, so keys from an earlier Build() remain.
    for (const LanguageModel& row : allLanguage.listLanguageModels) {
        for (std::string_view language : AllLanguage::kLanguages) {
            (*DictionaryOf(language))[row.Key] = *row.Column(language);
        }
    }
}

std::string CreateLanguage::JsonText(const Dictionary& data) { return data.dump(2); }

namespace {

// The text of `data`, or nothing with the error named after `path`.
std::optional<std::string> TryJsonText(const std::filesystem::path& path, const CreateLanguage::Dictionary& data,
                                       std::string& error) {
    // dump() throws on strings that are not valid UTF-8. Catching it here makes the save fail
    // before the file at `path` is touched.
    try {
        return CreateLanguage::JsonText(data);
    } catch (const nlohmann::json::exception& e) {
        error = path.string() + ": " + e.what();
        return std::nullopt;
    }
}

bool WriteLine(const std::filesystem::path& path, const std::string& text, std::string& error) {
    return engine::WriteFileAtomically(path, text, 0644, error);
}

}  // namespace

bool CreateLanguage::SaveJsonFile(const std::filesystem::path& path, const Dictionary& data, std::string& error) {
    const std::optional<std::string> text = TryJsonText(path, data, error);
    return text && WriteLine(path, *text, error);
}

bool CreateLanguage::SaveZipJsonFile(const std::filesystem::path& path, const Dictionary& data, std::string& error) {
    const std::optional<std::string> text = TryJsonText(path, data, error);
    return text && WriteLine(path, quorvel::shell::StringToolbox::Base64ZipEncodeString(*text), error);
}

bool CreateLanguage::ReadTable(const std::filesystem::path& tableFile, AllLanguage& table, std::string& error) {
    std::ifstream in(tableFile, std::ios::binary);
    if (!in) {
        error = "cannot read " + tableFile.string();
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (!AllLanguage::Parse(buffer.str(), table, error)) {
        error = tableFile.string() + ": " + error;
        return false;
    }
    return true;
}

bool CreateLanguage::ReadTables(const std::filesystem::path& source, AllLanguage& table, std::string& error) {
    std::error_code ec;
    // A missing path is not a directory either, so it falls through to ReadTable(), which reports
    // it as unreadable.
    if (!std::filesystem::is_directory(source, ec)) return ReadTable(source, table, error);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(source, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // If the folder can't be opened, the iterator starts at its end and the loop is skipped, so
    // the error shows only here.
    if (ec) {
        error = "cannot list " + source.string() + ": " + ec.message();
        return false;
    }
    if (files.empty()) {
        error = source.string() + ": no text table (*.json)";
        return false;
    }
    // Directory order is unspecified; sorting keeps the row order, and with it the key order in
    // the output, the same from run to run.
    std::sort(files.begin(), files.end());
    // A key belongs to one file; within a file a later row still wins.
    std::map<std::string, std::filesystem::path> owner;
    for (const auto& file : files) {
        AllLanguage part;
        if (!ReadTable(file, part, error)) return false;
        for (LanguageModel& row : part.listLanguageModels) {
            // emplace() leaves the first owner in place, so a repeated key is compared with the
            // file that claimed it: twice in a.json passes, once each in a.json and b.json stops
            // the read.
            auto [it, fresh] = owner.emplace(row.Key, file);
            if (!fresh && it->second != file) {
                error = "text key '" + row.Key + "' is in both " + it->second.filename().string() + " and " +
                        file.filename().string();
                return false;
            }
            // The row is moved only after the check, since the owner map and the message both need
            // row.Key.
            table.listLanguageModels.push_back(std::move(row));
        }
    }
    return true;
}

bool CreateLanguage::Run(const std::filesystem::path& tableFile, const std::filesystem::path& folder,
                         std::vector<std::filesystem::path>& written, std::string& error) {
    AllLanguage table;
    // Reading comes before the folder is created, so a bad table leaves the output side untouched.
    if (!ReadTables(tableFile, table, error)) return false;
    Build(table);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    // Each name must be one LanguageIndex() knows, because the pointer from DictionaryOf() is
    // dereferenced directly.
    for (std::string_view language : kWriteOrder) {
        const std::filesystem::path path = folder / (std::string(language) + ".json");
        if (!SaveZipJsonFile(path, *DictionaryOf(language), error)) return false;
        written.push_back(path);
    }
    return true;
}

void CreateLanguage::LoadLanguage() {
    // Emptied first, so a missing or malformed resource leaves an empty object and not the earlier
    // texts.
    Chinese = Dictionary::object();
    if (std::optional<std::string> json = engine::Resources::LoadPackedText("Language/Chinese")) {
        // With exceptions turned off, malformed JSON comes back as a discarded value, which
        // is_object() rejects along with arrays and plain values.
        Dictionary back = Dictionary::parse(*json, nullptr, false);
        if (back.is_object()) Chinese = std::move(back);
    }
    const auto it = Chinese.find("loading_tip1");
    engine::Log::Debug(it != Chinese.end() && it->is_string() ? it->get<std::string>() : std::string());
}

}  // namespace quorvel::shell
