#pragma once
// Localized text by key. Every text the player reads comes from getString;
// a text that is missing (or empty) shows as "#" + key + "#", never as an
// error.
#include <string>

#include "shell/GameSession.h"

namespace quorvel::shell {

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
    // At start: the language the player chose last ("save_language") when
    // the game ships it, else English.
    void RestoreSavedLanguage();
    // Whether a language file of that name (in any letter case) ships.
    static bool IsShipped(const std::string& language);
};

}  // namespace quorvel::shell
