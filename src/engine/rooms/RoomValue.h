#pragma once
// A typed value that travels through the realtime room service: an event's
// payload or a room property. The type goes with the value on the wire, so a
// receiver sees exactly what the sender raised (an int stays an int, a 64-bit
// total stays 64-bit, a double stays a double) and can refuse a payload of the
// wrong kind.
//
// On the wire a value is a JSON object {"t": TYPE, "v": VALUE} with TYPE one
// of "null", "bool", "byte", "i32", "i64", "f64", "str", "i32[]". Decoding
// checks the type name, the JSON kind, the range of the number and the size
// limits; anything else is refused.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class RoomValue {
public:
    enum class Type { Null, Bool, Byte, Int32, Int64, Double, String, Int32Array };

    // Limits a decoded value must keep.
    static constexpr size_t kMaxArray = 1024;
    static constexpr size_t kMaxString = 256;

    RoomValue() = default;
    static RoomValue Bool(bool v) { return RoomValue(v); }
    static RoomValue Byte(uint8_t v) { return RoomValue(v); }
    static RoomValue Int(int32_t v) { return RoomValue(v); }
    static RoomValue Long(int64_t v) { return RoomValue(v); }
    static RoomValue Double(double v) { return RoomValue(v); }
    static RoomValue String(std::string v) { return RoomValue(std::move(v)); }
    static RoomValue IntArray(std::vector<int32_t> v) { return RoomValue(std::move(v)); }

    Type type() const { return static_cast<Type>(value_.index()); }
    bool IsNull() const { return type() == Type::Null; }

    // The value when it is of that type, else nothing.
    std::optional<bool> AsBool() const;
    std::optional<uint8_t> AsByte() const;
    std::optional<int32_t> AsInt() const;
    std::optional<int64_t> AsLong() const;
    std::optional<double> AsDouble() const;
    const std::string* AsString() const;
    const std::vector<int32_t>* AsIntArray() const;

    nlohmann::json ToJson() const;
    // The value a wire object stands for; nothing when it does not decode.
    static std::optional<RoomValue> FromJson(const nlohmann::json& j);

    static const char* TypeName(Type type);

    bool operator==(const RoomValue& o) const { return value_ == o.value_; }

private:
    using Storage =
        std::variant<std::monostate, bool, uint8_t, int32_t, int64_t, double, std::string, std::vector<int32_t>>;
    template <class T>
    explicit RoomValue(T v) : value_(std::move(v)) {}
    Storage value_;
};

}  // namespace engine
