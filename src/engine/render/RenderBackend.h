#pragma once
// The drawing interface every part of the game renders through. Coordinates are
// canvas pixels: origin top-left, y down, canvas size fixed by the backend
// (1080 x 1920 for the game). Implementations: SdlRenderer (a window, or an
// offscreen surface for headless screenshots) and NullRenderer (counts calls).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/RectF.h"

namespace engine {

// A loaded image. Width and height are its pixel size; the native handle is the
// backend's own object (an SDL_Texture* for SdlRenderer, null for NullRenderer).
class Texture {
public:
    Texture(int width, int height, std::string source, const void* owner, void* native = nullptr)
        : width_(width), height_(height), source_(std::move(source)), owner_(owner), native_(native) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The file it came from (empty for textures made in memory).
    const std::string& source() const { return source_; }
    // The backend that made it; a backend only draws its own textures.
    const void* owner() const { return owner_; }
    void* nativeHandle() const { return native_; }

private:
    int width_;
    int height_;
    std::string source_;
    const void* owner_;
    void* native_;
};

enum class Flip : uint8_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// Which point of the text's bounding box the draw position names.
enum class TextAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct FontSpec {
    // A registered family name ("DejaVu Sans"), a path to a font file, or empty
    // for the backend's default family.
    std::string family;
    int size = 32;  // pixel size on the canvas
    bool bold = false;
    int outline = 0;  // pixels of outline around each glyph (draw it under the plain text)
};

struct FontMetrics {
    float ascent = 0;      // baseline to the top of the tallest glyph, positive
    float descent = 0;     // baseline to the bottom of the lowest glyph, negative or zero
    float lineHeight = 0;  // distance from one baseline to the next
};

// A corner of a triangle for DrawGeometry: canvas position, colour and
// texture coordinate in [0, 1].
struct RenderVertex {
    Vector2 position;
    Color color = Color::White();
    Vector2 uv;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual int canvasWidth() const = 0;
    virtual int canvasHeight() const = 0;
    Vector2 canvasSize() const { return {static_cast<float>(canvasWidth()), static_cast<float>(canvasHeight())}; }

    // Starts a frame: the whole canvas becomes `clear`.
    virtual void BeginFrame(Color clear) = 0;

    // Alpha-blended solid rectangle.
    virtual void FillRect(const RectF& rect, Color color) = 0;

    // Draws `src` (whole texture when null, texture pixels) into `dst` (canvas;
    // an empty or negative size draws nothing).
    // `tint` multiplies the texture's colour and alpha. The rotation turns
    // clockwise on screen (y down) by `angleDegrees` about `pivot`, given as a
    // fraction of `dst` ({0.5, 0.5} is the centre). Flips mirror before rotating.
    virtual void DrawTexture(const Texture& texture, const RectF* src, const RectF& dst, Color tint = Color::White(),
                             float angleDegrees = 0, Vector2 pivot = {0.5f, 0.5f}, Flip flip = Flip::None) = 0;

    // Draws UTF-8 text; '\n' starts a new line (lines are aligned by the anchor's
    // column). `pos` is where the anchor point of the text's box goes.
    virtual void DrawText(std::string_view utf8, const FontSpec& font, Vector2 pos, Color color,
                          TextAnchor anchor = TextAnchor::TopLeft) = 0;
    // Size of the box DrawText fills for this text (widest line x all lines).
    virtual Vector2 MeasureText(std::string_view utf8, const FontSpec& font) = 0;
    virtual FontMetrics GetFontMetrics(const FontSpec& font) = 0;

    // Triangles (three vertices each, or three indices each when `indices` is
    // given), textured when `texture` is set, else in the vertex colours.
    // Backends that cannot draw triangles ignore the call.
    virtual void DrawGeometry(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                              const int* indices = nullptr, int indexCount = 0) {
        (void)texture, (void)vertices, (void)vertexCount, (void)indices, (void)indexCount;
    }

    // DrawGeometry that adds its colour to what is already drawn (times the
    // texture's alpha and the vertex alpha) instead of blending over it.
    // Backends that cannot ignore the call.
    virtual void DrawGeometryAdditive(const Texture* texture, const RenderVertex* vertices, int vertexCount) {
        (void)texture, (void)vertices, (void)vertexCount;
    }
    // The picture of LoadTexture with its colours turned over (255 - each of
    // red, green and blue; alpha kept). Drawn additively in a colour it puts
    // that colour where the picture is dark (a skeleton's "tint black").
    // Null where a backend has none.
    virtual std::shared_ptr<Texture> LoadInvertedTexture(const std::string& file, int width, int height) {
        (void)file, (void)width, (void)height;
        return nullptr;
    }

    // Limits drawing to `rect` (canvas pixels) until the next call; null draws
    // everywhere again. BeginFrame clears it.
    virtual void SetClipRect(const RectF* rect) { (void)rect; }

    // Whether the font has a glyph for the code point (text falls back to the
    // next font of its chain when not). Backends without fonts say yes.
    virtual bool HasGlyph(const FontSpec& font, uint32_t codepoint) {
        (void)font, (void)codepoint;
        return true;
    }

    // ---- Render to texture and read-back ----
    // A transparent texture of width x height pixels that can be drawn into
    // (SetRenderTarget) and drawn like any other; null when unsupported.
    virtual std::shared_ptr<Texture> CreateRenderTexture(int width, int height) {
        (void)width, (void)height;
        return nullptr;
    }
    // Later draws go into `target` (its own pixel coordinates, a render texture
    // of this backend) until SetRenderTarget(nullptr) goes back to the canvas.
    // False (and nothing changes) for a texture that cannot be a target.
    virtual bool SetRenderTarget(Texture* target) { return target == nullptr; }
    // Fills what is drawn into now (the canvas or the target) with `color`, no blending.
    virtual void ClearTarget(Color color) { (void)color; }
    // The pixels of `source` (the canvas when null): RGBA, rows top to bottom,
    // 4 x width bytes per row. False when there are no pixels to read.
    virtual bool ReadPixels(const Texture* source, std::vector<uint8_t>& rgba, int& width, int& height) {
        (void)source, (void)rgba, (void)width, (void)height;
        return false;
    }

    // Ends the frame and shows it (a window presents; an offscreen surface keeps it).
    virtual void EndFrame() = 0;

    // PNG, or SVG rasterised to fit inside width x height keeping its aspect
    // (one side 0: that side follows the aspect; both 0: the SVG's own size).
    // PNGs keep their own size. Cached by (file, size) while someone holds the
    // texture. A missing or unreadable file gives nullptr and one error line.
    virtual std::shared_ptr<Texture> LoadTexture(const std::string& file, int width = 0, int height = 0) = 0;

    // Writes the canvas as a PNG: the frame in progress, or else the last one drawn.
    virtual bool SavePng(const std::string& path, std::string& error) = 0;
};

}  // namespace engine
