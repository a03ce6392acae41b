#pragma once
// The throwaway save of the preview scenes: a folder of its own in the
// system's temporary folder, made on first use and removed when the program
// ends, also when it ends on an error.
#include <filesystem>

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

}  // namespace quorvel::app
