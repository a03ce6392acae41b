/*
 * Turns text into a JSON object and copies single members into typed fields. ParseObject comes
 * first, then one Read call per member; each returns false with a reason on a mismatch and leaves
 * the field as it was.
 */
#include "online/KvrJson.h"

#include <limits>

namespace quorvel::kvrjson {
namespace {

// Treats a null member like a missing one. The pointer refers into `obj`, so it is good only while
// that object lives unchanged.
const nlohmann::json* Member(const nlohmann::json& obj, const char* name) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

// Returns false so that a reader can set the reason and fail in one statement. The reason names
// the member but not its value.
bool WrongType(const char* name, const char* kind, std::string& error) {
    error = std::string("member '") + name + "' is not " + kind;
    return false;
}

}  // namespace

bool ParseObject(std::string_view text, nlohmann::json& out, std::string& error) {
    if (text.empty()) {
        error = "empty body";
        return false;
    }
    // With exceptions off, bad input gives a discarded value instead of a throw. `out` is
    // overwritten even when the function then returns false.
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!out.is_object()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

bool ReadBool(const nlohmann::json& obj, const char* name, bool& field, std::string& error) {
    const nlohmann::json* m = Member(obj, name);
    if (!m) return true;
    if (!m->is_boolean()) return WrongType(name, "a boolean", error);
    field = m->get<bool>();
    return true;
}

bool ReadString(const nlohmann::json& obj, const char* name, std::string& field, std::string& error) {
    const nlohmann::json* m = Member(obj, name);
    if (!m) return true;
    if (!m->is_string()) return WrongType(name, "a string", error);
    field = m->get<std::string>();
    return true;
}

bool ReadInt64(const nlohmann::json& obj, const char* name, int64_t& field, std::string& error) {
    const nlohmann::json* m = Member(obj, name);
    if (!m) return true;
    // (nlohmann counts unsigned numbers as integers too, so ask that first.)
    if (m->is_number_unsigned()) {
        const uint64_t u = m->get<uint64_t>();
        // 9223372036854775808 is one above the int64 maximum and would turn negative in the cast,
        // so it is refused. A number written as 2.0 is a float and fails below as not whole.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return WrongType(name, "in range", error);
        field = static_cast<int64_t>(u);
        return true;
    }
    if (m->is_number_integer()) {
        field = m->get<int64_t>();
        return true;
    }
    return WrongType(name, "a whole number", error);
}

bool ReadInt(const nlohmann::json& obj, const char* name, int& field, std::string& error) {
    // Seeding with the current field lets an absent member pass through unchanged. 3000000000 fits
    // in 64 bits but not in a 32-bit int, so the range check refuses it.
    int64_t v = field;
    if (!ReadInt64(obj, name, v, error)) return false;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return WrongType(name, "in range", error);
    field = static_cast<int>(v);
    return true;
}

}  // namespace quorvel::kvrjson
