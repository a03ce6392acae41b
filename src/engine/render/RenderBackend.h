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
};

struct FontMetrics {
    float ascent = 0;      // baseline to the top of the tallest glyph, positive
    float descent = 0;     // baseline to the bottom of the lowest glyph, negative or zero
    float lineHeight = 0;  // distance from one baseline to the next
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
