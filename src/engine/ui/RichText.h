#pragma once
// The rich-text tags of the game's labels, parsed into styled spans.
//
//   <color=red> <color="red"> <color=#RRGGBB> <color=#RRGGBBAA> ... </color>
//   <size=40> ... </size>      (pixels at reference size)
//   <b> ... </b>               bold
//   <i> ... </i>               accepted and ignored (no italic faces are used)
//   <sup> ... </sup>           superscript: smaller and raised
//   <sprite=N> <sprite index=N>  the N-th sprite of the label's sprite list
//
// Tags nest; a closing tag ends the innermost open tag of its kind, and one
// with nothing open is dropped. Anything that is not one of these tags (an
// unknown name, a bad colour, a missing '>') stays in the text as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine::ui {

struct RichSpan {
    std::string text;  // empty for a sprite
    Color color;
    float size = 0;
    bool bold = false;
    bool sup = false;
    int sprite = -1;  // >= 0: an inline sprite instead of text

    bool operator==(const RichSpan&) const = default;
};

struct RichStyle {
    Color color = Color::White();
    float size = 32;
    bool bold = false;
};

// The spans of `text`; neighbouring characters of one style share a span.
// With `rich` false the whole text is one span in the base style.
std::vector<RichSpan> ParseRichText(std::string_view text, const RichStyle& base, bool rich = true);

// The named colours a <color=...> tag knows, by lower-case name.
std::optional<Color> NamedColor(std::string_view name);
// A colour value as tags and the game's colour texts write it: a name, or
// "#RRGGBB" / "#RRGGBBAA" (with or without quotes).
std::optional<Color> ParseColorValue(std::string_view value);

// The text without any tag the parser knows (what a plain label would show).
std::string StripRichText(std::string_view text);

}  // namespace engine::ui
