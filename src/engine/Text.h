#pragma once
// Small text helpers that every layer needs: ASCII case folding and whole-text
// integer parsing. Case folding is ASCII only (file names, extensions, header
// and column names), never for text the player reads.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine::text {

std::string ToLower(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// "Picture.SVG" ends with ".svg".
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// The integer that is the whole of `text` (decimal digits, an optional minus
// for signed types), in T's range; nothing for anything else, including an
// empty text, spaces or a plus sign.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace engine::text
