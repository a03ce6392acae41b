#pragma once
// The throwaway save of the preview scenes: a folder of its own in the
// system's temporary folder, made on first use and removed when the program
// ends, also when it ends on an error.
#include <filesystem>

#include "engine/Routine.h"

namespace quorvel::app {

// The folder, created empty on the first call of the run.
std::filesystem::path PreviewSaveFolder();
// Removes the folder when this run made one; safe to call again.
void RemovePreviewSave();

// Removes the throwaway save when it goes out of scope.
struct PreviewSaveGuard {
    PreviewSaveGuard() = default;
    PreviewSaveGuard(const PreviewSaveGuard&) = delete;
    PreviewSaveGuard& operator=(const PreviewSaveGuard&) = delete;
    ~PreviewSaveGuard() { RemovePreviewSave(); }
};

// Loads the game as a start would, on the save in `folder` (made when
// missing, and the run's data folder from then on). With `ownPreferences`
// the preferences are read from and kept in that folder too; without, the
// run's stay. `loaded` tells whether the game data is there; when the folder
// cannot be made or the data does not load, the reason is logged.
engine::Routine LoadGameOnPreviewSave(std::filesystem::path folder, bool ownPreferences, bool& loaded);

}  // namespace quorvel::app
