#pragma once
// The boss PvP selection popup's template, which the home popup hub makes.

namespace quorvel::bossmodes {

inline constexpr const char* kPopupBossPVPSelect = "PopupBossPVPSelect";

void RegisterBossPvpTemplates();

}  // namespace quorvel::bossmodes
