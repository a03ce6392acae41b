#pragma once
// The home popups of the settings folder: the settings popup (made by the
// home popup hub) and the profile popup with its statistics page (made by
// the popup host under the name "popupProfile").
namespace quorvel::home {

inline constexpr const char* kProfileTemplate = "popupProfile";

void RegisterSettingsTemplates();

}  // namespace quorvel::home
