#pragma once
// Lays rich text out in a box: fonts per character through the fallback
// chain, word wrapping (spaces, and between CJK and Thai characters),
// alignment, line spacing and truncation. Works in canvas pixels.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

struct TextSettings {
    std::string family;
    float fontSize = 32;  // pixels at reference size
    bool bold = false;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::TopLeft;
    bool richText = true;
    bool wrap = true;       // else lines run past the box
    bool truncate = false;  // drop lines that end below the box (the first line stays)
    float lineSpacing = 1;
    float scale = 1;    // canvas pixels per reference pixel
    Vector2 box{0, 0};  // canvas pixels
};

struct LaidRun {
    std::string text;  // empty for a sprite
    FontSpec font;
    Color color;
    float x = 0, y = 0;  // top-left, canvas pixels from the box's top-left corner
    float width = 0, height = 0;
    int sprite = -1;
};

struct TextLayoutResult {
    std::vector<LaidRun> runs;
    std::vector<float> lineWidths;
    float width = 0;   // widest line
    float height = 0;  // all lines
    Vector2 end;       // where a caret after the last character goes (top of its line)
    float endLineHeight = 0;
    bool fits = true;        // everything inside the box
    bool brokeWord = false;  // a word had to be split between lines
};

class TextLayout {
public:
    // `sizeFactor` scales every size (best fit tries several).
    static TextLayoutResult Build(RenderBackend& backend, std::string_view text, const TextSettings& settings,
                                  float sizeFactor = 1);
};

// Code points of UTF-8 text (bad bytes become U+FFFD), with the byte offset of each.
std::vector<std::pair<char32_t, size_t>> DecodeUtf8(std::string_view text);

}  // namespace engine::ui
