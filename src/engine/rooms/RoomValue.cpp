/*
 * Reads typed values out of a variant and converts them to and from their wire objects. The type
 * name picks the branch in both directions, so the names written by TypeName and those compared in
 * FromJson must stay the same. FromJson is the strict side and returns nothing for whatever does
 * not match exactly. ToJson does not check the size limits, so a value that is too long encodes
 * but is refused by the receiver.
 */
#include "engine/rooms/RoomValue.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Matches the exact stored type and converts nothing: a value made with Int(5) gives nothing from
// AsLong.
template <class T, class S>
std::optional<T> Get(const S& storage) {
    if (const T* v = std::get_if<T>(&storage)) return *v;
    return std::nullopt;
}

// A JSON integer that fits T (a float, even a whole one, is not an integer).
template <class T>
std::optional<T> Integer(const nlohmann::json& v) {
    // Large unsigned numbers are compared before any signed read, since 18446744073709551615 read
    // as int64_t would become -1. For a byte, 255 passes and 256 is refused.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(u);
    }
    if (!v.is_number_integer()) return std::nullopt;
    const auto i = v.get<int64_t>();
    // Compared at 64 bits, before narrowing: -1 as a byte is below 0 and is refused instead of
    // turning into 255.
    if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        i > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(i);
}

}  // namespace

std::optional<bool> RoomValue::AsBool() const { return Get<bool>(value_); }
std::optional<uint8_t> RoomValue::AsByte() const { return Get<uint8_t>(value_); }
std::optional<int32_t> RoomValue::AsInt() const { return Get<int32_t>(value_); }
std::optional<int64_t> RoomValue::AsLong() const { return Get<int64_t>(value_); }
std::optional<double> RoomValue::AsDouble() const { return Get<double>(value_); }
// This and AsIntArray return a pointer into the value itself, null for another type. It is good
// only while the value lives and is not assigned to.
const std::string* RoomValue::AsString() const { return std::get_if<std::string>(&value_); }
const std::vector<int32_t>* RoomValue::AsIntArray() const { return std::get_if<std::vector<int32_t>>(&value_); }

const char* RoomValue::TypeName(Type type) {
    switch (type) {
        case Type::Null: return "null";
        case Type::Bool: return "bool";
        case Type::Byte: return "byte";
        case Type::Int32: return "i32";
        case Type::Int64: return "i64";
        case Type::Double: return "f64";
        case Type::String: return "str";
        case Type::Int32Array: return "i32[]";
    }
    return "null";
}

nlohmann::json RoomValue::ToJson() const {
    nlohmann::json j;
    j["t"] = TypeName(type());
    // type() is the variant's index, so the order of Type must match the order of Storage's
    // alternatives; if they differ, std::get throws.
    switch (type()) {
        case Type::Null: j["v"] = nullptr; break;
        case Type::Bool: j["v"] = std::get<bool>(value_); break;
        case Type::Byte: j["v"] = std::get<uint8_t>(value_); break;
        case Type::Int32: j["v"] = std::get<int32_t>(value_); break;
        case Type::Int64: j["v"] = std::get<int64_t>(value_); break;
        case Type::Double: {
            // JSON has no NaN or infinity: those travel as null and decode to nothing.
            const double d = std::get<double>(value_);
            if (std::isfinite(d))
                j["v"] = d;
            else
                j["v"] = nullptr;
            break;
        }
        case Type::String: j["v"] = std::get<std::string>(value_); break;
        case Type::Int32Array: j["v"] = std::get<std::vector<int32_t>>(value_); break;
    }
    return j;
}

std::optional<RoomValue> RoomValue::FromJson(const nlohmann::json& j) {
    // Extra members are refused: {"t":"byte","v":5,"x":1} has three and does not decode.
    if (!j.is_object() || j.size() > 2) return std::nullopt;
    auto t = j.find("t");
    if (t == j.end() || !t->is_string()) return std::nullopt;
    const std::string& name = t->get_ref<const std::string&>();
    auto vi = j.find("v");
    const nlohmann::json null;
    // A missing "v" reads as null, so {"t":"null"} decodes while {"t":"i32"} is refused by its own
    // branch. The local null must outlive this reference.
    const nlohmann::json& v = vi == j.end() ? null : *vi;
    if (name == "null") {
        if (!v.is_null()) return std::nullopt;
        return RoomValue();
    }
    if (name == "bool") {
        if (!v.is_boolean()) return std::nullopt;
        return RoomValue::Bool(v.get<bool>());
    }
    // Accepts 0 to 255 written as an integer; 5.0 is refused because it is a JSON float.
    if (name == "byte") {
        auto b = Integer<uint8_t>(v);
        if (!b) return std::nullopt;
        return RoomValue::Byte(*b);
    }
    if (name == "i32") {
        auto i = Integer<int32_t>(v);
        if (!i) return std::nullopt;
        return RoomValue::Int(*i);
    }
    if (name == "i64") {
        auto i = Integer<int64_t>(v);
        if (!i) return std::nullopt;
        return RoomValue::Long(*i);
    }
    if (name == "f64") {
        // Whole numbers count too, so 3 decodes as 3.0. The null that ToJson writes for NaN or
        // infinity stops here.
        if (!v.is_number()) return std::nullopt;
        const double d = v.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        return RoomValue::Double(d);
    }
    if (name == "str") {
        // The limit counts bytes, not characters: 129 letters of two bytes each make 258 and are
        // refused. The size is tested before the string is copied.
        if (!v.is_string() || v.get_ref<const std::string&>().size() > kMaxString) return std::nullopt;
        return RoomValue::String(v.get<std::string>());
    }
    if (name == "i32[]") {
        // The length is tested before memory is reserved, so an oversized array costs no
        // allocation here.
        if (!v.is_array() || v.size() > kMaxArray) return std::nullopt;
        std::vector<int32_t> out;
        out.reserve(v.size());
        for (const auto& e : v) {
            auto i = Integer<int32_t>(e);
            // One bad element refuses the whole array; no shortened array is returned.
            if (!i) return std::nullopt;
            out.push_back(*i);
        }
        return RoomValue::IntArray(std::move(out));
    }
    return std::nullopt;
}

}  // namespace engine
