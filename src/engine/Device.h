#pragma once
// Services of the machine the game runs on: memory, a per-install id, the
// language, quitting, the version, network reachability, opening a web page.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Device {
public:
    static constexpr const char* kDeviceIdFile = "device_id";

    // Physical memory in MB (sysconf, else MemTotal from /proc/meminfo; 0 when
    // neither is known).
    static int SystemMemoryMB();
    // Makes SystemMemoryMB answer `megabytes` (tests of small devices); 0
    // gives the machine's own figure back.
    static void SetSystemMemoryMB(int megabytes);

    // A random 128-bit id for this install, as 32 lowercase hex digits, kept in
    // the data folder in "device_id" (mode 0600). Made on the first call, read
    // on every later one; a file that does not hold a well-formed id is
    // replaced by a new id and a warning is logged. DeviceId() uses
    // DataFolder::Path() and remembers the answer for that folder; the
    // overload with a folder reads the file every time.
    static std::string DeviceId();
    static std::string DeviceId(const std::filesystem::path& folder);
    // True for 32 lowercase hex digits.
    static bool IsWellFormedDeviceId(std::string_view id);

    // The language of the user as an English name ("English", "French", ...).
    // Read like message catalogues are: LC_ALL, else LC_MESSAGES, else LANG
    // gives the locale; when it is set and is not C/POSIX, LANGUAGE (a colon
    // list) comes first. "English" for C, POSIX, nothing set, or a language
    // the game does not know.
    static std::string SystemLanguage();
    // The same with a stand-in for getenv (for tests).
    static std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv);
    // "fr_FR.UTF-8" -> "French"; an empty string for C, POSIX and unknown codes.
    static std::string LanguageNameForLocale(std::string_view locale);

    // The quit flag the app loop reads once per frame.
    static void RequestQuit();
    static bool QuitRequested();
    static void ClearQuitRequest();
    // A failure the run must end with (a headless run exits non-zero): the
    // first one reported is kept. ClearQuitRequest clears it too.
    static void ReportRunFailure(const std::string& reason);
    static std::string RunFailure();

    // The version of this build (QUORVEL_VERSION).
    static std::string AppVersion();

    // Desktop machines count as online; tests and a setting can say otherwise.
    static bool IsNetworkReachable();
    static void SetNetworkReachable(bool reachable);

    // Only logs "OpenURL: <url>"; no program is started.
    static void OpenURL(std::string_view url);
};

}  // namespace engine
