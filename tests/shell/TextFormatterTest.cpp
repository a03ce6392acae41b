// Translated format texts: placeholders, escapes and stray braces.
#include <gtest/gtest.h>

#include "shell/TextFormatter.h"

using quorvel::shell::TextFormatter;

// Placeholders are filled by index, in any order and as often as they occur. Braces around
// anything but the index of a given argument stay as written, including a number too long for an
// integer. Doubled braces become single ones and shield their content: "{{0}}" gives "{0}", not
// the argument.
TEST(TextFormatter, ReplacesOnlyPlaceholdersThatHaveArguments) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"You beat {0}{2}%{1} of players.", {"<b>", "</b>", "87"}, "You beat <b>87%</b> of players."},
        {"{1}{0}", {"a", "b"}, "ba"},
        {"{0}{0}", {"x"}, "xx"},
        {"missing {3} stays", {"a", "b"}, "missing {3} stays"},
        {"no args {0}", {}, "no args {0}"},
        {"stray { and } braces", {"a"}, "stray { and } braces"},
        {"open at end {", {"a"}, "open at end {"},
        {"unclosed {0", {"a"}, "unclosed {0"},
        {"{{0}} is literal", {"a"}, "{0} is literal"},
        {"{-1} {a} {} {0 }", {"a"}, "{-1} {a} {} {0 }"},
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        {"", {"a"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TextFormatter::Format(c.pattern, c.args), c.expected) << c.pattern;
}
