/*
 * Turns an object's transform, size and pivot into canvas pixels and draws rectangles, sprites and
 * text there. Place does the shared geometry, with or without a camera. Sprites fetch their image
 * through a TextureSlot, which keeps the last texture and asks the backend again only when the
 * file, backend or wanted raster size changes. Only SVG files are requested at a size, so that
 * they stay sharp when scaled without being rasterised anew in every frame of an animation.
 */
#include "engine/render/Drawable.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {

bool IsSvg(const std::string& file) { return text::EndsWithNoCase(file, ".svg"); }

// Zero means no size is asked for, so a tiny but visible size is kept at 1 or more.
int Pixels(float px) { return px <= 0 ? 0 : std::max(1, static_cast<int>(std::lround(px))); }

// The size step at or a little above `px`: steps are 2^(1/8) apart.
int SizeStep(int px) {
    if (px <= 1) return px;
    // For example, 100 gives 2^6.75, rounded up to 108, and so does every size from 99 to 107. A
    // slowly growing image therefore reuses one texture for several frames.
    return static_cast<int>(std::ceil(std::exp2(std::ceil(std::log2(static_cast<float>(px)) * 8.0f) / 8.0f)));
}

}  // namespace

Texture* TextureSlot::Get(RenderBackend& backend, const std::string& file, Vector2 pixels) {
    if (file.empty()) return nullptr;
    const bool svg = IsSvg(file);
    // Files other than SVG ask for 0 by 0, so scaling them never causes a reload.
    int w = svg ? Pixels(pixels.x) : 0, h = svg ? Pixels(pixels.y) : 0;
    const bool sameFile = backend_ == &backend && file == file_;
    if (sameFile && failed_) return nullptr;  // do not retry a missing file every frame
    if (svg && w > 0 && h > 0) {
        const int64_t frame = Time::frameCount();
        const bool changed = w != askedW_ || h != askedH_;
        // A new size in the frame after the last one (or in the same frame):
        // moving, so a size step. The same size as in an earlier frame: held
        // still, so the exact size again.
        const bool step =
            changed ? sameFile && (askedFrame_ == frame - 1 || askedFrame_ == frame) : askedFrame_ == frame && stepped_;
        askedW_ = w;
        askedH_ = h;
        askedFrame_ = frame;
        stepped_ = step;
        if (step) {
            w = SizeStep(w);
            h = SizeStep(h);
        }
    }
    if (sameFile && w == w_ && h == h_) return texture_.get();
    backend_ = &backend;
    // The request is recorded even if loading fails, so the failed_ check above holds until the
    // file or backend changes.
    file_ = file;
    w_ = w;
    h_ = h;
    texture_ = backend.LoadTexture(file, w, h);
    failed_ = !texture_;
    return texture_.get();
}

int Drawable::sortingLayerId() const {
    const uint64_t version = SortingLayers::Version();
    // The lookup by name is repeated only when the name or the layer table's version has changed,
    // as sorting may ask for this often.
    if (layersVersion_ != version || layerName_ != sortingLayer) {
        layerId_ = SortingLayers::IndexOf(sortingLayer);
        layerName_ = sortingLayer;
        layersVersion_ = version;
    }
    return layerId_;
}

Placement Drawable::Place(Vector2 size, Vector2 pivot, const View& view) const {
    const Transform& t = gameObject()->transform();
    const Vector3 pos = t.position();
    const Vector3 scale = t.lossyScale();
    const float ppu = view.camera ? view.pixelsPerUnit : 1.0f;
    const float w = size.x * std::fabs(scale.x) * ppu, h = size.y * std::fabs(scale.y) * ppu;
    const Vector2 c = view.ToCanvas(pos.xy());
    Placement p;
    // With a camera the pivot's y points up, but canvas y points down. A pivot of (0.5, 0) becomes
    // (0.5, 1), which puts the rect's bottom edge on the object's position.
    p.pivot = view.camera ? Vector2{pivot.x, 1.0f - pivot.y} : pivot;
    p.rect = {c.x - w * p.pivot.x, c.y - h * p.pivot.y, w, h};
    p.angle = -t.rotation();  // counter-clockwise on screen; the backend turns clockwise
    int flip = 0;
    // The size above uses the absolute scale, so a negative scale has to show up as mirroring.
    if (scale.x < 0) flip ^= static_cast<int>(Flip::Horizontal);
    if (scale.y < 0) flip ^= static_cast<int>(Flip::Vertical);
    p.flip = static_cast<Flip>(flip);
    return p;
}

void RectRenderer::Draw(RenderBackend& backend, const View& view) {
    backend.FillRect(Place(size, pivot, view).rect, color);
}

void SpriteRenderer::Draw(RenderBackend& backend, const View& view) {
    const bool fromFile = !file.empty();
    if (!fromFile && !sprite.valid()) return;
    // A file set directly wins over the sprite and is drawn whole.
    const std::string& image = fromFile ? file : sprite.file;
    const bool whole = fromFile || sprite.whole();
    const Vector3 scale = gameObject()->transform().lossyScale();
    const float ppu = view.camera ? view.pixelsPerUnit : 1.0f;
    // Gives an image without a set size its natural one: 200 pixels at 100 per unit are 2 world
    // units. Without a camera, image pixels map straight to canvas pixels.
    const float ownScale = view.camera ? 1.0f / (pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) : 1.0f;
    const bool sized = size.x > 0 && size.y > 0;

    Texture* tex = nullptr;
    Vector2 drawn = size;
    RectF src;
    if (whole) {
        const Vector2 wanted =
            sized ? Vector2{size.x * std::fabs(scale.x) * ppu, size.y * std::fabs(scale.y) * ppu} : Vector2{};
        tex = texture_.Get(backend, image, wanted);
        if (!tex) return;
        if (!sized) drawn = tex->size() * ownScale;
        src = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    } else {
        if (!sized) drawn = sprite.rect.size() * ownScale;
        const float pxW = drawn.x * std::fabs(scale.x) * ppu;
        // The whole sheet is requested at the scale its part is drawn at: a part 64 wide shown at
        // 128 pixels gives 2, so a sheet of 512 is asked for at 1024. The width alone decides,
        // which keeps the sheet's proportions.
        const float factor = sprite.rect.w > 0 ? pxW / sprite.rect.w : 1.0f;
        const Vector2 sheetPx = sprite.sheetSize.x > 0 ? sprite.sheetSize * factor : Vector2{};
        tex = texture_.Get(backend, image, sheetPx);
        if (!tex) return;
        src = sprite.SourceIn(*tex);
    }
    Placement p = Place(drawn, pivot, view);
    // Exclusive or, so a sprite flipped by its own setting and by a negative scale on the same
    // axis looks unflipped.
    const Flip f = static_cast<Flip>(static_cast<int>(p.flip) ^ static_cast<int>(flip));
    // Full turns such as 360 or 720 degrees also take the plain path.
    const float turn = std::fmod(p.angle, 360.0f);
    if (turn == 0) {
        backend.DrawTexture(*tex, whole ? nullptr : &src, p.rect, color, p.angle, p.pivot, f);
        return;
    }
    // Turned: two textured triangles (the software renderer draws these much
    // faster than a turned copy, and the window draws them the same way).
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // Geometry takes texture coordinates as fractions of the texture, and has no flip argument, so
    // mirroring swaps the two ends.
    float u0 = src.x / tw, u1 = src.right() / tw, v0 = src.y / th, v1 = src.bottom() / th;
    if (static_cast<int>(f) & static_cast<int>(Flip::Horizontal)) std::swap(u0, u1);
    if (static_cast<int>(f) & static_cast<int>(Flip::Vertical)) std::swap(v0, v1);
    const Vector2 c{p.rect.x + p.pivot.x * p.rect.w, p.rect.y + p.pivot.y * p.rect.h};
    const float rad = p.angle * 3.14159265358979f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    auto at = [&](float x, float y) {  // a point of the unturned rect, turned clockwise about the pivot
        const float dx = x - c.x, dy = y - c.y;
        return Vector2{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
    };
    const Vector2 tl = at(p.rect.x, p.rect.y), tr = at(p.rect.right(), p.rect.y);
    const Vector2 br = at(p.rect.right(), p.rect.bottom()), bl = at(p.rect.x, p.rect.bottom());
    // Both triangles share the diagonal from top left to bottom right, so they meet without a gap.
    const RenderVertex v[6] = {{tl, color, {u0, v0}}, {tr, color, {u1, v0}}, {br, color, {u1, v1}},
                               {tl, color, {u0, v0}}, {br, color, {u1, v1}}, {bl, color, {u0, v1}}};
    backend.DrawGeometry(tex, v, 6);
}

void TextRenderer::Draw(RenderBackend& backend, const View& view) {
    if (text.empty()) return;
    const Vector3 pos = gameObject()->transform().position();
    const Vector2 at = view.ToCanvas(pos.xy());
    // The outline is drawn first so that the text lies on top of it. Its alpha is scaled by the
    // text's, so both fade together: 200 with a text alpha of 128 gives 100.
    if (outlineWidth > 0) {
        FontSpec rim = font;
        rim.outline = outlineWidth;
        Color c = outlineColor;
        c.a = static_cast<uint8_t>(static_cast<int>(c.a) * color.a / 255);
        backend.DrawText(text, rim, at, c, anchor);
    }
    backend.DrawText(text, font, at, color, anchor);
}

}  // namespace engine
