/*
 * Finds and checks the folder for the program's data and replaces files in it without exposing a
 * half-written one. Both replacements go through PutInPlace, which writes a temporary file and
 * renames it over the target. WriteFileAtomically flushes before the rename and then flushes the
 * folder; ReplaceFileUnflushed renames first and hands the open descriptor to an UnflushedFile,
 * whose Flush does the slow part later. Functions that report errors return false with a message
 * in `error`.
 */
#include "engine/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// `mutex` guards `chosen`; an empty `chosen` means that the default folder applies.
struct FolderState {
    std::mutex mutex;
    std::filesystem::path chosen;
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::string ErrnoText(int err) { return std::strerror(err); }

// A name no other writer in this folder uses at the same moment: the process
// id and a per-process counter (O_EXCL catches the rest).
std::string UniqueSuffix() {
    static std::atomic<unsigned long> counter{0};
    return std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(++counter);
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    // write may take fewer bytes than asked: if 4 of 10 go out, the next round starts at the fifth
    // with 6 left.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A bare file name has no parent part, and an empty path cannot be opened as a folder, so "."
// stands in for it.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Best effort: a folder that cannot be opened keeps its entries as the system
// flushes them.
void FlushFolder(const std::filesystem::path& folder) {
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

enum class TempFileEnd { FlushAndClose, KeepOpen };

// The steps both replacements share: writes `bytes` to a fresh temporary file
// beside `path` and renames it over `path`. With FlushAndClose the file is on
// the disk and closed before the rename; with KeepOpen it stays open and
// `keptFd` holds it. On failure returns false with `error` set, removes the
// temporary file and leaves `path` as it was.
bool PutInPlace(const std::filesystem::path& path, std::string_view bytes, mode_t mode, TempFileEnd end, int& keptFd,
                std::string& error) {
    // The temporary file is in the target's own folder because rename cannot cross file systems.
    // For "a.sav", process 812 and the first use, the name is ".a.sav.tmp-812-1".
    const std::filesystem::path temp = FolderOf(path) / ("." + path.filename().string() + ".tmp-" + UniqueSuffix());
    auto fail = [&](const char* step, int err) {
        error = "cannot write " + path.string() + ": " + step + ": " + ErrnoText(err);
        return false;
    };

    // O_EXCL makes the open fail if the name exists, so another writer's file is never
    // overwritten. The process umask can still take bits away from `mode`.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return fail("create", errno);
    if (!WriteAll(fd, bytes)) {
        // Saved first, because close and unlink may change errno before the message is made.
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("write", err);
    }
    if (end == TempFileEnd::FlushAndClose) {
        if (::fsync(fd) != 0) {
            int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return fail("flush", err);
        }
        const int closed = ::close(fd);
        // The descriptor is given up even when close reports an error; -1 keeps the rename's
        // failure path from closing it again.
        fd = -1;
        if (closed != 0) {
            int err = errno;
            ::unlink(temp.c_str());
            return fail("close", err);
        }
    }
    // The switch is a single step: anyone opening `path` gets either the old file or the complete
    // new one.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return fail("rename", err);
    }
    // With FlushAndClose this is -1; with KeepOpen the caller now owns an open descriptor and has
    // to close it.
    keptFd = fd;
    return true;
}

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    // A HOME that is unset or relative is passed over for the user's entry in the password
    // database, since a relative one would depend on the working directory.
    if (home != nullptr && home[0] == '/') return home;
    if (struct passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return {};
}

}  // namespace

void DataFolder::Set(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    // Setting an empty path goes back to the default folder.
    State().chosen = path;
}

std::filesystem::path DataFolder::Path() {
    {
        std::lock_guard lock(State().mutex);
        // The path is copied while the lock is held, so a Set on another thread cannot change it
        // midway.
        if (!State().chosen.empty()) return State().chosen;
    }
    return Default();
}

std::filesystem::path DataFolder::Default() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "quorvel";
    std::filesystem::path home = HomeFolder();
    // Without a home folder the result is empty, which Ensure reports as an error of its own.
    if (home.empty()) return {};
    return home / ".local" / "share" / "quorvel";
}

bool DataFolder::Ensure(const std::filesystem::path& path, std::string& error) {
    const std::string shown = path.string();
    if (path.empty()) {
        error = "cannot create data folder " + shown + ": no folder given and no home folder found";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        error = "cannot create data folder " + shown + ": " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(path, ec)) {
        error = "cannot create data folder " + shown + ": " + (ec ? ec.message() : std::string("not a folder"));
        return false;
    }
    // Creates, writes and removes a real file, which also catches what permission bits do not
    // show, such as a read-only or full disk.
    const std::filesystem::path probe = path / (".write-probe-" + UniqueSuffix());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "data folder " + shown + " is not writable";
        return false;
    }
    bool wrote = WriteAll(fd, "probe");
    ::close(fd);
    bool removed = ::unlink(probe.c_str()) == 0;
    if (!wrote || !removed) {
        error = "data folder " + shown + " is not writable";
        return false;
    }
    error.clear();
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode, std::string& error) {
    int fd = -1;
    if (!PutInPlace(path, bytes, mode, TempFileEnd::FlushAndClose, fd, error)) return false;
    // The rename is only durable once the folder itself is on disk.
    FlushFolder(FolderOf(path));
    error.clear();
    return true;
}

bool ReplaceFileUnflushed(const std::filesystem::path& path, std::string_view bytes, mode_t mode, UnflushedFile& out,
                          std::string& error) {
    int fd = -1;
    // On success the new contents are visible to readers at once, but a power loss can still undo
    // them until Flush has run.
    if (!PutInPlace(path, bytes, mode, TempFileEnd::KeepOpen, fd, error)) return false;
    // Kept open: the flush reaches the renamed file through it.
    out = UnflushedFile(fd, path);
    error.clear();
    return true;
}

UnflushedFile& UnflushedFile::operator=(UnflushedFile&& other) noexcept {
    // Assigning to itself would otherwise close the very descriptor it should keep.
    if (this != &other) {
        Discard();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

void UnflushedFile::Discard() {
    // Closes without flushing: the file stays in place and the system writes it out in its own
    // time.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool UnflushedFile::Flush(std::string& error) {
    // Nothing is held after a move, a Discard or an earlier Flush; that counts as success and
    // leaves `error` untouched.
    if (fd_ < 0) return true;
    // Taken out of the object first, so every way out leaves it empty and the descriptor is closed
    // just once.
    const int fd = std::exchange(fd_, -1);
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        error = "cannot write " + path_.string() + ": flush: " + ErrnoText(err);
        return false;
    }
    ::close(fd);
    FlushFolder(FolderOf(path_));
    error.clear();
    return true;
}

}  // namespace engine
