/*
 * Hands out translated texts and keeps three things in step when the language changes: the
 * localization service, curLanguage and the saved preference. At start RestoreSavedLanguage goes
 * through the same setLanguage path as a later choice.
 */
#include "shell/Lang.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "engine/Preferences.h"
#include "shell/CreateLanguage.h"
#include "shell/LocalizationManager.h"

namespace quorvel::shell {
Lang* Lang::GetInstance() {
    return GameSession::Current().GetOrMake<Lang>([] { return std::make_shared<Lang>(); });
}

std::string Lang::getString(const std::string& name) const {
    std::optional<std::string> text = LocalizationManager::Shared().GetTranslation(name, true);
    // A missing key "shop" comes back as "#shop#".
    if (!text || text->empty()) return "#" + name + "#";
    return *text;
}

bool Lang::IsShipped(const std::string& language) {
    auto lower = [](std::string_view v) {
        std::string out(v);
        std::transform(out.begin(), out.end(), out.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return out;
    };
    // Both sides are lowered, so "english" matches a shipped "English".
    for (std::string_view file : CreateLanguage::kWriteOrder)
        if (lower(file) == lower(language)) return true;
    return false;
}

void Lang::RestoreSavedLanguage() {
    const std::string saved = engine::Preferences::Shared().GetString(kSaveLanguageKey);
    // A saved name that is empty or not shipped is replaced by English, and setLanguage writes
    // that choice back over the preference.
    setLanguage(!saved.empty() && IsShipped(saved) ? saved : std::string(LocalizationManager::kFallbackLanguage));
}

void Lang::setLanguage(const std::string& language) {
    LocalizationManager::Shared().SetCurrentLanguage(language);
    curLanguage = language;
    engine::Preferences& prefs = engine::Preferences::Shared();
    prefs.SetString(kSaveLanguageKey, language);
    prefs.Save();
}

}  // namespace quorvel::shell
