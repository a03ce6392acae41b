/*
 * Turns label text with inline tags into a flat list of styled spans. The parser scans for angle
 * brackets, hands the text between them to a tag reader, and then either changes the current style
 * or appends text in it. Colour and size are stacks that start with the base style, while bold and
 * superscript are depth counters. A tag that can't be read falls back to plain text, so no input
 * is rejected. Stripping runs the same parser and keeps just the text.
 */
#include "engine/ui/RichText.h"
#include "engine/Text.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace engine::ui {
namespace {

// The cast to unsigned char is needed because tolower is undefined for negative char values, which
// bytes above 127 can be.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result is a view into the caller's characters, so it is valid only as long as they are.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Trims outside the quotes and again inside them, so '" red "' gives 'red'. Quotes come off only
// as a matching pair; a single or mixed quote stays and makes the later lookup fail.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && ((s.front() == '"' && s.back() == '"') || (s.front() == '\'' && s.back() == '\'')))
        s = s.substr(1, s.size() - 2);
    return Trim(s);
}

std::optional<float> ParseNumber(std::string_view s) {
    s = Unquote(s);
    if (s.empty()) return std::nullopt;
    // strtof needs a terminated string, which a view doesn't promise, hence the copy.
    std::string copy(s);
    char* end = nullptr;
    float v = std::strtof(copy.c_str(), &end);
    // The whole value must be used up, so "40px" fails. Writing the test as !(v >= 0) turns away
    // NaN along with negatives, and the upper limit also stops infinity.
    if (!end || *end != '\0' || !(v >= 0) || v > 100000) return std::nullopt;
    return v;
}

std::optional<int> ParseIndex(std::string_view s) {
    s = Unquote(s);
    const std::optional<int> v = text::ParseWhole<int>(s);
    // Negative numbers must not get through, since a span with a sprite below 0 counts as text.
    if (!v || *v < 0) return std::nullopt;
    return v;
}

enum class TagKind { None, Color, Size, Bold, Italic, Sup, Sprite };

// The colour, size and sprite fields mean something only for an opening tag of the matching kind.
struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    Color color;
    float size = 0;
    int sprite = -1;
};

// The tag in `body` (the text between '<' and '>'), or kind None.
Tag ReadTag(std::string_view body) {
    // Stays at kind None unless a branch below accepts the tag, so an unknown name or a bad value
    // needs no handling of its own.
    Tag t;
    // "< b >" is text, not a tag.
    if (body.empty() || std::isspace(static_cast<unsigned char>(body.front()))) return t;
    body = Trim(body);
    if (!body.empty() && body.front() == '/') {
        t.closing = true;
        // Whatever follows the slash must be the bare name. A closing sprite tag isn't known and
        // so remains text.
        std::string name = Lower(Trim(body.substr(1)));
        if (name == "color")
            t.kind = TagKind::Color;
        else if (name == "size")
            t.kind = TagKind::Size;
        else if (name == "b")
            t.kind = TagKind::Bold;
        else if (name == "i")
            t.kind = TagKind::Italic;
        else if (name == "sup")
            t.kind = TagKind::Sup;
        return t;
    }
    size_t eq = body.find('=');
    std::string name = Lower(Trim(body.substr(0, eq == std::string_view::npos ? body.size() : eq)));
    std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    // Without '=' only the tags that take no value are accepted; "<color>" alone stays text. The
    // reverse holds below, where "<b=1>" matches no branch.
    if (eq == std::string_view::npos) {
        if (name == "b")
            t.kind = TagKind::Bold;
        else if (name == "i")
            t.kind = TagKind::Italic;
        else if (name == "sup")
            t.kind = TagKind::Sup;
        return t;
    }
    if (name == "color") {
        if (auto c = ParseColorValue(value)) {
            t.kind = TagKind::Color;
            t.color = *c;
        }
    } else if (name == "size") {
        if (auto v = ParseNumber(value)) {
            t.kind = TagKind::Size;
            t.size = *v;
        }
    } else if (name == "sprite" || name == "sprite index") {
        if (auto v = ParseIndex(value)) {
            t.kind = TagKind::Sprite;
            t.sprite = *v;
        }
    }
    return t;
}

}  // namespace

std::optional<Color> NamedColor(std::string_view name) {
    struct Entry {
        const char* name;
        Color color;
    };
    // Keys must be lower case, because the name looked up is lowered before the comparison.
    static const Entry kNames[] = {
        {"aqua", {0, 255, 255}},    {"black", {0, 0, 0}},           {"blue", {0, 0, 255}},
        {"brown", {165, 42, 42}},   {"cyan", {0, 255, 255}},        {"darkblue", {0, 0, 160}},
        {"fuchsia", {255, 0, 255}}, {"green", {0, 128, 0}},         {"grey", {128, 128, 128}},
        {"gray", {128, 128, 128}},  {"lightblue", {173, 216, 230}}, {"lime", {0, 255, 0}},
        {"magenta", {255, 0, 255}}, {"maroon", {128, 0, 0}},        {"navy", {0, 0, 128}},
        {"olive", {128, 128, 0}},   {"orange", {255, 165, 0}},      {"purple", {128, 0, 128}},
        {"red", {255, 0, 0}},       {"silver", {192, 192, 192}},    {"teal", {0, 128, 128}},
        {"white", {255, 255, 255}}, {"yellow", {255, 255, 0}},
    };
    std::string lower = Lower(name);
    for (const Entry& e : kNames)
        if (lower == e.name) return e.color;
    return std::nullopt;
}

std::optional<Color> ParseColorValue(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    // The '#' is passed on with the digits.
    if (value.front() == '#') return Color::FromHex(value);
    return NamedColor(value);
}

std::vector<RichSpan> ParseRichText(std::string_view text, const RichStyle& base, bool rich) {
    std::vector<RichSpan> spans;
    // The base entry at the bottom of each stack is never popped, so back() is valid throughout.
    std::vector<Color> colors{base.color};
    std::vector<float> sizes{base.size};
    int bold = 0, sup = 0;
    // Adds text in the current style, extending the last span when nothing differs. "a<i>b</i>c"
    // thus becomes one span "abc", as italic leaves the style alone. A sprite span is never
    // extended, even if its style matches.
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        RichSpan style{std::string(), colors.back(), sizes.back(), base.bold || bold > 0, sup > 0, -1};
        if (!spans.empty()) {
            RichSpan& last = spans.back();
            if (last.sprite < 0 && last.color == style.color && last.size == style.size && last.bold == style.bold &&
                last.sup == style.sup) {
                last.text.append(piece);
                return;
            }
        }
        style.text = std::string(piece);
        spans.push_back(std::move(style));
    };
    // Empty text gives no span here either, because append drops empty pieces.
    if (!rich) {
        append(text);
        return spans;
    }
    size_t i = 0;
    while (i < text.size()) {
        size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, lt - i));
        size_t gt = text.find('>', lt + 1);
        size_t nextLt = text.find('<', lt + 1);
        // A '<' with another '<' before the next '>' can't open a tag. In "1 < 2 <b>x</b>" the '<'
        // at 2 is followed by one at 6 and the '>' at 8, so it is kept as text and the scan
        // resumes at 3, where the real tag is still found.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
            append(text.substr(lt, 1));  // a lone '<'
            i = lt + 1;
            continue;
        }
        Tag tag = ReadTag(text.substr(lt + 1, gt - lt - 1));
        switch (tag.kind) {
            case TagKind::None: append(text.substr(lt, gt - lt + 1)); break;
            case TagKind::Color:
                if (tag.closing) {
                    if (colors.size() > 1) colors.pop_back();
                } else {
                    colors.push_back(tag.color);
                }
                break;
            case TagKind::Size:
                if (tag.closing) {
                    if (sizes.size() > 1) sizes.pop_back();
                } else {
                    sizes.push_back(tag.size);
                }
                break;
            // The count stops at 0, so a stray closing tag doesn't cancel a later opening one. The
            // base style's bold is held apart from it and can't be closed by a tag.
            case TagKind::Bold: bold = tag.closing ? std::max(bold - 1, 0) : bold + 1; break;
            case TagKind::Sup: sup = tag.closing ? std::max(sup - 1, 0) : sup + 1; break;
            case TagKind::Italic: break;
            case TagKind::Sprite:
                // Pushed directly, since append would ignore a span without text.
                spans.push_back(
                    {std::string(), colors.back(), sizes.back(), base.bold || bold > 0, sup > 0, tag.sprite});
                break;
        }
        i = gt + 1;
    }
    return spans;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // The base style has no effect on the result, as only the text of the spans is used.
    for (const RichSpan& s : ParseRichText(text, RichStyle{}))
        if (s.sprite < 0) out += s.text;
    return out;
}

}  // namespace engine::ui
