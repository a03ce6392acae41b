/*
 * Maps a relative resource path to a real file under one of two roots and reads it. A lookup first
 * checks the text of the path, then appends each extension in turn, resolves symbolic links and
 * confirms that the result still lies in the root. The outcome has three values, because a refused
 * path and a missing one are logged differently and only a missing one moves on to the generated
 * root. The roots are process-wide and may be changed between calls.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/Log.h"
#include "engine/Packing.h"

#ifndef QUORVEL_DEFAULT_ASSET_ROOT
#define QUORVEL_DEFAULT_ASSET_ROOT "assets"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

// One mutex guards both roots. The getters return copies, so nobody holds a reference into this
// state once the lock is released.
struct RootState {
    std::mutex mutex;
    fs::path root = QUORVEL_DEFAULT_ASSET_ROOT;
    fs::path generatedRoot;
};

RootState& State() {
    static RootState state;
    return state;
}

enum class Lookup { Found, Missing, Refused };

// The text form of a path for log lines: NUL bytes shown as "\0".
std::string Shown(std::string_view p) {
    std::string out;
    for (char c : p) {
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out;
}

// The checks that need no file system: relative, '/'-separated, no "..".
bool IsWellFormed(std::string_view p) {
    if (p.empty()) return false;
    if (p.front() == '/') return false;
    if (p.find('\\') != std::string_view::npos) return false;
    if (p.find('\0') != std::string_view::npos) return false;
    // Compares whole parts, so "a/../b" is refused while "a..b/c" passes. The loop also visits the
    // part after the last '/'; start then becomes size + 1, which ends it.
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        if (p.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// True when `inner` is `outer` or lies below it (both canonical).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    // Compared part by part, so /data/assets2 does not count as lying in /data/assets, as it would
    // with a string prefix test.
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // the trailing "" of a path ending in '/'
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

Lookup FindUnder(const fs::path& root, std::string_view relPath, std::span<const std::string_view> extensions,
                 fs::path& found) {
    std::error_code ec;
    // The root is resolved too, so a root that is itself a link still matches the real paths below
    // it.
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) return Lookup::Missing;
    for (std::string_view ext : extensions) {
        std::string name(relPath);
        name += ext;
        const fs::path candidate = root / name;
        const fs::path real = fs::weakly_canonical(candidate, ec);
        if (ec) continue;
        // Checked before existence, and it ends the search: a later extension is not tried after
        // one that leads outside.
        if (!IsWithin(real, realRoot)) return Lookup::Refused;
        // A folder is passed over. This matters for the empty extension, where the bare name may
        // well be that of a folder.
        if (fs::is_regular_file(real, ec)) {
            found = real;
            return Lookup::Found;
        }
    }
    return Lookup::Missing;
}

// The main root first; only a path missing there is looked up in the
// generated root.
Lookup Find(std::string_view relPath, std::span<const std::string_view> extensions, fs::path& found) {
    if (!IsWellFormed(relPath)) return Lookup::Refused;
    const Lookup main = FindUnder(Resources::Root(), relPath, extensions, found);
    if (main != Lookup::Missing) return main;
    const fs::path generated = Resources::GeneratedRoot();
    if (generated.empty()) return Lookup::Missing;
    return FindUnder(generated, relPath, extensions, found);
}

void LogRefused(std::string_view relPath) { Log::Warning("Resources: refused path '" + Shown(relPath) + "'"); }

// Resolves a text resource and reads it; logs one line when it cannot.
std::optional<std::string> LoadTextFile(std::string_view path) {
    fs::path full;
    switch (Find(path, Resources::kTextExtensions, full)) {
        case Lookup::Refused: LogRefused(path); return std::nullopt;
        case Lookup::Missing: Log::Error("Resources: not found '" + Shown(path) + "'"); return std::nullopt;
        case Lookup::Found: break;
    }
    auto text = Resources::ReadFile(full);
    if (!text) Log::Error("Resources: cannot read '" + Shown(path) + "'");
    return text;
}

}  // namespace

void Resources::SetRoot(const fs::path& root) {
    std::lock_guard lock(State().mutex);
    State().root = root.empty() ? fs::path(QUORVEL_DEFAULT_ASSET_ROOT) : root;
}

fs::path Resources::Root() {
    std::lock_guard lock(State().mutex);
    return State().root;
}

void Resources::SetGeneratedRoot(const fs::path& root) {
    std::lock_guard lock(State().mutex);
    State().generatedRoot = root;
}

fs::path Resources::GeneratedRoot() {
    std::lock_guard lock(State().mutex);
    return State().generatedRoot;
}

bool Resources::CheckRoot(std::string& error) {
    const fs::path root = Root();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        error = "asset folder " + root.string() + " not found";
        return false;
    }
    error.clear();
    return true;
}

fs::path Resources::Resolve(std::string_view relPath, std::span<const std::string_view> extensions) {
    fs::path found;
    Lookup result = Find(relPath, extensions, found);
    // A missing file is silent here, so Exists can probe without filling the log; LoadTextFile is
    // the one that reports it as an error.
    if (result == Lookup::Refused) LogRefused(relPath);
    return result == Lookup::Found ? found : fs::path();
}

fs::path Resources::ResolveWith(std::string_view relPath, std::initializer_list<std::string_view> extensions) {
    // The span points into the array behind the initializer list, which lives only as long as the
    // call, so it must not be stored.
    return Resolve(relPath, std::span<const std::string_view>(extensions.begin(), extensions.size()));
}

bool Resources::Exists(std::string_view path) { return Exists(path, kTextExtensions); }

bool Resources::Exists(std::string_view path, std::span<const std::string_view> extensions) {
    return !Resolve(path, extensions).empty();
}

std::optional<std::string> Resources::LoadText(std::string_view path) { return LoadTextFile(path); }

std::optional<std::string> Resources::LoadPackedText(std::string_view path) {
    auto packed = LoadTextFile(path);
    if (!packed) return std::nullopt;
    // An exception from UnpackText becomes a log line and std::nullopt, so callers handle bad data
    // just as they do a missing file.
    try {
        return packing::UnpackText(*packed);
    } catch (const std::exception& e) {
        Log::Error("Resources: cannot unpack '" + Shown(path) + "': " + e.what());
        return std::nullopt;
    }
}

std::optional<std::string> Resources::ReadFile(const fs::path& fullPath) {
    // Binary mode keeps the bytes as stored; text mode would change line endings on Windows.
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets failbit on buffer and not on in, so it gives an empty string and not
    // std::nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(buffer).str();
}

}  // namespace engine
