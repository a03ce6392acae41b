/*
 * Answers text lookups from per-language dictionaries that are read and parsed once, then kept in
 * a map. GetTranslation goes through Load for the current language and, when that has no usable
 * text, for English. SetDictionary fills the same map, so installed texts take the place of the
 * packed file.
 */
#include "shell/LocalizationManager.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "shell/CreateLanguage.h"

namespace quorvel::shell {

LocalizationManager& LocalizationManager::Shared() {
    static LocalizationManager manager;
    return manager;
}

void LocalizationManager::SetCurrentLanguage(const std::string& language) {
    current_ = language;
    Load(language);
}

bool LocalizationManager::ParseDictionary(std::string_view json, Dictionary& out, std::string& error) {
    // With exceptions turned off, malformed JSON yields a discarded value, which the next check
    // turns into an ordinary error.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Texts gather in a local map, so a bad entry halfway through leaves the caller's dictionary
    // untouched.
    Dictionary texts;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_string()) {
            error = "the text of '" + it.key() + "' is not a string";
            return false;
        }
        texts[it.key()] = it.value().get<std::string>();
    }
    out = std::move(texts);
    return true;
}

const LocalizationManager::Dictionary& LocalizationManager::Load(const std::string& language) {
    if (auto it = loaded_.find(language); it != loaded_.end()) return it->second;
    // The entry is made before the file is read. A missing or damaged file therefore stays cached
    // as an empty dictionary: it is not read again until Clear, and lookups fall through to
    // English.
    Dictionary& texts = loaded_[language];
    std::optional<std::string> json = engine::Resources::LoadPackedText(kResourceFolder + language);
    if (!json) {
        // The settings name a language as players spell it ("Vietnamese");
        // the shipped file may spell it otherwise ("VietNamese").
        auto same = [&language](std::string_view file) {
            // The length is compared first because std::equal reads as many characters of the
            // requested name as the file name has.
            return file.size() == language.size() &&
                   std::equal(file.begin(), file.end(), language.begin(), [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) ==
                              std::tolower(static_cast<unsigned char>(b));
                   });
        };
        for (std::string_view file : CreateLanguage::kWriteOrder)
            if (file != language && same(file))
                json = engine::Resources::LoadPackedText(kResourceFolder + std::string(file));
    }
    if (json) {
        std::string error;
        if (!ParseDictionary(*json, texts, error))
            engine::Log::Error("Localization: language file '" + language + "' is damaged: " + error);
    }
    return texts;
}

std::optional<std::string> LocalizationManager::GetTranslation(std::string_view term, bool) {
    const Dictionary& texts = Load(current_);
    if (auto it = texts.find(term); it != texts.end() && !it->second.empty()) return it->second;
    if (current_ != kFallbackLanguage) {
        // Loading English may insert into the map, but std::map keeps references to its other
        // entries valid.
        const Dictionary& english = Load(kFallbackLanguage);
        if (auto it = english.find(term); it != english.end() && !it->second.empty()) return it->second;
    }
    return std::nullopt;
}

void LocalizationManager::SetDictionary(const std::string& language, Dictionary texts) {
    loaded_[language] = std::move(texts);
}

void LocalizationManager::Clear() {
    // Ends the life of every dictionary reference that Load has returned.
    loaded_.clear();
    current_ = kFallbackLanguage;
}

}  // namespace quorvel::shell
