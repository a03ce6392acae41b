// The preferences file: any bytes as prefs.json either load or are kept
// aside as damaged with an empty store; what loads saves and loads again to
// the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzQuiet.h"
#include "engine/Preferences.h"

namespace {

// In memory where the system has it: every save syncs the file to disk.
struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/quorvel-fuzz-prefs-XXXXXX"
                                                                        : "/tmp/quorvel-fuzz-prefs-XXXXXX";
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& FolderPath() {
    static const Folder folder;
    return folder.path;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = FolderPath() / engine::Preferences::kFileName;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Preferences first;
    first.Open(FolderPath());
    // Whatever was read (or the empty store) survives a save and a reload.
    first.SetInt("fuzz.touch", 1);
    if (!first.Save()) return 0;
    const std::string saved = Read(file);
    engine::Preferences second;
    if (!second.Open(FolderPath())) std::abort();
    second.SetInt("fuzz.touch", 1);
    if (!second.Save() || Read(file) != saved) std::abort();
    return 0;
}
