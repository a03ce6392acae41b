/*
 * Keeps one temporary save folder per process and loads the game on it. The path is chosen on
 * first request and held in a static that the load's caller and the removal share; an empty path
 * means there is nothing to remove.
 */
#include "app/PreviewSave.h"

#include <unistd.h>
#include <string>
#include <system_error>

#include "app/PlayLevel.h"
#include "data/GameDataManager.h"
#include "data/GamePrefabsManager.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace quorvel::app {
namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

std::filesystem::path PreviewSaveFolder() {
    std::filesystem::path& folder = Folder();
    if (folder.empty()) {
        // The process id keeps two runs at once apart. What an ended process with the same id left
        // behind is deleted, and a failure to delete is ignored.
        folder = std::filesystem::temp_directory_path() / ("quorvel-preview-" + std::to_string(getpid()));
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    return folder;
}

void RemovePreviewSave() {
    std::filesystem::path& folder = Folder();
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    // Clearing the path makes a second call return early.
    folder.clear();
}

// The folder is taken by value so that it lives in the coroutine, but `loaded` is a reference and
// must outlive the routine.
engine::Routine LoadGameOnPreviewSave(std::filesystem::path folder, bool ownPreferences, bool& loaded) {
    using data::GameDataManager;
    loaded = false;
    std::string error;
    if (!engine::DataFolder::Ensure(folder, error)) {
        engine::Log::Error("Preview: " + error);
        co_return;
    }
    // The data folder is switched before the load below, which would otherwise run on the folder
    // set earlier.
    engine::DataFolder::Set(folder);
    if (ownPreferences) engine::Preferences::Shared().Open(folder);
    if (!data::GamePrefabsManager::GetInstance())
        engine::GameObject::Create("GamePrefabsManager")->AddComponent<data::GamePrefabsManager>();
    co_await LoadGameAsLaunch();
    if (!GameDataManager::startError.empty()) {
        engine::Log::Error("Preview: the game data did not load: " + GameDataManager::startError);
        co_return;
    }
    loaded = true;
}

}  // namespace quorvel::app
