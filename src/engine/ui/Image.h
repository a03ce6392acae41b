#pragma once
// An image filling its rect transform: a sprite file (SVG rasterised at the
// size it is drawn, or PNG), or a plain colour when `sprite` is empty.
//  - Simple: the sprite stretched over the rectangle (or kept in aspect);
//  - Sliced: nine-slice, the `border` (in the sprite's own pixels) keeping its
//    size while the middle stretches;
//  - Filled: a part of the sprite by `fillAmount` (0..1): horizontally,
//    vertically, or radially over 360 degrees (cooldowns).
// The colour tints the sprite; canvas groups above multiply its alpha.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

struct Border {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins, as numbered for each method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    std::string sprite;  // an asset path ("ui/button_green") or a full path; empty: plain colour
    // A picture made at run time (a render texture); drawn in place of
    // `sprite` by the backend that made it.
    std::shared_ptr<Texture> texture;
    Type type = Type::Simple;
    Border border;           // sliced: the edges that keep their size, in sprite pixels
    float borderScale = 1;   // sliced: the edges drawn at this many reference pixels per sprite pixel
    bool fillCenter = true;  // sliced: draw the middle
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;

    // The sprite's own size (SVG: its declared size); 0 x 0 until it was loaded.
    Vector2 spriteSize() const { return natural_; }
    // Resizes the rectangle to the sprite's own size (loads it to know).
    void SetNativeSize();

    void DrawGraphic(UiDrawContext& ctx) override;

    // The polygon of a radial fill in a rectangle (canvas pixels, y down):
    // the centre, then points along the edge in fill order.
    static std::vector<Vector2> RadialFillOutline(const RectF& rect, float amount, int origin, bool clockwise);

private:
    std::shared_ptr<Texture> Load(RenderBackend& backend, int w, int h);
    bool EnsureNatural(RenderBackend& backend);

    std::string resolvedFor_, resolved_;
    std::shared_ptr<Texture> texture_;
    const RenderBackend* textureBackend_ = nullptr;
    int loadedW_ = -1, loadedH_ = -1;
    Vector2 natural_{0, 0};
    std::string naturalFor_;
    bool failed_ = false;
};

}  // namespace engine::ui
