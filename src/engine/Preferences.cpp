#include "engine/Preferences.h"

#include <pthread.h>

#include <cmath>
#include <condition_variable>
#include <fstream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";

json FloatToJson(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // A float widened to double prints (shortest round trip) as a decimal that
    // reads back to the same double, and so narrows back to the same float.
    return static_cast<double>(v);
}

bool FloatFromJson(const json& j, float& out) {
    if (j.is_number()) {
        double d = j.get<double>();
        // Values beyond float's range cannot come from SetFloat.
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "inf")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-inf")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

// Replaces bytes that are not valid UTF-8 by U+FFFD, using the JSON writer's
// own replacement so that the store holds exactly what the file will hold.
std::string CleanUtf8(std::string_view s) {
    json j = std::string(s);
    std::string dumped = j.dump(-1, ' ', false, json::error_handler_t::replace);
    return json::parse(dumped).get<std::string>();
}

// Fills `out` from the file's JSON; false when its shape is not ours.
bool FromJson(const json& doc, std::map<std::string, std::variant<int, float, std::string>, std::less<>>& out) {
    if (!doc.is_object()) return false;
    for (const auto& [section, entries] : doc.items()) {
        if (!entries.is_object()) return false;
        for (const auto& [key, value] : entries.items()) {
            if (section == kIntSection) {
                if (!value.is_number_integer()) return false;
                if (value.is_number_unsigned()) {
                    if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
                    out.insert_or_assign(key, static_cast<int>(value.get<uint64_t>()));
                } else {
                    auto wide = value.get<int64_t>();
                    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
                    out.insert_or_assign(key, static_cast<int>(wide));
                }
            } else if (section == kFloatSection) {
                float f = 0.0f;
                if (!FloatFromJson(value, f)) return false;
                out.insert_or_assign(key, f);
            } else if (section == kStringSection) {
                if (!value.is_string()) return false;
                out.insert_or_assign(key, value.get<std::string>());
            } else {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Puts the saved files on the disk, one after another, on a thread of its
// own. A file saved again before its flush began is replaced on the disk
// anyway: only the newest one is flushed. A child made by fork() has no such
// thread: it flushes each file as it is handed over.
class Preferences::DiskFlush {
public:
    DiskFlush() {
        static std::once_flag registered;
        std::call_once(registered, [] { ::pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild); });
        std::lock_guard lock(Live().mutex);
        Live().all.insert(this);
    }
    ~DiskFlush() {
        {
            std::lock_guard lock(Live().mutex);
            Live().all.erase(this);
        }
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();  // flushes what is still waiting
        Settle(waiting_);
    }
    DiskFlush(const DiskFlush&) = delete;
    DiskFlush& operator=(const DiskFlush&) = delete;

    void Hand(UnflushedFile file) {
        {
            std::lock_guard lock(mutex_);
            waiting_ = std::move(file);  // an older one still waiting was replaced
            if (forked_) {
                Settle(waiting_);
                return;
            }
            if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
        }
        wake_.notify_all();
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        if (forked_) {
            Settle(waiting_);
            return;
        }
        settled_.wait(lock, [this] { return waiting_.empty() && !busy_; });
    }

private:
    struct Registry {
        std::mutex mutex;
        std::set<DiskFlush*> all;
    };
    static Registry& Live() {
        static Registry* registry = new Registry();  // never destroyed: stores may outlive static destruction
        return *registry;
    }
    // The stores' locks are held across a fork, so that the child's copies
    // are not locked by a thread it does not have.
    static void BeforeFork() {
        Live().mutex.lock();
        for (DiskFlush* f : Live().all) f->mutex_.lock();
    }
    static void AfterForkInParent() {
        for (DiskFlush* f : Live().all) f->mutex_.unlock();
        Live().mutex.unlock();
    }
    static void AfterForkInChild() {
        for (DiskFlush* f : Live().all) {
            f->forked_ = true;
            f->busy_ = false;  // (the parent's flush goes on in the parent)
            if (f->thread_.joinable()) f->thread_.detach();
            f->mutex_.unlock();
        }
        Live().mutex.unlock();
    }

    static void Settle(UnflushedFile& file) {
        std::string error;
        if (!file.Flush(error)) Log::Error("Preferences: " + error);
    }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (waiting_.empty()) return;  // stopping, nothing left
            UnflushedFile file = std::move(waiting_);
            busy_ = true;
            lock.unlock();
            Settle(file);
            lock.lock();
            busy_ = false;
            settled_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    UnflushedFile waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    bool forked_ = false;
    std::thread thread_;
};

Preferences::Preferences() : flush_(std::make_unique<DiskFlush>()) {}

Preferences::~Preferences() = default;

void Preferences::Flush() { flush_->Wait(); }

Preferences& Preferences::Shared() {
    static Preferences* shared = new Preferences();  // never destroyed: may be saved at exit
    return *shared;
}

std::filesystem::path Preferences::FilePath() const {
    if (folder_.empty()) return {};
    return folder_ / kFileName;
}

bool Preferences::Open(const std::filesystem::path& folder) {
    Flush();
    folder_ = folder;
    values_.clear();
    dirty_ = false;
    const std::filesystem::path file = FilePath();

    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (!ec) return true;  // first start: an empty store
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Preferences: cannot read " + file.string() + ", starting empty");
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    std::map<std::string, Value, std::less<>> loaded;
    if (!doc.is_discarded() && FromJson(doc, loaded)) {
        values_ = std::move(loaded);
        return true;
    }

    // Damaged (a torn write, an edit gone wrong): keep it for a person to look
    // at and go on with an empty store.
    std::filesystem::path bad = file;
    bad += kDamagedSuffix;
    std::filesystem::copy_file(file, bad, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        Log::Warning("Preferences: damaged file " + file.string() +
                     ", starting empty (could not keep a copy: " + ec.message() + ")");
    } else {
        Log::Warning("Preferences: damaged file " + file.string() + ", starting empty (copy kept as " + bad.string() +
                     ")");
    }
    return false;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(defaultValue);
}

void Preferences::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, CleanUtf8(value)); }

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

void Preferences::DeleteAllExcept(std::string_view keep) {
    for (auto it = values_.begin(); it != values_.end();) {
        if (it->first == keep) {
            ++it;
        } else {
            it = values_.erase(it);
            dirty_ = true;
        }
    }
}

bool Preferences::Save() {
    if (folder_.empty()) {
        Log::Error("Preferences: cannot save, the store was not opened on a folder");
        return false;
    }
    if (!dirty_) return true;

    json doc = json::object();
    doc[kFloatSection] = json::object();
    doc[kIntSection] = json::object();
    doc[kStringSection] = json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            doc[kIntSection][key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc[kFloatSection][key] = FloatToJson(*f);
        else
            doc[kStringSection][key] = std::get<std::string>(value);
    }
    // Keys are arbitrary bytes from the caller: never let the writer throw.
    std::string text = doc.dump(1, '\t', false, json::error_handler_t::replace);
    text += '\n';

    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::string error;
    UnflushedFile file;
    if (!ReplaceFileUnflushed(FilePath(), text, 0644, file, error)) {
        Log::Error("Preferences: " + error);
        return false;
    }
    flush_->Hand(std::move(file));
    dirty_ = false;
    return true;
}

}  // namespace engine
