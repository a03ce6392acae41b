#pragma once
// Localized text by key. Every text the player reads comes from getString;
// a text that is missing (or empty) shows as "#" + key + "#", never as an
// error.
#include <string>

#include "shell/GameSession.h"

namespace quorvel {

class Lang {
public:
    static constexpr const char* kSaveLanguageKey = "save_language";

    static Lang* GetInstance();
    // Forgets the object (tests).

    // The language last set.
    std::string curLanguage;

    std::string getString(const std::string& name) const;
    // Switches the localization, remembers the language in curLanguage and
    // the preference "save_language", and saves the preferences.
    void setLanguage(const std::string& language);
};

}  // namespace quorvel
