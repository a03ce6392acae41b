#pragma once
// Components that draw, and the pass that draws a frame.
//
// Drawables work in canvas pixels (origin top-left, y down): an object's
// world position is its place on the canvas. The scene is drawn depth first
// in hierarchy order, so later siblings cover earlier ones; `sortingOrder`
// moves a drawable in front of (higher) or behind (lower) the others, with
// hierarchy order kept among equals. Objects kept across scene changes draw
// over the active scene.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Engine;

class Drawable : public Component {
public:
    int sortingOrder = 0;
    virtual void Draw(RenderBackend& backend) = 0;

protected:
    // Top-left corner and size on the canvas of a box of `size` around the
    // object's position, placed by `pivot` and scaled by the object's scale.
    RectF PlacedBox(Vector2 size, Vector2 pivot) const;
};

// A filled rectangle.
class RectRenderer : public Drawable {
public:
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    void Draw(RenderBackend& backend) override;
};

// An image file (PNG, or SVG rasterised at the drawn size).
class SpriteRenderer : public Drawable {
public:
    std::string file;     // full path; see engine/Resources for asset paths
    Vector2 size{0, 0};   // 0 x 0: the image's own size
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    void Draw(RenderBackend& backend) override;

private:
    std::shared_ptr<Texture> texture_;
    std::string loadedFile_;
    Vector2 loadedSize_{-1, -1};
    bool failed_ = false;
};

// One or more lines of plain text.
class TextRenderer : public Drawable {
public:
    std::string text;
    FontSpec font;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::Center;
    void Draw(RenderBackend& backend) override;
};

class RenderPass {
public:
    // Draws every active drawable of the loaded scenes onto a cleared canvas
    // and ends the frame.
    static void DrawFrame(Engine& engine, RenderBackend& backend, Color clear);
};

}  // namespace engine
