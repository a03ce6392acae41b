/*
 * Draws an image as one stretched quad, nine slices or a partial fill. DrawGraphic works out the
 * rectangle from the transform, obtains a texture, then issues draw calls by type; without a
 * texture or sprite the same shapes are filled with the tint. A run-time texture wins over the
 * sprite file, both here and in SetNativeSize. Load caches the texture at its drawn size, while
 * EnsureNatural caches the sprite's own size, which slicing needs first to convert border pixels.
 * Both caches are keyed by the sprite string, so assigning a new one is enough to refresh them.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Empty and absolute paths pass through unchanged. Others are looked up with no ending, .svg or
// .png, so a sprite can be named without its file type.
std::string ResolveSprite(const std::string& sprite) {
    if (sprite.empty() || sprite[0] == '/') return sprite;
    return Resources::ResolveWith(sprite, {"", ".svg", ".png"}).string();
}

// A point on the edge of `r` in the direction `deg` (0 up, clockwise on screen).
Vector2 EdgePoint(const RectF& r, float deg) {
    const float a = deg * kPi / 180.0f;
    const float dx = std::sin(a), dy = -std::cos(a);
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // The ray from the centre leaves through whichever side it meets first, hence the smaller
    // distance. A direction nearly parallel to a pair of sides never meets them, and skipping it
    // avoids dividing by almost zero. In a 100 x 50 rectangle, 90 degrees gives t = 50, the middle
    // of the right edge.
    float t = 1e9f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
    return {r.x + hw + dx * t, r.y + hh + dy * t};
}

}  // namespace

// Collects the start angle, the corners passed on the way and the end angle, each as a distance
// from the start. A square filled by 0.5 clockwise from the top has distances 0, 45, 135 and 180,
// so the result is the centre, top middle, top right corner, bottom right corner and bottom
// middle. An empty fill or rectangle gives no points.
std::vector<Vector2> Image::RadialFillOutline(const RectF& r, float amount, int origin, bool clockwise) {
    std::vector<Vector2> pts;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || r.w <= 0 || r.h <= 0) return pts;
    // Origin360: bottom, right, top, left, as angles from up, clockwise.
    static const float kStart[4] = {180, 90, 0, 270};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f * (clockwise ? 1.0f : -1.0f);
    pts.push_back(r.center());
    // The corners' directions, so the outline follows the edge exactly.
    const float c = std::atan2(r.w * 0.5f, r.h * 0.5f) * 180.0f / kPi;
    const float corners[4] = {c, 180 - c, 180 + c, 360 - c};
    const float total = std::fabs(sweep);
    std::vector<float> rels{0};
    for (float k : corners) {
        // fmod keeps the sign of its argument, so whole turns are added first to keep the distance
        // between 0 and 360.
        const float rel = std::fmod((clockwise ? k - start : start - k) + 720.0f, 360.0f);
        // A corner lying on the start or end angle would repeat that point, so it is left out
        // along with those beyond the sweep.
        if (rel > 1e-3f && rel < total - 1e-3f) rels.push_back(rel);
    }
    rels.push_back(total);
    // Corners are listed clockwise from the top, not from the start angle; the triangle fan needs
    // them in fill order.
    std::sort(rels.begin(), rels.end());
    std::vector<float> angles;
    for (float rel : rels) angles.push_back(clockwise ? start + rel : start - rel);
    for (float a : angles) pts.push_back(EdgePoint(r, a));
    return pts;
}

// Returns the sprite's texture at the given size, loading again only when the sprite, backend or
// size differs from the last call.
std::shared_ptr<Texture> Image::Load(RenderBackend& backend, int w, int h) {
    if (resolvedFor_ != sprite) {
        resolvedFor_ = sprite;
        resolved_ = ResolveSprite(sprite);
        texture_.reset();
        loadedW_ = loadedH_ = -1;
        failed_ = resolved_.empty();
    }
    if (failed_) return nullptr;
    if (texture_ && textureBackend_ == &backend && loadedW_ == w && loadedH_ == h) return texture_;
    texture_ = backend.LoadTexture(resolved_, w, h);
    textureBackend_ = &backend;
    loadedW_ = w;
    loadedH_ = h;
    // A failure is remembered until the sprite string changes, so a missing file is not looked for
    // on every draw.
    failed_ = !texture_;
    return texture_;
}

// Loads with a size of 0 x 0 to learn the sprite's own dimensions and keeps only those, not the
// texture. Unlike in Load, a failed attempt is made again on the next call.
bool Image::EnsureNatural(RenderBackend& backend) {
    if (naturalFor_ == sprite && natural_.x > 0) return true;
    naturalFor_ = sprite;
    natural_ = {0, 0};
    const std::string file = ResolveSprite(sprite);
    if (file.empty()) return false;
    if (auto t = backend.LoadTexture(file, 0, 0)) natural_ = t->size();
    return natural_.x > 0;
}

void Image::SetNativeSize() {
    if (texture) {
        RectTransform* rt = rectTransform();
        rt->SetSizeWithCurrentAnchors(Axis::Horizontal, static_cast<float>(texture->width()));
        rt->SetSizeWithCurrentAnchors(Axis::Vertical, static_cast<float>(texture->height()));
        return;
    }
    if (sprite.empty()) return;
    // There is no draw context here to supply a backend, so the canvas's measuring one is used. If
    // the size can't be learned, the rectangle stays as it was.
    if (!EnsureNatural(Canvas::MeasuringBackend())) return;
    RectTransform* rt = rectTransform();
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, natural_.x);
    rt->SetSizeWithCurrentAnchors(Axis::Vertical, natural_.y);
}

void Image::DrawGraphic(UiDrawContext& ctx) {
    RenderBackend& b = *ctx.backend;
    RectTransform* rt = rectTransform();
    const UiRect lr = rt->rect();
    const Vector3 scale3 = transform().lossyScale();
    // A negative scale counts by its magnitude, so the rectangle never gets a negative width or
    // height.
    const float sx = std::fabs(scale3.x), sy = std::fabs(scale3.y);
    if (lr.width <= 0 || lr.height <= 0 || sx <= 0 || sy <= 0) return;
    const Vector3 pos = transform().position();
    const float angle = transform().rotation();
    // The unrotated rectangle on the canvas, and the pivot inside it.
    RectF dst{pos.x - lr.width * sx * rt->pivot.x, pos.y - lr.height * sy * (1 - rt->pivot.y), lr.width * sx,
              lr.height * sy};
    // The rect transform counts its pivot from the bottom, the canvas from the top: a pivot y of 1
    // becomes 0 here.
    const Vector2 pivot{rt->pivot.x, 1 - rt->pivot.y};
    const Color tint = ctx.Tint(drawnColor());
    // Leaving before the texture step means a fully transparent image loads nothing.
    if (tint.a == 0) return;
    // Textures come at the size the canvas scale gives, not the animated one.
    const int texW = std::max(1, static_cast<int>(std::lround(lr.width * ctx.scaleFactor)));
    const int texH = std::max(1, static_cast<int>(std::lround(lr.height * ctx.scaleFactor)));

    std::shared_ptr<Texture> tex;
    if (texture) {
        // A texture belongs to the backend that made it; on another one nothing is drawn, not even
        // the sprite.
        if (texture->owner() != &b) return;
        tex = texture;
        natural_ = tex->size();
    } else if (!sprite.empty()) {
        if (type == Type::Sliced) {
            if (!EnsureNatural(b)) return;
            // Sliced textures follow the sprite's own size rather than the rectangle's, so
            // resizing a panel does not reload them. A 64 pixel sprite at borderScale 0.5 and
            // canvas scale 2 loads at 64.
            const float k = ctx.scaleFactor * borderScale;
            tex = Load(b, std::max(1, static_cast<int>(std::lround(natural_.x * k))),
                       std::max(1, static_cast<int>(std::lround(natural_.y * k))));
        } else {
            tex = Load(b, texW, texH);
        }
        if (!tex) return;
    }

    // Shrinks the rectangle to the texture's proportions and shares the spare room by the pivot,
    // which therefore stays at the same canvas point. A square texture in a 200 x 100 rectangle
    // with pivot x 0.5 becomes 100 wide, moved right by 50.
    if (preserveAspect && tex && type != Type::Sliced) {
        const float ta = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
        const float ra = dst.w / dst.h;
        if (ra > ta) {
            const float w = dst.h * ta;
            dst.x += (dst.w - w) * pivot.x;
            dst.w = w;
        } else {
            const float h = dst.w / ta;
            dst.y += (dst.h - h) * pivot.y;
            dst.h = h;
        }
    }

    switch (type) {
        case Type::Simple:
            if (tex)
                b.DrawTexture(*tex, nullptr, dst, tint, angle, pivot);
            else
                b.FillRect(dst, tint);
            return;
        case Type::Sliced: {
            if (!tex) {
                b.FillRect(dst, tint);
                return;
            }
            const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
            // Texture pixels per sprite pixel: a 64 wide sprite loaded at 128 gives 2, so a border
            // of 12 covers 24 texture pixels.
            const float ux = tw / natural_.x, uy = th / natural_.y;
            // Source edges in texture pixels, destination edges on the canvas.
            // Whole texture pixels and whole canvas pixels at the seams, so the
            // slices meet without gaps.
            float sl = std::round(border.left * ux), sr = std::round(border.right * ux);
            float st = std::round(border.top * uy), sb = std::round(border.bottom * uy);
            float dl = border.left * borderScale * sx, dr = border.right * borderScale * sx;
            float dt = border.top * borderScale * sy, db = border.bottom * borderScale * sy;
            // When both borders don't fit, they shrink by the same factor until they just meet:
            // two of 30 in a width of 40 become 20 each, leaving no middle.
            if (dl + dr > dst.w && dl + dr > 0) {
                const float f = dst.w / (dl + dr);
                dl *= f;
                dr *= f;
            }
            if (dt + db > dst.h && dt + db > 0) {
                const float f = dst.h / (dt + db);
                dt *= f;
                db *= f;
            }
            const float sxs[4] = {0, sl, tw - sr, tw};
            const float sys[4] = {0, st, th - sb, th};
            const float x0 = std::round(dst.x), x3 = std::round(dst.right());
            const float y0 = std::round(dst.y), y3 = std::round(dst.bottom());
            const float dxs[4] = {x0, std::round(dst.x + dl), std::round(dst.right() - dr), x3};
            const float dys[4] = {y0, std::round(dst.y + dt), std::round(dst.bottom() - db), y3};
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) {
                    if (row == 1 && col == 1 && !fillCenter) continue;
                    const RectF s{sxs[col], sys[row], sxs[col + 1] - sxs[col], sys[row + 1] - sys[row]};
                    const RectF d{dxs[col], dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row]};
                    // Borders of zero, or ones that use up the whole rectangle, leave cells
                    // without area.
                    if (s.w < 0.5f || s.h < 0.5f || d.w <= 0 || d.h <= 0) continue;
                    b.DrawTexture(*tex, &s, d, tint);
                }
            return;
        }
        case Type::Filled: {
            const float a = std::clamp(fillAmount, 0.0f, 1.0f);
            if (a <= 0) return;
            const float tw = tex ? static_cast<float>(tex->width()) : 1,
                        th = tex ? static_cast<float>(tex->height()) : 1;
            if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
                // Source and destination are cut by the same fraction, so the sprite is uncovered
                // rather than squeezed. At 0.25 from the right, a 64 wide texture on a 200 wide
                // rectangle shows its last 16 pixels over the last 50.
                RectF s{0, 0, tw, th}, d = dst;
                if (fillMethod == FillMethod::Horizontal) {
                    s.w = tw * a;
                    d.w = dst.w * a;
                    if (fillOrigin == Right) {
                        s.x = tw - s.w;
                        d.x = dst.right() - d.w;
                    }
                } else {
                    s.h = th * a;
                    d.h = dst.h * a;
                    if (fillOrigin == Bottom) {
                        s.y = th - s.h;
                        d.y = dst.bottom() - d.h;
                    }
                }
                if (tex)
                    b.DrawTexture(*tex, &s, d, tint);
                else
                    b.FillRect(d, tint);
                return;
            }
            const std::vector<Vector2> pts = RadialFillOutline(dst, a, fillOrigin, fillClockwise);
            if (pts.size() < 3) return;
            std::vector<RenderVertex> tris;
            // A fan around the centre has two triangles fewer than points: 5 points make 3
            // triangles, or 9 vertices.
            tris.reserve((pts.size() - 2) * 3);
            auto vert = [&](Vector2 p) {
                // Texture coordinates come from the place in the full rectangle, so the picture
                // stays still while the fill grows.
                return RenderVertex{p, tint, {(p.x - dst.x) / dst.w, (p.y - dst.y) / dst.h}};
            };
            for (size_t i = 1; i + 1 < pts.size(); ++i) {
                tris.push_back(vert(pts[0]));
                tris.push_back(vert(pts[i]));
                tris.push_back(vert(pts[i + 1]));
            }
            b.DrawGeometry(tex.get(), tris.data(), static_cast<int>(tris.size()));
            return;
        }
    }
}

}  // namespace engine::ui
