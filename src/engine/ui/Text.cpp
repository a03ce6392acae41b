/*
 * Draws a label from a cached layout and measures its preferred size through separate caches.
 * DrawGraphic turns the rectangle into canvas pixels, asks Layout for positioned runs and paints
 * them as shadow, outline and fill, in that order. Layout builds again only when its key changes,
 * searching for a size first when best fit is on. Preferred sizes are measured at scale 1 with the
 * measuring backend, so they don't depend on a draw having happened.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

// Comparing bytes makes a NaN equal to itself, so it can't force a new measure each time, while 0
// and -0 count as different.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.family == b.family && SameBits(a.fontSize, b.fontSize) && a.bold == b.bold && SameBits(a.color, b.color) &&
           a.alignment == b.alignment && a.richText == b.richText && a.wrap == b.wrap && a.truncate == b.truncate &&
           SameBits(a.lineSpacing, b.lineSpacing) && SameBits(a.scale, b.scale) && SameBits(a.box.x, b.box.x) &&
           SameBits(a.box.y, b.box.y);
}

}  // namespace

Text::Text() { raycastTarget = false; }

const Text::Measured& Text::Measure(Measured& kept, const TextSettings& s) {
    RenderBackend& backend = Canvas::MeasuringBackend();
    const FontLibrary& fonts = FontLibrary::Shared();
    // The backend's address alone is not enough: the generation counters must match as well. The
    // fallback list is compared by content.
    if (kept.valid && kept.backend == &backend && kept.backendGeneration == Canvas::MeasuringGeneration() &&
        kept.fontGeneration == fonts.generation() && kept.text == text && SameSettings(kept.settings, s) &&
        kept.fallbacks == fonts.fallbacks)
        return kept;
    const TextLayoutResult laid = TextLayout::Build(backend, text, s);
    kept.width = laid.width;
    kept.height = laid.height;
    kept.text = text;
    kept.settings = s;
    kept.backend = &backend;
    kept.backendGeneration = Canvas::MeasuringGeneration();
    kept.fontGeneration = fonts.generation();
    kept.fallbacks = fonts.fallbacks;
    kept.valid = true;
    return kept;
}

Text::Key Text::MakeKey(const RenderBackend& backend, float scale, Vector2 box) const {
    Key k;
    k.text = text;
    k.font = font;
    k.fontSize = fontSize;
    k.lineSpacing = lineSpacing;
    k.minSize = minSize;
    k.maxSize = maxSize;
    k.scale = scale;
    k.bold = bold;
    k.richText = richText;
    k.wrap = wrap;
    k.truncate = truncate;
    k.bestFit = bestFit;
    k.alignment = alignment;
    k.box = box;
    k.backend = &backend;
    return k;
}

TextSettings Text::Settings(float scale, Vector2 box) const {
    TextSettings s;
    s.family = font;
    s.fontSize = fontSize;
    s.bold = bold;
    s.color = color.WithAlpha(255);  // alpha is applied when drawing
    s.alignment = alignment;
    s.richText = richText;
    s.wrap = wrap;
    s.truncate = truncate;
    s.lineSpacing = lineSpacing;
    s.scale = scale;
    s.box = box;
    return s;
}

// The returned reference is to the one kept layout, so a later call with another scale, box or
// backend overwrites it.
const TextLayoutResult& Text::Layout(RenderBackend& backend, float scale, Vector2 box) {
    Key k = MakeKey(backend, scale, box);
    if (haveLayout_ && k == key_) return layout_;
    key_ = k;
    haveLayout_ = true;
    TextSettings s = Settings(scale, box);
    resolvedSize_ = fontSize;
    if (bestFit && fontSize > 0) {
        // The largest whole size in [minSize, maxSize] whose layout fits.
        int lo = static_cast<int>(std::ceil(std::max(minSize, 1.0f)));
        // Bounds are whole sizes inside the range, with at least one candidate: a minSize of 10.2
        // starts at 11, and a maxSize below that is raised to 11.
        int hi = static_cast<int>(std::floor(std::max(maxSize, static_cast<float>(lo))));
        s.truncate = false;
        // Stays at the smallest size when no trial fits, so the text is still laid out, even if it
        // overflows.
        int best = lo;
        while (lo <= hi) {
            // Halves the range, taking it that a larger size never fits where a smaller one
            // failed. From 10 to 40 it tries 25; if that fits, 33; if that fails, 29. A size that
            // splits a word is refused even when the text fits.
            const int mid = (lo + hi) / 2;
            const TextLayoutResult trial = TextLayout::Build(backend, text, s, static_cast<float>(mid) / fontSize);
            if (trial.fits && !trial.brokeWord) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        s.truncate = truncate;
        resolvedSize_ = static_cast<float>(best);
        // The factor multiplies the size of each span, so sizes set by tags keep their proportion
        // to the base: at fontSize 36 and a chosen size of 18, a span of 72 comes out at 36.
        layout_ = TextLayout::Build(backend, text, s, resolvedSize_ / fontSize);
    } else {
        layout_ = TextLayout::Build(backend, text, s);
    }
    return layout_;
}

float Text::preferredWidth() {
    // A box width of 0 gives no limit, and with wrap off only line breaks in the text end a line.
    // Best fit plays no part here.
    TextSettings s = Settings(1, {0, 0});
    s.wrap = false;
    return Measure(preferredWidth_, s).width;
}

float Text::preferredHeight() {
    // The zero box height doesn't cut the result, since the builder adds up all line heights
    // before it drops any lines.
    TextSettings s = Settings(1, {rectTransform()->rect().width, 0});
    return Measure(preferredHeight_, s).height;
}

void Text::DrawGraphic(UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    const RectF r = rt->ScreenRect();
    const float scale = std::fabs(transform().lossyScale().x);
    if (scale <= 0.001f) return;
    const Vector2 box{rt->rect().width * scale, rt->rect().height * scale};
    const TextLayoutResult& lay = Layout(*ctx.backend, scale, box);
    // Set before the return for empty text: an empty label still has one laid out line, which
    // gives a caret its place and height.
    caretPos_ = {r.x + lay.end.x, r.y + lay.end.y};
    caretHeight_ = lay.endLineHeight;
    if (text.empty()) return;
    const Color tint = transitionTint;
    const float alpha = static_cast<float>(color.a) / 255.0f * ctx.alpha;
    // The layout's colours are built from an opaque base, so fading is applied here without a new
    // layout. With an opaque tint and span, a colour alpha of 128 and a context alpha of 0.5 give
    // 64.
    auto finalColor = [&](Color c) {
        Color m = c.Modulate(tint);
        return m.WithAlpha(static_cast<uint8_t>(std::lround(static_cast<float>(m.a) * std::clamp(alpha, 0.0f, 1.0f))));
    };
    RenderBackend& b = *ctx.backend;
    if (shadowOffset.x != 0 || shadowOffset.y != 0) {
        const Vector2 off{shadowOffset.x * scale, shadowOffset.y * scale};
        for (const LaidRun& run : lay.runs) {
            if (run.sprite >= 0) continue;
            Color sc = shadowColor;
            sc.a = static_cast<uint8_t>(std::lround(sc.a * std::clamp(alpha, 0.0f, 1.0f)));
            b.DrawText(run.text, run.font, {std::round(r.x + run.x + off.x), std::round(r.y + run.y + off.y)}, sc);
        }
    }
    if (outlineWidth > 0) {
        // A thin outline on a small canvas still gets one pixel. The text starts that many pixels
        // further left and up, to leave room for the border around the glyphs.
        const int ow = std::max(1, static_cast<int>(std::lround(outlineWidth * scale)));
        for (const LaidRun& run : lay.runs) {
            if (run.sprite >= 0) continue;
            FontSpec f = run.font;
            f.outline = ow;
            Color oc = outlineColor;
            oc.a = static_cast<uint8_t>(std::lround(oc.a * std::clamp(alpha, 0.0f, 1.0f)));
            b.DrawText(
                run.text, f,
                {std::round(r.x + run.x) - static_cast<float>(ow), std::round(r.y + run.y) - static_cast<float>(ow)},
                oc);
        }
    }
    for (const LaidRun& run : lay.runs) {
        if (run.sprite >= 0) {
            // A tag may name a sprite that isn't in the list; its space in the line stays empty.
            if (run.sprite >= static_cast<int>(sprites.size())) continue;
            const int px = std::max(1, static_cast<int>(std::lround(run.width)));
            auto& tex = spriteTextures_[run.sprite];
            // Textures are loaded at their drawn size and again when it changes. An unseen index
            // reads as size 0, which px never is, so the first draw loads. The size is stored even
            // if no texture came back, so a failed load isn't repeated on each draw.
            if (spriteSizes_[run.sprite] != px) {
                std::string file = sprites[static_cast<size_t>(run.sprite)];
                if (!file.empty() && file[0] != '/') file = Resources::ResolveWith(file, {".svg", ".png"}).string();
                tex = b.LoadTexture(file, px, px);
                spriteSizes_[run.sprite] = px;
            }
            if (!tex) continue;
            // Keep the sprite's aspect inside its square.
            const float aspect = static_cast<float>(tex->width()) / std::max(1.0f, static_cast<float>(tex->height()));
            float w = run.width, h = run.height;
            // A picture twice as wide as high in a 40 pixel square becomes 40 by 20 and sits 10
            // pixels down.
            if (aspect > 1)
                h = w / aspect;
            else
                w = h * aspect;
            const RectF dst{r.x + run.x + (run.width - w) * 0.5f, r.y + run.y + (run.height - h) * 0.5f, w, h};
            // White keeps the picture's own colours while the state tint and the fade still apply.
            b.DrawTexture(*tex, nullptr, dst, finalColor(Color::White()));
            continue;
        }
        b.DrawText(run.text, run.font, {std::round(r.x + run.x), std::round(r.y + run.y)}, finalColor(run.color));
    }
}

}  // namespace engine::ui
