#pragma once
// Key/value preferences of the player: ints, floats and strings by key.
//
// A key holds one type at a time: setting another type replaces the value, and
// reading a key with the wrong type gives the default. The store lives in
// memory; Save() writes it as "prefs.json" in its folder (atomically, so a
// crash leaves the old file or the new one, never half of one). Open() reads
// the file back; a missing file is an empty store, and a damaged one is kept
// as "prefs.json.bad", logged and replaced by an empty store.
//
// Save() puts the new file in place before it returns, so a game killed
// right after it keeps what it saved; the wait for the disk itself (which
// takes tens of milliseconds on a busy machine) runs on a thread of the
// store's own, beside the frame. Flush() waits for it.
//
// The file is JSON with one object per type:
//   {"float": {"volume": 0.5}, "int": {"totalCoins": 120}, "string": {"name": "Ada"}}
// Floats are written with enough digits to read back bit for bit; the values
// JSON has no form for (NaN, infinities) are written as the strings "nan",
// "inf" and "-inf". Strings are UTF-8; bytes that are not valid UTF-8 are
// replaced by U+FFFD when set, so what is read is what a restart reads.
//
// Used from the main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kDamagedSuffix = ".bad";

    // The store the game uses. The app opens it on the data folder at start.
    static Preferences& Shared();

    // An empty store in memory, not bound to a folder until Open.
    Preferences();
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Binds the store to `folder` and loads `folder`/prefs.json, replacing
    // whatever the store held. Returns false when the file was damaged or
    // unreadable (the store is then empty; a warning was logged).
    bool Open(const std::filesystem::path& folder);
    bool IsOpen() const { return !folder_.empty(); }
    std::filesystem::path FilePath() const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Deletes every key but `keep` (the data reset keeps the chosen language).
    void DeleteAllExcept(std::string_view keep);

    // Writes the store to disk when it changed since the last load or save.
    // Returns false (and logs an error) when it cannot be written or the store
    // was never opened.
    bool Save();
    // Waits until every save so far is on the disk (a power loss keeps it).
    void Flush();

private:
    class DiskFlush;

    using Value = std::variant<int, float, std::string>;

    void Set(std::string_view key, Value value);

    std::filesystem::path folder_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    std::unique_ptr<DiskFlush> flush_;
};

}  // namespace engine
