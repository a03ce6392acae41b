/*
 * Cleans stored asset paths and parses dates strictly. The path cleaner runs three removal passes,
 * each on the result of the last, and the date reader turns a failed parse into an exception.
 */
#include "shell/StringExtensions.h"

#include <stdexcept>

namespace quorvel::shell {
namespace {

// One left-to-right pass; text that a removal brings together is kept.
std::string RemoveAll(std::string_view text, std::string_view part) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    // The search resumes after the hit in the input. The part must not be empty, since an empty
    // match would never advance pos.
    for (size_t hit; (hit = text.find(part, pos)) != std::string_view::npos; pos = hit + part.size()) {
        out.append(text.substr(pos, hit - pos));
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace

std::string StringExtensions::RemoveRedundantResourceLink(std::string_view str) {
    std::string s = RemoveAll(str, "Assets/Resources/");
    s = RemoveAll(s, ".png");
    return RemoveAll(s, ".prefab");
}

engine::DateTime StringExtensions::ToDate(std::string_view str, std::string_view format) {
    if (auto dt = engine::DateTime::ParseExact(str, format)) return *dt;
    throw std::invalid_argument("\"" + std::string(str) + "\" is not a date in the form " + std::string(format));
}

}  // namespace quorvel::shell
