#pragma once
// Text helpers shared by several screens: resource paths from stored asset
// paths, and dates read in a given form.
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace quorvel::shell {

class StringExtensions {
public:
    // Removes every "Assets/Resources/", then every ".png", then every
    // ".prefab": Assets/Resources/UI/Skill/icon.png -> UI/Skill/icon.
    static std::string RemoveRedundantResourceLink(std::string_view str);

    // Reads the whole text exactly in `format` (invariant rules, e.g.
    // "MM/dd/yyyy", "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy HH:mm:ss tt"; see
    // engine::DateTime::ParseExact). Throws std::invalid_argument when the
    // text does not match or the form is not supported.
    static engine::DateTime ToDate(std::string_view str, std::string_view format);
};

}  // namespace quorvel::shell
