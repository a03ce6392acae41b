/*
 * Stands in for a drawing backend: draw calls raise counters, and loading yields `Texture` objects
 * with a size but no pixels. `LoadTexture` first looks for a live texture in `textures_`, then for
 * the file's own size in `naturalSizes_`, and reads the file only when both miss. PNGs keep their
 * own size, while SVGs are fitted to the requested one by `FitSvgSize`. Text measures follow from
 * the font size and the characters alone, so layout does not depend on a font file.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/Log.h"
#include "engine/Text.h"

namespace engine {
namespace {

// The value of attribute `name` inside one tag, if present.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        // The blank before the name keeps `width` from matching inside `stroke-width`.
        bool startsWord =
            at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' || tag[at - 1] == '\n' || tag[at - 1] == '\r');
        size_t p = at + name.size();
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t')) ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t')) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                size_t end = tag.find(tag[p], p + 1);
                // A value without its closing quote counts as absent.
                if (end == std::string::npos) return std::nullopt;
                return tag.substr(p + 1, end - p - 1);
            }
        }
        // A hit inside another word or value is stepped over and the search goes on.
        at += name.size();
    }
    return std::nullopt;
}

// A length in pixels at 96 dpi; nullopt for percentages or junk.
std::optional<float> Length(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    // `strtof` leaves `end` at the start when it finds no number.
    if (end == begin) return std::nullopt;
    std::string unit(end);
    // For text of blanks only, `npos` as the count erases everything, and the next line then works
    // on an empty string.
    unit.erase(0, unit.find_first_not_of(" \t"));
    unit.erase(unit.find_last_not_of(" \t") + 1);
    if (unit.empty() || unit == "px") return v;
    // 72 points are one inch, so 72pt gives 96 pixels.
    if (unit == "pt") return v * 96.0f / 72.0f;
    if (unit == "pc") return v * 16.0f;
    if (unit == "mm") return v * 96.0f / 25.4f;
    if (unit == "cm") return v * 96.0f / 2.54f;
    if (unit == "in") return v * 96.0f;
    // Percentages and relative units such as `em` end here, which lets the caller fall back to the
    // viewBox.
    return std::nullopt;
}

// `NotSvg` always fails the load; `NoSize` still works when the caller asks for both a width and a
// height.
enum class SvgHead { NotSvg, NoSize, Sized };

SvgHead SvgNaturalSize(const std::string& file, float& w, float& h) {
    std::ifstream in(file, std::ios::binary);
    // The root tag must begin and end within these first 16384 bytes, or the file counts as no
    // SVG. A shorter file is cut to what was read.
    std::string head(16384, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    size_t start = head.find("<svg");
    if (start == std::string::npos) return SvgHead::NotSvg;
    size_t end = head.find('>', start);
    if (end == std::string::npos) return SvgHead::NotSvg;
    std::string tag = head.substr(start, end - start);
    float vbW = 0, vbH = 0;
    if (auto vb = Attribute(tag, "viewBox")) {
        float a = 0, b = 0;
        std::string s = *vb;
        // `strtof` skips blanks but not commas, and a viewBox may use either.
        std::replace(s.begin(), s.end(), ',', ' ');
        const char* p = s.c_str();
        char* q = nullptr;
        a = std::strtof(p, &q);
        b = std::strtof(q, &q);
        // The third and fourth numbers are the width and height; the first two are parsed just to
        // get past them. A missing number reads as 0.
        vbW = std::strtof(q, &q);
        vbH = std::strtof(q, &q);
        (void)a;
        (void)b;
    }
    std::optional<float> aw, ah;
    if (auto v = Attribute(tag, "width")) aw = Length(*v);
    if (auto v = Attribute(tag, "height")) ah = Length(*v);
    // Each axis falls back by itself: width "100%" with viewBox "0 0 200 100" gives a width of
    // 200.
    w = aw ? *aw : vbW;
    h = ah ? *ah : vbH;
    return w > 0 && h > 0 ? SvgHead::Sized : SvgHead::NoSize;
}

// The 24 bytes are the 8-byte signature, the first chunk's length and type, then width and height.
// A file too short for them is refused.
bool PngSize(const std::string& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(sig, sig + 8, b) || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return false;
    // PNG stores numbers with the high byte first: 00 00 04 38 is 1080.
    auto be = [&](int at) {
        return static_cast<int>((uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
                                uint32_t(b[at + 3]));
    };
    w = be(16);
    h = be(20);
    return w > 0 && h > 0;
}

}  // namespace

NullRenderer::NullRenderer(int canvasWidth, int canvasHeight) : canvasW_(canvasWidth), canvasH_(canvasHeight) {}

void NullRenderer::BeginFrame(Color) { ++counts_.beginFrames; }
void NullRenderer::FillRect(const RectF&, Color) { ++counts_.fillRects; }
void NullRenderer::DrawTexture(const Texture&, const RectF*, const RectF&, Color, float, Vector2, Flip) {
    ++counts_.textureDraws;
}
void NullRenderer::DrawText(std::string_view, const FontSpec&, Vector2, Color, TextAnchor) { ++counts_.textDraws; }
void NullRenderer::EndFrame() { ++counts_.endFrames; }
void NullRenderer::DrawGeometry(const Texture*, const RenderVertex*, int vertexCount, const int*, int) {
    // Fewer than three vertices make no triangle, so such a call is not counted.
    if (vertexCount >= 3) ++counts_.geometryDraws;
}
void NullRenderer::SetClipRect(const RectF*) { ++counts_.clipChanges; }

// ---- Render to texture and read-back ----

std::shared_ptr<Texture> NullRenderer::CreateRenderTexture(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return std::make_shared<Texture>(width, height, std::string(), this);
}

// Accepts null or a texture this renderer made; nothing is remembered, since no drawing lands
// anywhere.
bool NullRenderer::SetRenderTarget(Texture* target) { return !target || target->owner() == this; }

bool NullRenderer::ReadPixels(const Texture*, std::vector<uint8_t>& rgba, int& width, int& height) {
    // The outputs are emptied so a caller never sees leftovers from an earlier read.
    rgba.clear();
    width = height = 0;
    return false;
}

Vector2 NullRenderer::MeasureText(std::string_view utf8, const FontSpec& font) {
    if (utf8.empty() || font.size <= 0) return {};
    // A trailing newline counts as one more line.
    int lines = 1, column = 0, widest = 0;
    for (unsigned char c : utf8) {
        if (c == '\n') {
            ++lines;
            column = 0;
        } else if ((c & 0xC0) != 0x80) {  // count code points, not bytes
            widest = std::max(widest, ++column);
        }
    }
    // "abc\nde" at size 20 has 3 columns and 2 lines, so it measures 36 x 48.
    return {std::round(static_cast<float>(widest) * 0.6f * static_cast<float>(font.size)),
            std::round(static_cast<float>(lines) * 1.2f * static_cast<float>(font.size))};
}

FontMetrics NullRenderer::GetFontMetrics(const FontSpec& font) {
    float s = static_cast<float>(std::max(font.size, 0));
    // The second value is negative: size 20 gives 19, -5 and 24.
    return {std::round(s * 0.95f), -std::round(s * 0.25f), std::round(s * 1.2f)};
}

// Needs a positive natural size, as it divides by it. With both sides requested the smaller ratio
// wins, so 200 x 100 asked for at 300 x 300 becomes 300 x 150. One side alone sets the scale, and
// none leaves it at 1.
void NullRenderer::FitSvgSize(float naturalW, float naturalH, int reqW, int reqH, int& outW, int& outH) {
    float scale = 1.0f;
    if (reqW > 0 && reqH > 0)
        scale = std::min(static_cast<float>(reqW) / naturalW, static_cast<float>(reqH) / naturalH);
    else if (reqW > 0)
        scale = static_cast<float>(reqW) / naturalW;
    else if (reqH > 0)
        scale = static_cast<float>(reqH) / naturalH;
    // Rounding up keeps a very small image at one pixel or more.
    outW = static_cast<int>(std::ceil(naturalW * scale));
    outH = static_cast<int>(std::ceil(naturalH * scale));
}

std::shared_ptr<Texture> NullRenderer::LoadTexture(const std::string& file, int width, int height) {
    ++counts_.textureLoads;
    bool svg = text::EndsWithNoCase(file, ".svg");
    // Clamped before the key is built, so negative sizes share the entry of 0.
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An SVG has one entry per requested size, even where two requests fit to the same result. A
    // PNG ignores the request, so its path is enough.
    std::string key = svg ? file + "|" + std::to_string(width) + "x" + std::to_string(height) : file;
    auto cached = textures_.find(key);
    if (cached != textures_.end()) {
        // The map does not keep textures alive; an expired entry is dropped and the texture made
        // again.
        if (auto live = cached->second.lock()) return live;
        textures_.erase(cached);
    }
    // Every failure is counted, logged and returned as null. It is not cached, so the next call
    // tries again.
    auto fail = [&](const std::string& why) {
        ++counts_.failedLoads;
        Log::Error("Cannot load texture \"" + file + "\": " + why);
        return std::shared_ptr<Texture>();
    };
    int w = 0, h = 0;
    auto known = naturalSizes_.find(file);
    if (known == naturalSizes_.end()) {
        // Tested apart from the parsing so the log can tell a file that won't open from one of the
        // wrong kind.
        if (!std::ifstream(file, std::ios::binary)) return fail("cannot open the file");
        NaturalSize n;
        n.svg = svg;
        if (svg) {
            SvgHead head = SvgNaturalSize(file, n.w, n.h);
            if (head == SvgHead::NotSvg) return fail("not an SVG file");
            n.sized = head == SvgHead::Sized;
        } else {
            int pw = 0, ph = 0;
            if (!PngSize(file, pw, ph)) return fail("not a PNG file");
            n.sized = true;
            n.w = static_cast<float>(pw);
            n.h = static_cast<float>(ph);
        }
        // An SVG without a size is remembered too, so a later call that gives both sides succeeds
        // without reading the file.
        known = naturalSizes_.emplace(file, n).first;
    }
    const NaturalSize& n = known->second;
    if (!n.svg) {
        w = static_cast<int>(n.w);
        h = static_cast<int>(n.h);
    } else if (n.sized) {
        FitSvgSize(n.w, n.h, width, height, w, h);
    } else if (width > 0 && height > 0) {
        w = width;  // no size in the file: take the one asked for
        h = height;
    } else {
        return fail("no size in the SVG root element");
    }
    auto texture = std::make_shared<Texture>(w, h, file, this);
    textures_[key] = texture;
    return texture;
}

bool NullRenderer::SavePng(const std::string&, std::string& error) {
    error = "The null renderer keeps no pixels";
    return false;
}

}  // namespace engine
