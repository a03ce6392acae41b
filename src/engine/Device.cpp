/*
 * Tells the game about the machine it runs on: a lasting device id, memory size, language, version
 * and network state, along with the flags that end a run. The device id is read from the data
 * folder, or made from random bytes and written there when no valid one exists, and then cached
 * for the process. Simple flags are atomics, while the failure text and the cached id each have a
 * mutex.
 */
#include "engine/Device.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>

#include "engine/DataFolder.h"
#include "engine/Log.h"

#ifndef QUORVEL_VERSION
// Used only when the build does not define the version itself.
#define QUORVEL_VERSION "0.0.0"
#endif

namespace engine {
namespace {

std::atomic<bool> g_quit{false};
std::atomic<bool> g_reachable{true};

// Fills `out` from the kernel's generator (getrandom, else /dev/urandom).
bool SecureRandomBytes(uint8_t* out, size_t size) {
    size_t got = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so it is
    // repeated until the buffer is full. Other errors lead to the device file, which fills the
    // buffer again from the start.
    while (got < size) {
        ssize_t n = ::getrandom(out + got, size - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        got += static_cast<size_t>(n);
    }
    if (got == size) return true;

    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, out + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    return got == size;
}

// Writes 16 random bytes as 32 lowercase hex digits, the form IsWellFormedDeviceId accepts; byte
// 0xa7 becomes "a7". Empty when no random bytes could be had.
std::string NewDeviceId() {
    std::array<uint8_t, 16> bytes{};
    if (!SecureRandomBytes(bytes.data(), bytes.size())) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (uint8_t b : bytes) {
        id += kHex[b >> 4];
        id += kHex[b & 0x0f];
    }
    return id;
}

// Reads at most a few hundred bytes: a well-formed file is 33.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(256, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer puts the stream in a failed state, but gcount still tells how
    // many bytes arrived. A longer file is cut to 256 bytes, which is still too long to pass as an
    // id.
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

struct LanguageEntry {
    std::string_view code;
    std::string_view name;
};

// ISO 639-1 codes (plus the old "in" for Indonesian) of the game's languages.
constexpr LanguageEntry kLanguages[] = {
    {"en", "English"},    {"fr", "French"},     {"de", "German"},   {"es", "Spanish"},
    {"pt", "Portuguese"}, {"ru", "Russian"},    {"ja", "Japanese"}, {"ko", "Korean"},
    {"zh", "Chinese"},    {"vi", "Vietnamese"}, {"th", "Thai"},     {"id", "Indonesian"},
    {"in", "Indonesian"}, {"it", "Italian"},    {"tr", "Turkish"},  {"ar", "Arabic"},
};

// The plain C locale names no language. The dot and '@' forms cover names such as "C.UTF-8"
// without catching other names that merely begin with C.
bool IsCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("C@");
}

}  // namespace

namespace {
// 0 means no override, and SetSystemMemoryMB stores any negative number as 0 too.
std::atomic<int> g_memoryOverrideMB{0};
}  // namespace

void Device::SetSystemMemoryMB(int megabytes) { g_memoryOverrideMB.store(megabytes > 0 ? megabytes : 0); }

int Device::SystemMemoryMB() {
    if (const int forced = g_memoryOverrideMB.load(); forced > 0) return forced;
    // Pages times page size, multiplied in 64 bits: 4194304 pages of 4096 bytes are 16384 MB.
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return static_cast<int>(static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) / (1024u * 1024u));

    // Fallback when sysconf gives no answer. The amount is in kB and the division rounds down; 0
    // means the size could not be found.
    std::ifstream in("/proc/meminfo");
    std::string name;
    uint64_t kb = 0;
    std::string unit;
    while (in >> name >> kb >> unit) {
        if (name == "MemTotal:") return static_cast<int>(kb / 1024u);
    }
    return 0;
}

bool Device::IsWellFormedDeviceId(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!hex) return false;
    }
    return true;
}

// Returns the stored id, or makes and stores a new one when the file is missing, unreadable or
// malformed. A failed write is only logged: the caller still gets a usable id, but the next run
// will not find it. Empty only when there is no random source.
std::string Device::DeviceId(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kDeviceIdFile;
    std::error_code ec;
    const bool present = std::filesystem::exists(file, ec);
    if (present) {
        auto text = ReadSmallFile(file);
        if (text) {
            std::string_view id = *text;
            // Only one line feed is removed, so a file ending in a carriage return and line feed
            // counts as damaged.
            if (id.ends_with('\n')) id.remove_suffix(1);
            if (IsWellFormedDeviceId(id)) return std::string(id);
        }
    }

    std::string id = NewDeviceId();
    if (id.empty()) {
        Log::Error("Device: no random source for the device id");
        return {};
    }
    if (present) Log::Warning("Device: damaged device id file " + file.string() + ", made a new id");
    // The error code is not looked at here, because without the folder the write below fails and
    // logs the reason.
    std::filesystem::create_directories(folder, ec);
    std::string error;
    if (!WriteFileAtomically(file, id + "\n", 0600, error)) Log::Error("Device: " + error);
    return id;
}

std::string Device::DeviceId() {
    static std::mutex mutex;
    static std::filesystem::path cachedFolder;
    static std::string cachedId;
    // Held across the file work as well, so two threads asking first cannot each make a different
    // id.
    std::lock_guard lock(mutex);
    const std::filesystem::path folder = DataFolder::Path();
    // A change of data folder brings that folder's own id. An empty id is not treated as cached,
    // so a failure is tried again on the next call.
    if (cachedId.empty() || folder != cachedFolder) {
        cachedId = DeviceId(folder);
        cachedFolder = folder;
    }
    return cachedId;
}

std::string Device::LanguageNameForLocale(std::string_view locale) {
    if (locale.empty() || IsCLocale(locale)) return {};
    // Keeps what stands before the first separator, or the whole text if there is none:
    // "pt_BR.UTF-8" gives "pt", which is Portuguese. An unknown code gives an empty name.
    size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    for (char& c : code) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (const auto& entry : kLanguages) {
        if (entry.code == code) return std::string(entry.name);
    }
    return {};
}

std::string Device::LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
    auto value = [&](const char* name) -> std::string_view {
        const char* v = getenv(name);
        return v != nullptr ? std::string_view(v) : std::string_view();
    };
    // The first of these that is not empty decides the locale; unset and empty count the same.
    std::string_view locale = value("LC_ALL");
    if (locale.empty()) locale = value("LC_MESSAGES");
    if (locale.empty()) locale = value("LANG");
    if (locale.empty() || IsCLocale(locale)) return "English";

    // LANGUAGE is a colon-separated list in order of preference, consulted only after the C locale
    // has been ruled out. With "sv:fr" the unknown "sv" is passed over and French is returned.
    // Empty items are skipped, and if nothing matches the locale itself is tried.
    std::string_view list = value("LANGUAGE");
    while (!list.empty()) {
        size_t colon = list.find(':');
        std::string name = LanguageNameForLocale(list.substr(0, colon));
        if (!name.empty()) return name;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    std::string name = LanguageNameForLocale(locale);
    return name.empty() ? "English" : name;
}

std::string Device::SystemLanguage() {
    return LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
}

void Device::RequestQuit() { g_quit.store(true); }
bool Device::QuitRequested() { return g_quit.load(); }
namespace {
std::mutex g_failureMutex;
std::string g_failure;
}  // namespace

// Resets both the quit flag and the failure text, so an earlier run's reason does not show up in
// the next.
void Device::ClearQuitRequest() {
    g_quit.store(false);
    std::lock_guard lock(g_failureMutex);
    g_failure.clear();
}

void Device::ReportRunFailure(const std::string& reason) {
    std::lock_guard lock(g_failureMutex);
    // The first reason is kept and later ones are dropped. An empty reason is stored as "failed",
    // since empty text means that no failure was reported.
    if (g_failure.empty()) g_failure = reason.empty() ? "failed" : reason;
}

// Returns a copy made under the lock, so the caller's text does not change with later reports.
std::string Device::RunFailure() {
    std::lock_guard lock(g_failureMutex);
    return g_failure;
}

std::string Device::AppVersion() { return QUORVEL_VERSION; }

// Nothing is probed here: the answer is true until SetNetworkReachable says otherwise.
bool Device::IsNetworkReachable() { return g_reachable.load(); }
void Device::SetNetworkReachable(bool reachable) { g_reachable.store(reachable); }

void Device::OpenURL(std::string_view url) { Log::Info("OpenURL: " + std::string(url)); }

}  // namespace engine
