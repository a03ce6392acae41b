#pragma once
// Composite formatting of translated texts: "{0}", "{1}", ... are replaced by
// the arguments. Translations come from outside the code, so the formatter
// never throws and never reads past its arguments: a placeholder whose index
// has no argument, a malformed one and a stray brace all stay in the text as
// they stand; "{{" and "}}" write one brace.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::shell {

class TextFormatter {
public:
    static std::string Format(std::string_view pattern, const std::vector<std::string>& args);
    static std::string Format(std::string_view pattern, std::initializer_list<std::string> args) {
        return Format(pattern, std::vector<std::string>(args));
    }
};

}  // namespace quorvel::shell
