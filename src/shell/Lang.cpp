#include "shell/Lang.h"

#include <memory>

#include "engine/Preferences.h"
#include "shell/LocalizationManager.h"

namespace quorvel {
Lang* Lang::GetInstance() {
    return GameSession::Current().GetOrMake<Lang>([] { return std::make_shared<Lang>(); });
}

std::string Lang::getString(const std::string& name) const {
    std::optional<std::string> text = LocalizationManager::Shared().GetTranslation(name, true);
    if (!text || text->empty()) return "#" + name + "#";
    return *text;
}

void Lang::setLanguage(const std::string& language) {
    LocalizationManager::Shared().SetCurrentLanguage(language);
    curLanguage = language;
    engine::Preferences& prefs = engine::Preferences::Shared();
    prefs.SetString(kSaveLanguageKey, language);
    prefs.Save();
}

}  // namespace quorvel
