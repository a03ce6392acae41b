#pragma once
// Mapping of JSON onto plain classes by member name, strict for our own
// content and lenient for records that come over the wire.
//
// Each class that is read from JSON declares its members once, as a field list:
//
//   template <> inline const engine::json::FieldList<Hero>& engine::json::FieldsOf<Hero>() {
//       static const auto fields = FieldList<Hero>()
//           .Add("name", &Hero::name)
//           .Add("level", &Hero::level);
//       return fields;
//   }
//
// and enumerations declare their value names:
//
//   template <> inline const engine::json::EnumNames<Kind>& engine::json::EnumNamesOf<Kind>() {
//       static const EnumNames<Kind> names{{"Knight", Kind::Knight}, {"Archer", Kind::Archer}};
//       return names;
//   }
//
// The rules, the same for every type:
// - an object fills an existing object; a key that names no member is ignored,
//   a member whose key is absent keeps the value the constructor gave it;
// - a nested object that already exists is filled in place;
// - `int`/`int64_t` members take JSON integers (in range), `float`/`double`
//   members any JSON number, `bool` members true/false, strings JSON strings
//   (null reads as the empty string), lists JSON arrays (null reads as empty);
// - an enumeration takes the exact name of one of its values, or an integer;
//   an unknown name fails;
// - any other kind of value fails.
// A failure throws JsonMappingError whose message names the key path
// ("listCharacters[2].damage: expected a number, got string").
//
// Wire records (the answers of a server, the bodies it is sent) are read in
// the lenient mode with ReadRecord: the same rules, except that a member that
// is null keeps the value it had, like an absent one, and a failure is a
// false answer with a reason instead of an exception. The reason never quotes
// the text that was read (answers may carry a session token). WriteRecord
// writes a record's members in the order its field list declares them.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::json {

using Json = nlohmann::json;

using OrderedJson = nlohmann::ordered_json;

class JsonMappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict: our own content. Lenient: wire records (null reads as absent).
enum class Mode { Strict, Lenient };

template <class T>
class FieldList;

// Specialised per mapped class.
template <class T>
const FieldList<T>& FieldsOf();

template <class E>
class EnumNames {
public:
    EnumNames(std::initializer_list<std::pair<std::string_view, E>> entries) : entries_(entries) {}
    std::optional<E> ByName(std::string_view name) const {
        for (const auto& [n, v] : entries_) {
            if (n == name) return v;
        }
        return std::nullopt;
    }
    std::optional<E> ByValue(int64_t value) const {
        for (const auto& entry : entries_) {
            if (static_cast<int64_t>(entry.second) == value) return entry.second;
        }
        return std::nullopt;
    }
    std::string_view NameOf(E value) const {
        for (const auto& [n, v] : entries_) {
            if (v == value) return n;
        }
        return {};
    }
    const std::vector<std::pair<std::string_view, E>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string_view, E>> entries_;
};

// Specialised per mapped enumeration.
template <class E>
const EnumNames<E>& EnumNamesOf();

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

inline const char* KindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "object";
        case Json::value_t::array: return "array";
        case Json::value_t::string: return "string";
        case Json::value_t::boolean: return "boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "integer";
        case Json::value_t::number_float: return "number";
        default: return "value";
    }
}

[[noreturn]] inline void Fail(const std::string& path, const std::string& what) {
    throw JsonMappingError((path.empty() ? std::string("(root)") : path) + ": " + what);
}

[[noreturn]] inline void WrongKind(const std::string& path, const char* expected, const Json& j) {
    Fail(path, std::string("expected ") + expected + ", got " + KindName(j));
}

inline int64_t ReadInteger(const Json& j, const std::string& path, int64_t lo, int64_t hi, const char* what) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(hi)) Fail(path, std::string(what) + " out of range");
        return static_cast<int64_t>(v);
    }
    if (!j.is_number_integer()) WrongKind(path, "an integer", j);
    const auto v = j.get<int64_t>();
    if (v < lo || v > hi) Fail(path, std::string(what) + " out of range");
    return v;
}

}  // namespace detail

// Reads `j` into `out` by the rules above; `path` names the place for errors.
template <class M>
void Read(const Json& j, M& out, const std::string& path, Mode mode = Mode::Strict);
template <class M>
Json Write(const M& value);

template <class T>
class FieldList {
public:
    using Reader = std::function<void(const Json&, T&, const std::string&, Mode)>;
    using Writer = std::function<Json(const T&)>;
    struct Field {
        std::string name;
        Reader read;
        Writer write;
    };

    template <class M>
    FieldList& Add(std::string name, M T::*member) {
        fields_.push_back(Field{
            std::move(name),
            [member](const Json& j, T& obj, const std::string& path, Mode mode) { Read(j, obj.*member, path, mode); },
            [member](const T& obj) { return Write(obj.*member); }});
        return *this;
    }

    // Fills `obj` from the object `j`.
    void Fill(const Json& j, T& obj, const std::string& path, Mode mode = Mode::Strict) const {
        if (!j.is_object()) detail::WrongKind(path, "an object", j);
        for (const Field& f : fields_) {
            auto it = j.find(f.name);
            if (it == j.end()) continue;
            f.read(*it, obj, path.empty() ? f.name : path + "." + f.name, mode);
        }
    }

    Json ToJson(const T& obj) const {
        Json out = Json::object();
        for (const Field& f : fields_) out[f.name] = f.write(obj);
        return out;
    }

    const std::vector<Field>& fields() const { return fields_; }

private:
    std::vector<Field> fields_;
};

template <class M>
void Read(const Json& j, M& out, const std::string& path, Mode mode) {
    using namespace detail;
    if (mode == Mode::Lenient && j.is_null()) return;
    if constexpr (std::is_same_v<M, bool>) {
        if (!j.is_boolean()) WrongKind(path, "true or false", j);
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<M, int>) {
        out = static_cast<int>(
            ReadInteger(j, path, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "integer"));
    } else if constexpr (std::is_same_v<M, int64_t>) {
        out = ReadInteger(j, path, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), "integer");
    } else if constexpr (std::is_same_v<M, float> || std::is_same_v<M, double>) {
        if (!j.is_number()) WrongKind(path, "a number", j);
        out = static_cast<M>(j.get<double>());
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (j.is_null()) {
            out.clear();
        } else {
            if (!j.is_string()) WrongKind(path, "a string", j);
            out = j.get<std::string>();
        }
    } else if constexpr (IsOptional<M>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename M::value_type v{};
            Read(j, v, path, mode);
            out = std::move(v);
        }
    } else if constexpr (std::is_enum_v<M>) {
        const auto& names = EnumNamesOf<M>();
        if (j.is_string()) {
            const auto name = j.get<std::string>();
            auto v = names.ByName(name);
            if (!v) Fail(path, mode == Mode::Lenient ? std::string("not a known name") : "unknown name '" + name + "'");
            out = *v;
        } else if (j.is_number_integer() || j.is_number_unsigned()) {
            const int64_t raw =
                ReadInteger(j, path, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "integer");
            out = static_cast<M>(raw);
        } else {
            WrongKind(path, "a name or an integer", j);
        }
    } else if constexpr (IsVector<M>::value) {
        out.clear();
        if (j.is_null()) return;
        if (!j.is_array()) WrongKind(path, "an array", j);
        out.reserve(j.size());
        size_t i = 0;
        for (const Json& item : j) {
            typename M::value_type v{};
            if constexpr (IsSharedPtr<typename M::value_type>::value) {
                if (!item.is_null()) v = std::make_shared<typename M::value_type::element_type>();
            }
            Read(item, v, path + "[" + std::to_string(i++) + "]", mode);
            out.push_back(std::move(v));
        }
    } else if constexpr (IsSharedPtr<M>::value) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!out) out = std::make_shared<typename M::element_type>();
        Read(j, *out, path, mode);
    } else {
        FieldsOf<M>().Fill(j, out, path, mode);
    }
}

template <class M>
Json Write(const M& value) {
    using namespace detail;
    if constexpr (std::is_same_v<M, bool> || std::is_arithmetic_v<M> || std::is_same_v<M, std::string>) {
        return Json(value);
    } else if constexpr (IsOptional<M>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (std::is_enum_v<M>) {
        return Json(static_cast<int64_t>(value));
    } else if constexpr (IsVector<M>::value) {
        Json arr = Json::array();
        for (const auto& v : value) arr.push_back(Write(v));
        return arr;
    } else if constexpr (IsSharedPtr<M>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else {
        return FieldsOf<M>().ToJson(value);
    }
}

// Parses `text` and maps it onto a new T. Throws JsonMappingError for text
// that is not JSON and for any mapping failure.
template <class T>
T Parse(std::string_view text) {
    Json j;
    try {
        j = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw JsonMappingError(std::string("not valid JSON: ") + e.what());
    }
    T obj{};
    Read(j, obj, "");
    return obj;
}

// Reads a record that is already parsed, by the rules of ReadRecord below.
template <class T>
bool FillRecord(const Json& j, T& out, std::string& error) {
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    T record{};
    try {
        FieldsOf<T>().Fill(j, record, "", Mode::Lenient);
    } catch (const JsonMappingError& e) {
        error = e.what();
        return false;
    }
    out = std::move(record);
    return true;
}

// Reads a wire record in the lenient mode: `text` must be one JSON object;
// members absent or null keep the value of a new T; members T does not have
// are ignored. False with a reason (which never quotes `text`) for an empty
// text, text that is not JSON or not an object, or a member of the wrong
// kind; `out` is then unchanged.
template <class T>
bool ReadRecord(std::string_view text, T& out, std::string& error) {
    if (text.empty()) {
        error = "empty body";
        return false;
    }
    const Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return FillRecord(j, out, error);
}

// A record's members in the order of its field list (nested records keep
// the usual key order).
template <class T>
OrderedJson WriteRecord(const T& record) {
    OrderedJson out = OrderedJson::object();
    for (const auto& f : FieldsOf<T>().fields()) out[f.name] = f.write(record);
    return out;
}

// Compact text as it goes over the wire; bytes that are not UTF-8 are
// replaced, so writing never fails.
inline std::string WireText(const OrderedJson& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace engine::json

// Declares the field list of T in one expression:
//   QUORVEL_JSON_FIELDS(Hero, QJF(name) QJF(level))
#define QJF(member) .Add(#member, &Row::member)
#define QUORVEL_JSON_FIELDS(T, ...)                                          \
    template <>                                                              \
    inline const engine::json::FieldList<T>& engine::json::FieldsOf<T>() {   \
        using Row = T;                                                       \
        static const auto fields = engine::json::FieldList<T>() __VA_ARGS__; \
        return fields;                                                       \
    }
