#include "shell/Lang.h"

#include <memory>

#include "engine/Preferences.h"
#include "shell/LocalizationManager.h"

namespace quorvel {
namespace {

std::unique_ptr<Lang>& Slot() {
    static std::unique_ptr<Lang> lang;
    return lang;
}

}  // namespace

Lang* Lang::instance = nullptr;

Lang* Lang::getInstance() {
    if (!Slot()) {
        Slot() = std::make_unique<Lang>();
        instance = Slot().get();
    }
    return instance;
}

void Lang::ResetForNewRun() {
    Slot().reset();
    instance = nullptr;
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
