#pragma once
// A text label with the game's rich tags (see RichText.h), laid out in the
// rect transform's rectangle: word wrap, nine alignments, line spacing, best
// fit between a minimum and a maximum size, an optional outline and drop
// shadow, and inline sprites from `sprites` for <sprite=N>.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text : public Graphic {
public:
    std::string text;
    std::string font = kBodyFont;  // a FontLibrary family
    float fontSize = 36;           // reference pixels
    bool bold = false;
    TextAnchor alignment = TextAnchor::TopLeft;
    bool richText = true;
    bool wrap = true;       // horizontal overflow: wrap (true) or run past the box
    bool truncate = false;  // vertical overflow: drop lines below the box
    float lineSpacing = 1;
    bool bestFit = false;  // the largest size from minSize to maxSize that fits
    float minSize = 10;
    float maxSize = 40;

    float outlineWidth = 0;  // reference pixels; 0: none
    Color outlineColor{30, 20, 14, 255};
    Vector2 shadowOffset{0, 0};  // reference pixels, y down; 0, 0: none
    Color shadowColor{0, 0, 0, 140};

    // Image files (asset paths or full paths) for <sprite=N>.
    std::vector<std::string> sprites;

    Text();

    // Width the text takes on one line at `fontSize` (widest line), and height
    // it takes wrapped at the current width, in reference pixels.
    float preferredWidth();
    float preferredHeight();
    // The size best fit chose at the last layout (fontSize without best fit).
    float resolvedFontSize() const { return resolvedSize_; }

    // The layout in canvas pixels at a given scale and box (cached).
    const TextLayoutResult& Layout(RenderBackend& backend, float scale, Vector2 box);
    // Where a caret after the last character sits on the canvas (top of the
    // line) and the line's height, from the last drawn layout.
    Vector2 caretPosition() const { return caretPos_; }
    float caretHeight() const { return caretHeight_; }

    void DrawGraphic(UiDrawContext& ctx) override;

private:
    struct Key {
        std::string text, font;
        float fontSize = 0, lineSpacing = 0, minSize = 0, maxSize = 0, scale = 0;
        bool bold = false, richText = false, wrap = false, truncate = false, bestFit = false;
        TextAnchor alignment = TextAnchor::TopLeft;
        Vector2 box;
        const RenderBackend* backend = nullptr;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(const RenderBackend& backend, float scale, Vector2 box) const;
    TextSettings Settings(float scale, Vector2 box) const;

    // A preferred size as last measured, and everything the measure read:
    // the text, its settings, the measuring backend and the fonts. Compared
    // bit for bit, so a kept size is the one measuring again would give.
    struct Measured {
        std::string text;
        TextSettings settings;
        const RenderBackend* backend = nullptr;
        uint64_t backendGeneration = 0, fontGeneration = 0;
        std::vector<std::string> fallbacks;
        bool valid = false;
        float width = 0, height = 0;
    };
    const Measured& Measure(Measured& kept, const TextSettings& s);

    Key key_;
    bool haveLayout_ = false;
    TextLayoutResult layout_;
    float resolvedSize_ = 36;
    Vector2 caretPos_;
    float caretHeight_ = 0;
    std::map<int, std::shared_ptr<Texture>> spriteTextures_;
    std::map<int, int> spriteSizes_;
    Measured preferredWidth_, preferredHeight_;
};

}  // namespace engine::ui
