/*
 * Copies the pattern in one pass, swapping placeholders for arguments. Doubled braces are tested
 * first, so "{{0}}" gives "{0}" and not an argument.
 */
#include "shell/TextFormatter.h"

namespace quorvel::shell {

std::string TextFormatter::Format(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // "{digits}" with an index that has an argument; anything else is kept.
        size_t j = i + 1;
        size_t index = 0;
        bool digits = false;
        // At most six digits are read, so index stays below 1,000,000 and cannot overflow.
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i <= 6) {
            index = index * 10 + static_cast<size_t>(pattern[j] - '0');
            digits = true;
            ++j;
        }
        if (digits && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
            // The inserted argument is not scanned again, so braces inside it stay as they are.
            out += args[index];
            i = j + 1;
        } else {
            // Only the brace is copied, so "{x{0}" still fills its inner placeholder.
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace quorvel::shell
