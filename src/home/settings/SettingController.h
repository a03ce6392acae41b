#pragma once
// The settings popup: sound, music, frame rate, the side of the battle's
// skill buttons, the language list, the version, the contact page and the
// support token.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace quorvel::home {

class SettingController : public engine::Component {
public:
    struct Language {
        const char* name;        // the localization's name of it
        const char* changeWord;  // on the change button once chosen
        const char* display;     // on its button in the list, in its own tongue
    };
    static const std::array<Language, 9> kLanguages;
    // The contact page (a setting of the build).
    static inline std::string contactUrl = "https://quorvel.example/contact";

    engine::Ref<engine::ui::Toggle> _tgSound, _tgMusic, _toggleFrameRate, _toggleReviceNotification;
    std::array<engine::Ref<engine::ui::Toggle>, 9> languageToggles;
    engine::Ref<engine::ui::Text> _txtSkillArea, _txtVersion, lblLanguage, langTitle, langSound, langMusic,
        langSkillArea, langHightFrameRate, langContactUs, langChange;
    engine::Ref<engine::GameObject> popupAlert;
    engine::Ref<engine::ui::Text> popupAlertTitle, popupAlertText;
    std::string selectLanguage;

    // The table's row of a language name, or -1.
    static int LanguageIndex(const std::string& name);

    void OnChangeSound();
    void OnChangeMusic();
    void OnToggleFrameRateChanged(bool on);
    void OnButtonSkillAreaClicked();
    void OnToggleReviceNotification(bool on);
    void ShowPopupLanguage();
    void OnChangeLanguage(const std::string& language);
    void ApplyLanguage();
    void CloseAction();
    void FbAction();
    void InfoAction();
    void CopyToken();
    void CopyToClipboard(const std::string& s);
    void LoadLanguage();
    void UpdateSkillAreaButton();

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace quorvel::home
