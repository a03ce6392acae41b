/*
 * Applies the choices made in the settings popup to the running services and stores them in
 * Preferences. Start puts the toggles into their current state and connects listeners, while
 * OnEnable reads the texts. A language change takes two steps: OnChangeLanguage records
 * selectLanguage and previews the change word, and ApplyLanguage switches the localization and
 * tells the host screen.
 */
#include "home/settings/SettingController.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "battle/GamePlayController.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/audio/PlaylistController.h"
#include "home/HomeServices.h"
#include "home/popups/GamePopupController.h"
#include "home/settings/ISettingsHost.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

using engine::Preferences;

// The languages the game ships texts for, each under the name it goes by in
// its own tongue. French and Korean are not offered: no texts of theirs ship.
const std::array<SettingController::Language, 9> SettingController::kLanguages = {{
    {"German", "Veränderung", "Deutsch"},
    {"Vietnamese", "Thay đổi", "Tiếng Việt"},
    {"English", "Change", "English"},
    {"Russian", "менять", "Русский"},
    {"Thai", "เปลี่ยนแปลง", "ไทย"},
    {"Chinese", "更改", "中文"},
    {"Japanese", "変化する", "日本語"},
    {"Brazilian", "mudança", "Português"},
    {"Indonesian", "Perubahan", "Indonesia"},
}};

namespace {

// Works byte by byte. In the default C locale only ASCII letters change, so multi-byte UTF-8 text
// such as Cyrillic stays as it is. The unsigned char parameter matters because toupper is
// undefined for negative values other than EOF.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

}  // namespace

// The sizes are compared first, so std::equal cannot read past the shorter name; then ASCII case
// is ignored. "ENGLISH" gives 2 and "French" gives -1. The result also indexes languageToggles, so
// callers must rule out -1 first.
int SettingController::LanguageIndex(const std::string& name) {
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (same(name, kLanguages[i].name)) return static_cast<int>(i);
    return -1;
}

void SettingController::OnEnable() {
    UpdateSkillAreaButton();
    LoadLanguage();
}

void SettingController::Start() {
    auto& prefs = Preferences::Shared();
    if (auto* t = _toggleFrameRate.get()) {
        ISettingsHost* host = ISettingsHost::GetInstance();
        // The host screen decides the shown state; only without one is the saved value used, where
        // a missing entry counts as on.
        t->SetIsOnWithoutNotify(host ? host->UsesHighFrameRate() : prefs.GetInt("HIGH_FRAME_RATE", 1) == 1);
        // Listeners connected earlier are dropped, so one change runs the handler once.
        t->onValueChanged.Clear();
        t->onValueChanged.Connect([this](bool on) { OnToggleFrameRateChanged(on); });
    }
    shell::SoundManager* sound = shell::SoundManager::GetInstance();
    // Setting these two without notifying is essential: their listeners flip the setting, so a
    // notifying call could switch sound or music merely because the popup opened.
    if (auto* t = _tgSound.get()) t->SetIsOnWithoutNotify(sound->isPlaySound);
    if (auto* t = _tgMusic.get()) t->SetIsOnWithoutNotify(sound->isPlayMusic);
    SetText(_txtVersion, "Version: " + engine::Device::AppVersion());
    if (auto* t = _toggleReviceNotification.get()) {
        t->SetIsOnWithoutNotify(prefs.GetInt("HIGH_FRAME_RATE", 1) > 0);
        t->onValueChanged.Clear();
        t->onValueChanged.Connect([this](bool on) { OnToggleReviceNotification(on); });
    }
    ShowPopupLanguage();
}

void SettingController::LoadLanguage() {
    shell::Lang* lang = shell::Lang::GetInstance();
    SetText(langTitle, Upper(lang->getString("settings")));
    SetText(langSound, Upper(lang->getString("sound")));
    SetText(langMusic, Upper(lang->getString("music")));
    SetText(langSkillArea, Upper(lang->getString("skill_area")));
    SetText(langHightFrameRate, Upper(lang->getString("frame_rate")));
    SetText(langContactUs, Upper(lang->getString("contact_us")));
    SetText(lblLanguage, lang->getString("language"));
    SetText(langChange, lang->getString("change"));
    // The side label is a translated text too and has to follow a language change.
    UpdateSkillAreaButton();
}

void SettingController::UpdateSkillAreaButton() {
    // Zero stands for the right side, any other value for the left.
    const bool left = Preferences::Shared().GetInt("SKILL_AREA") != 0;
    SetText(_txtSkillArea, shell::Lang::GetInstance()->getString(left ? "left" : "right"));
}

void SettingController::OnChangeSound() {
    shell::SoundManager* sound = shell::SoundManager::GetInstance();
    // The service's flag decides the new value, not the toggle's own state; the toggle is set from
    // the flag at the end, so the two cannot drift apart.
    sound->isPlaySound = !sound->isPlaySound;
    Preferences::Shared().SetInt("sound_enabled", sound->isPlaySound ? 1 : 0);
    Preferences::Shared().Save();
    sound->PlayButtonClick();
    if (auto* t = _tgSound.get()) t->SetIsOnWithoutNotify(sound->isPlaySound);
}

void SettingController::OnChangeMusic() {
    shell::SoundManager* sound = shell::SoundManager::GetInstance();
    sound->isPlayMusic = !sound->isPlayMusic;
    Preferences::Shared().SetInt("music_enabled", sound->isPlayMusic ? 1 : 0);
    Preferences::Shared().Save();
    if (sound->isPlayMusic)
        sound->PlayBgMusic();
    else
        engine::PlaylistController::StopAllPlaylists();
    sound->PlayButtonClick();
    if (auto* t = _tgMusic.get()) t->SetIsOnWithoutNotify(sound->isPlayMusic);
}

void SettingController::OnToggleFrameRateChanged(bool on) {
    Preferences::Shared().SetInt("HIGH_FRAME_RATE", on ? 1 : 0);
    engine::Time::SetTargetFrameRate(on ? 60 : 30);
}

void SettingController::OnToggleReviceNotification(bool on) {
    Preferences::Shared().SetInt("HIGH_FRAME_RATE", on ? 1 : 0);
    Preferences::Shared().Save();
}

void SettingController::OnButtonSkillAreaClicked() {
    auto& prefs = Preferences::Shared();
    // The stored value is reduced to 0 or 1 before it is flipped: 0 becomes 1, while 1 or any
    // other nonzero value becomes 0. It is set before the label refresh, which reads it back.
    prefs.SetInt("SKILL_AREA", 1 - (prefs.GetInt("SKILL_AREA") != 0 ? 1 : 0));
    UpdateSkillAreaButton();
    // With no battle controller present, only the preference and the label change.
    if (auto* play = battle::GamePlayController::GetInstance()) play->UpdateSkillUI();
    prefs.Save();
}

void SettingController::ShowPopupLanguage() {
    selectLanguage = shell::Lang::GetInstance()->curLanguage;
    const int i = LanguageIndex(selectLanguage);
    // A current language outside the table leaves the toggles as they are.
    if (i >= 0)
        if (auto* t = languageToggles[static_cast<size_t>(i)].get()) t->SetIsOnWithoutNotify(true);
}

void SettingController::OnChangeLanguage(const std::string& language) {
    selectLanguage = language;
    const int i = LanguageIndex(language);
    // Choosing "German" puts "Veränderung" on the change button while the other texts stay in the
    // current language until ApplyLanguage runs.
    if (i >= 0) SetText(langChange, kLanguages[static_cast<size_t>(i)].changeWord);
}

void SettingController::ApplyLanguage() {
    shell::Lang* lang = shell::Lang::GetInstance();
    if (selectLanguage == lang->curLanguage) return;
    // Only a language of the list, whose texts ship, is applied.
    if (LanguageIndex(selectLanguage) < 0) return;
    // The switch comes first because LoadLanguage asks Lang for its strings; the host is told
    // last, once the new language is in force.
    lang->setLanguage(selectLanguage);
    LoadLanguage();
    if (ISettingsHost* host = ISettingsHost::GetInstance()) host->LanguageChanged();
}

void SettingController::CloseAction() {
    if (GamePopupController* hub = GamePopupController::GetInstance()) hub->ClosePopup();
}

void SettingController::FbAction() { engine::Device::OpenURL(contactUrl); }

void SettingController::InfoAction() {
    const std::string token = Preferences::Shared().GetString("PushToken");
    // A stored token is shown without looking at the network; the connection is tested only when
    // there is none.
    if (!token.empty()) {
        SetText(popupAlertTitle, "Game Token");
        SetText(popupAlertText, token);
        if (engine::GameObject* alert = popupAlert.get()) alert->SetActive(true);
        return;
    }
    if (!shell::VqHelper::checkInternetAvail())
        HomeServices::Get().showAlert("", "Please check your internet connection");
}

void SettingController::CopyToken() { CopyToClipboard(Preferences::Shared().GetString("PushToken")); }

void SettingController::CopyToClipboard(const std::string& s) { HomeServices::Get().copyToClipboard(s); }

}  // namespace quorvel::home
