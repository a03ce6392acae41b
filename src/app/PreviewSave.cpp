#include "app/PreviewSave.h"

#include <unistd.h>
#include <string>
#include <system_error>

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
    folder.clear();
}

}  // namespace quorvel::app
