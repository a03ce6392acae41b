#include "shell/LocalizationManager.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace quorvel {

LocalizationManager& LocalizationManager::Shared() {
    static LocalizationManager manager;
    return manager;
}

void LocalizationManager::SetCurrentLanguage(const std::string& language) {
    current_ = language;
    Load(language);
}

bool LocalizationManager::ParseDictionary(std::string_view json, Dictionary& out, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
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
    Dictionary& texts = loaded_[language];
    if (std::optional<std::string> json = engine::Resources::LoadPackedText(kResourceFolder + language)) {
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
        const Dictionary& english = Load(kFallbackLanguage);
        if (auto it = english.find(term); it != english.end() && !it->second.empty()) return it->second;
    }
    return std::nullopt;
}

void LocalizationManager::SetDictionary(const std::string& language, Dictionary texts) {
    loaded_[language] = std::move(texts);
}

void LocalizationManager::Clear() {
    loaded_.clear();
    current_ = kFallbackLanguage;
}

}  // namespace quorvel
