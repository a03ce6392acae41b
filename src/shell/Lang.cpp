#include "shell/Lang.h"

#include <memory>

#include "engine/Preferences.h"
#include "shell/LocalizationManager.h"

namespace quorvel {
Lang* Lang::getInstance() {
    if (!instance) instance = std::make_shared<Lang>();
    return instance.get();
}

void Lang::ResetForNewRun() { instance.reset(); }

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
