#pragma once
// The language-file builder: turns the text table "all_language" into one
// packed file per language. Each file holds one line: the pretty-printed JSON
// object from key to text, packed (Base64 of zlib, see StringToolbox). The
// game reads them back as the packed resources "Language/<language>".
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/AllLanguage.h"

namespace quorvel::shell {

class CreateLanguage {
public:
    // The order the files are written in.
    static constexpr std::array<std::string_view, 9> kWriteOrder = {
        "English", "VietNamese", "Brazilian", "Indonesian", "Russian", "Thai", "German", "Chinese", "Japanese"};

    // Key -> text, in the order keys first appear in the table.
    using Dictionary = nlohmann::ordered_json;

    AllLanguage allLanguage;
    Dictionary English = Dictionary::object(), VietNamese = Dictionary::object(), Brazilian = Dictionary::object(),
               Chinese = Dictionary::object(), Indonesian = Dictionary::object(), Russian = Dictionary::object(),
               Thai = Dictionary::object(), German = Dictionary::object(), Japanese = Dictionary::object();

    Dictionary* DictionaryOf(std::string_view language);

    // Fills the nine dictionaries from `table` (a later row with the same key
    // wins) and logs "languageModels: <rows>".
    void Build(const AllLanguage& table);

    // The JSON text of a dictionary, pretty-printed.
    static std::string JsonText(const Dictionary& data);
    // Writes the JSON text, or its packed form, as one line replacing `path`.
    static bool SaveJsonFile(const std::filesystem::path& path, const Dictionary& data, std::string& error);
    static bool SaveZipJsonFile(const std::filesystem::path& path, const Dictionary& data, std::string& error);

    // Reads one table file.
    static bool ReadTable(const std::filesystem::path& tableFile, AllLanguage& table, std::string& error);
    // Reads a table file, or every table file (*.json) of a folder in name
    // order, each subsystem keeping its texts in a file of its own; a key in
    // two files is an error naming both.
    static bool ReadTables(const std::filesystem::path& source, AllLanguage& table, std::string& error);

    // Reads the table file (or folder of table files) and writes "<folder>/<language>.json" for each
    // language in kWriteOrder. Stops at the first failure; files already
    // written stay. `written` receives the paths written.
    bool Run(const std::filesystem::path& tableFile, const std::filesystem::path& folder,
             std::vector<std::filesystem::path>& written, std::string& error);

    // Read-back check: empties the Chinese texts, reads "Language/Chinese"
    // back into them and logs the entry "loading_tip1" as an error line.
    void LoadLanguage();
};

}  // namespace quorvel::shell
