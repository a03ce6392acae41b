#pragma once
// The data folder: where the game keeps what it writes (preferences, the
// device id, the save database, logs of analytics events).
//
// The default is $XDG_DATA_HOME/quorvel, or $HOME/.local/share/quorvel when
// XDG_DATA_HOME is unset, empty or not an absolute path. The command line can
// point it elsewhere with DataFolder::Set.
#include <sys/types.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class DataFolder {
public:
    // Chooses the folder; an empty path goes back to Default().
    static void Set(const std::filesystem::path& path);
    // The chosen folder, or Default() when none was set.
    static std::filesystem::path Path();
    // $XDG_DATA_HOME/quorvel or $HOME/.local/share/quorvel (the home folder
    // comes from the password database when HOME is unset). Empty when no
    // home folder can be found at all.
    static std::filesystem::path Default();

    // Creates the folder (with its parents) when missing and checks that a
    // file can be created and removed in it. On failure returns false and sets
    // `error` to "cannot create data folder <path>: <reason>" or
    // "data folder <path> is not writable".
    static bool Ensure(const std::filesystem::path& path, std::string& error);
    static bool Ensure(std::string& error) { return Ensure(Path(), error); }
};

// Replaces `path` with `bytes` so that a reader sees either the old file or
// the complete new one, even across a crash or power loss: writes a temporary
// file in the same folder, flushes it to disk, renames it over the target and
// flushes the folder. The new file is created with `mode` (less the umask).
// The folder must exist. On failure returns false, sets `error` and leaves the
// old file as it was.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode, std::string& error);

// A file put in place by ReplaceFileUnflushed whose bytes and name may not
// be on the disk yet. Move-only; FlushReplacedFile or Discard closes it.
class UnflushedFile {
public:
    UnflushedFile() = default;
    UnflushedFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    UnflushedFile(UnflushedFile&& other) noexcept { *this = std::move(other); }
    UnflushedFile& operator=(UnflushedFile&& other) noexcept;
    ~UnflushedFile() { Discard(); }
    UnflushedFile(const UnflushedFile&) = delete;
    UnflushedFile& operator=(const UnflushedFile&) = delete;

    bool empty() const { return fd_ < 0; }
    const std::filesystem::path& path() const { return path_; }
    // Closes the file without waiting for the disk (it was replaced again).
    void Discard();
    // Waits until the bytes and the folder entry are on the disk, then
    // closes the file. False (with `error`) when the disk refused.
    bool Flush(std::string& error);

private:
    int fd_ = -1;
    std::filesystem::path path_;
};

// WriteFileAtomically without its waits for the disk: when it returns, every
// reader (and the next run, if this one is killed) sees the complete new file,
// and `out` holds what UnflushedFile::Flush later puts on the disk, so that it
// also lasts through a power loss. Meant for writes made during a frame, with
// the flush done beside it.
bool ReplaceFileUnflushed(const std::filesystem::path& path, std::string_view bytes, mode_t mode, UnflushedFile& out,
                          std::string& error);

}  // namespace engine
