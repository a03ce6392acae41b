#pragma once
// Components that draw.
//
// Without a camera in the scene, drawables work in canvas pixels (origin
// top-left, y down): an object's world position is its place on the canvas,
// sizes are canvas pixels and a pivot's y is measured from the top. With a
// camera (engine/render/Camera.h), positions and sizes are world units with y
// up, a pivot's y is measured from the bottom, and an image's own size is its
// pixel size divided by `pixelsPerUnit`.
//
// Draw order (engine/render/RenderPass.h): by sorting layer
// (engine/render/SortingLayers.h), then `sortingOrder`, then objects kept
// across scene changes over the active scene, then hierarchy order (later
// siblings cover earlier ones).
//
// A negative scale mirrors an image on that axis.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/View.h"

namespace engine {

class Engine;

// Where a box lands on the canvas: the rectangle before rotation, the
// clockwise angle about `pivot` (a fraction of `rect`, y down) and the mirror.
struct Placement {
    RectF rect;
    float angle = 0;
    Vector2 pivot{0.5f, 0.5f};
    Flip flip = Flip::None;
};

// A texture the drawable loads at the size it is drawn: SVGs are rasterised
// at that pixel size (so they stay sharp and draw without scaling), PNGs load
// once at their own size. While the drawn size changes from one frame to the
// next (a pulse, a scale tween), the SVG is rasterised once per size step
// (about 9% apart, a little larger than asked) and drawn scaled; once the
// size holds for a frame it is rasterised at its exact size again.
class TextureSlot {
public:
    // The texture for `file` at about `pixels` (0 x 0: natural size), or null.
    Texture* Get(RenderBackend& backend, const std::string& file, Vector2 pixels);
    void Reset() { *this = TextureSlot(); }

private:
    std::shared_ptr<Texture> texture_;
    std::string file_;
    int w_ = -1, h_ = -1;            // the size the texture was asked at
    int askedW_ = -1, askedH_ = -1;  // the size last asked for
    int64_t askedFrame_ = -1;        // the frame it was last asked in
    const RenderBackend* backend_ = nullptr;
    bool failed_ = false;
    bool stepped_ = false;  // the texture is at a size step, not the asked size
};

class Drawable : public Component {
public:
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    virtual void Draw(RenderBackend& backend, const View& view) = 0;
    // The position of `sortingLayer` in the list of layers (worked out again
    // only when the name or the list changes).
    int sortingLayerId() const;

protected:
    // A box of `size` (drawable units) around the object's position, placed by
    // `pivot` and turned, scaled and mirrored with the object.
    Placement Place(Vector2 size, Vector2 pivot, const View& view) const;

private:
    mutable std::string layerName_;
    mutable int layerId_ = 0;
    mutable uint64_t layersVersion_ = 0;  // 0: not worked out yet
};

// A filled rectangle (axis-aligned: rotation does not turn it).
class RectRenderer : public Drawable {
public:
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    void Draw(RenderBackend& backend, const View& view) override;
};

// An image file (PNG, or SVG rasterised at the drawn size), or a sprite of a
// sheet. `file` wins when both are set.
class SpriteRenderer : public Drawable {
public:
    std::string file;    // full path; see engine/Resources for asset paths
    Sprite sprite;       // a sheet region (engine/render/SpriteSheet.h)
    Vector2 size{0, 0};  // 0 x 0: the image's own size
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    Flip flip = Flip::None;
    float pixelsPerUnit = 100;  // image pixels per world unit under a camera
    void Draw(RenderBackend& backend, const View& view) override;

private:
    TextureSlot texture_;
};

// One or more lines of plain text. The font size is canvas pixels.
class TextRenderer : public Drawable {
public:
    std::string text;
    FontSpec font;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::Center;
    // A dark rim of this many pixels drawn under the text (0: none), so that
    // the text reads on any ground; it fades with the text's alpha.
    int outlineWidth = 0;
    Color outlineColor{30, 20, 14, 255};
    void Draw(RenderBackend& backend, const View& view) override;
};

}  // namespace engine

#include "engine/render/RenderPass.h"
