#pragma once
// The localization service: the current language and its texts by term.
//
// A language's texts come from the packed resource "Language/<language>"
// (a JSON object from term to text, packed). A term that the current
// language lacks, or has as an empty text, is looked up in English; when
// English has nothing either the answer is empty and the caller decides what
// to show. Dictionaries load on first use and stay loaded. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::shell {

class LocalizationManager {
public:
    static constexpr const char* kFallbackLanguage = "English";
    static constexpr const char* kResourceFolder = "Language/";

    using Dictionary = std::map<std::string, std::string, std::less<>>;

    static LocalizationManager& Shared();

    void SetCurrentLanguage(const std::string& language);
    const std::string& currentLanguage() const { return current_; }

    // The text of `term` in the current language (see above). The
    // right-to-left fix-up flag is accepted and has no effect here, and no
    // parameters are substituted.
    std::optional<std::string> GetTranslation(std::string_view term, bool fixForRightToLeft = true);

    // Parses a language file's unpacked JSON text. False with `error` when it
    // is not one object of texts.
    static bool ParseDictionary(std::string_view json, Dictionary& out, std::string& error);

    // Tests and tools: install texts for a language, or forget all.
    void SetDictionary(const std::string& language, Dictionary texts);
    void Clear();

private:
    const Dictionary& Load(const std::string& language);

    std::string current_ = kFallbackLanguage;
    std::map<std::string, Dictionary, std::less<>> loaded_;
};

}  // namespace quorvel::shell
