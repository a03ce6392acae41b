#pragma once
// The second developer gallery: the shell's shared widgets on one board and
// the shared popups, the loading overlay and the ad panel opening one after
// another on a timeline (see kShellGalleryTimeline), so a headless run can
// take a picture of each. Reached with `quorvel --scene ShellGallery`.
namespace quorvel::screens {

inline constexpr const char* kShellGallerySceneName = "ShellGallery";

// Seconds from the scene's start at which each piece opens (each closes
// before the next): add-money notice, rating, reward list (page 1), reward
// list (page 2), loading overlay, money popup, pause popup, rewarded ad.
inline constexpr float kShellGalleryTimeline[] = {2, 4, 7, 10, 12.5f, 14.5f, 16.5f, 18.5f};

void RegisterShellGallery();

}  // namespace quorvel::screens
