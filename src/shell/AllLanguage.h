#pragma once
// The text table "all_language": one row per key with a text per language.
//
//   {"listLanguageModels": [
//     {"stt": "1", "Key": "close", "English": "Close", "VietNamese": "", ...}, ...]}
//
// Every field is text; a missing field reads as empty, a field of another
// type is an error.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::shell {

struct LanguageModel {
    std::string stt;
    std::string Key;
    std::string English, VietNamese, Brazilian, Chinese, Indonesian, Russian, Thai, German, Japanese;

    // The column of a language by its name, or nullptr for another name.
    const std::string* Column(std::string_view language) const;
    std::string* Column(std::string_view language);
};

struct AllLanguage {
    std::vector<LanguageModel> listLanguageModels;

    // The nine language columns, in table order.
    static constexpr std::array<std::string_view, 9> kLanguages = {
        "English", "VietNamese", "Brazilian", "Chinese", "Indonesian", "Russian", "Thai", "German", "Japanese"};

    // The position of a language in kLanguages, or -1 for another name.
    static int LanguageIndex(std::string_view language);

    // False with `error` when the text is not such a table.
    static bool Parse(std::string_view json, AllLanguage& out, std::string& error);
};

}  // namespace quorvel::shell
