#pragma once
// The quest, event and calendar screens on their own: each scene loads the
// game as a start does, on a throwaway save with the progress that shows
// the screen, opens the home hub and then the screen.
namespace quorvel::app {

void RegisterQuestsPreviewScenes();

}  // namespace quorvel::app
