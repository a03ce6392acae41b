/*
 * Draws onto a fixed-size canvas through an SDL_Renderer, either for a window or into a memory
 * surface. For a window the canvas is canvasTexture; offscreen that stays null, and a null render
 * target means the surface, so the same target switching serves both. BeginFrame selects and
 * clears the canvas, the draw calls add to it, and EndFrame scales it into the window or just
 * presents. Text goes from a FontSpec to a font file, to a cached TTF_Font, to a cached white
 * texture for each line, which is tinted when drawn. Images are cached weakly, so their holders
 * decide how long they live.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Log.h"
#include "engine/Text.h"

namespace engine {
namespace {

const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// Owns its SDL_Texture unless the renderer (which frees all its textures) went first.
class SdlTexture final : public Texture {
public:
    SdlTexture(int w, int h, std::string source, const void* owner, SDL_Texture* tex, std::weak_ptr<int> alive)
        : Texture(w, h, std::move(source), owner, tex), alive_(std::move(alive)) {}
    ~SdlTexture() override {
        if (!alive_.expired()) SDL_DestroyTexture(static_cast<SDL_Texture*>(nativeHandle()));
    }

private:
    std::weak_ptr<int> alive_;
};

// Keeps empty lines, since they still take up height: "a\r\n\nb" gives "a", "" and "b", and a
// trailing newline gives a last empty line. Empty text gives one empty line.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Relies on TextAnchor listing three columns per row from the top: Right is 5, so 5 % 3 = 2 gives
// fx 1 and 5 / 3 = 1 gives fy 0.5.
void AnchorFractions(TextAnchor anchor, float& fx, float& fy) {
    int i = static_cast<int>(anchor);
    fx = static_cast<float>(i % 3) * 0.5f;
    fy = static_cast<float>(i / 3) * 0.5f;
}

SDL_Surface* NewCanvasSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

// Holds the SDL state. The window is borrowed and is not destroyed here; the rest is released in
// ~Impl, which also cleans up after a creation that fails halfway.
struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;        // offscreen: the canvas itself
    SDL_Texture* canvasTexture = nullptr;  // window: the canvas, shown letterboxed
    int canvasW = 0, canvasH = 0;
    bool inFrame = false;
    bool frameDrawn = false;
    bool ttfStarted = false;
    // Its lifetime counts, not its value: each SdlTexture holds a weak_ptr to it and checks that
    // before destroying its SDL_Texture.
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    // An expired entry stays until the same key is asked for again, when Load replaces it.
    std::unordered_map<std::string, std::weak_ptr<Texture>> textures;
    std::vector<SDL_Vertex> vertices;  // reused by DrawGeometry

    struct Family {
        std::string regular, bold;
    };
    std::unordered_map<std::string, Family> families;
    std::string defaultFamily = "DejaVu Sans";
    // Names already reported, so an unknown family is logged once and not on every draw.
    std::unordered_set<std::string> unknownFamilies;
    std::unordered_map<std::string, TTF_Font*> fonts;  // null: could not open (logged once)

    // One rendered line. `use` points at its key in textUse, so a cache hit can move it to the
    // front without a search.
    struct TextLine {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::list<std::string>::iterator use;
    };
    std::list<std::string> textUse;  // front: most recently drawn
    std::unordered_map<std::string, TextLine> textLines;
    size_t textCapacity = 256;

    // The order matters: textures go before the renderer that made them, fonts are closed before
    // TTF_Quit, and the surface is freed last because the software renderer draws into it.
    ~Impl() {
        for (auto& [key, line] : textLines) SDL_DestroyTexture(line.texture);
        textLines.clear();
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        fonts.clear();
        if (ttfStarted) TTF_Quit();
        alive.reset();  // textures still held elsewhere must not free what the renderer frees
        if (canvasTexture) SDL_DestroyTexture(canvasTexture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    bool StartCommon(std::string& error) {
        if (TTF_Init() != 0) {
            error = std::string("Cannot start SDL_ttf: ") + TTF_GetError();
            return false;
        }
        ttfStarted = true;
        std::string dir = kDejaVuDir;
        families["DejaVu Sans"] = {dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf"};
        families["DejaVu Sans Mono"] = {dir + "DejaVuSansMono.ttf", dir + "DejaVuSansMono-Bold.ttf"};
        return true;
    }

    // Font file and whether bold has to be synthesised.
    std::pair<std::string, bool> Resolve(const FontSpec& spec) {
        const std::string& name = spec.family.empty() ? defaultFamily : spec.family;
        auto it = families.find(name);
        if (it == families.end()) {
            // A registered name wins over a path. An unregistered path has no bold file to go with
            // it, so bold is left to SDL_ttf.
            bool looksLikeFile = name.find('/') != std::string::npos || text::EndsWithNoCase(name, ".ttf") ||
                                 text::EndsWithNoCase(name, ".otf") || text::EndsWithNoCase(name, ".ttc");
            if (looksLikeFile) return {name, spec.bold};
            if (unknownFamilies.insert(name).second)
                Log::Error("Unknown font family \"" + name + "\", using \"" + defaultFamily + "\"");
            it = families.find(defaultFamily);
            if (it == families.end()) return {std::string(), false};
        }
        const Family& fam = it->second;
        // A real bold file needs no synthesis: bold DejaVu Sans gives the -Bold.ttf path and
        // false, while a family with an empty bold file gives its regular path and true.
        if (spec.bold && !fam.bold.empty()) return {fam.bold, false};
        return {fam.regular, spec.bold};
    }

    // Opens a font once for each file, size, synthetic bold and outline, since style and outline
    // are set on the TTF_Font itself. The cache owns the returned font and keeps it open until
    // ~Impl.
    TTF_Font* Font(const FontSpec& spec, std::string* keyOut = nullptr) {
        if (spec.size <= 0) return nullptr;
        auto [file, synthBold] = Resolve(spec);
        if (file.empty()) return nullptr;
        // DejaVu Sans at size 32 with outline 2 ends in "DejaVuSans.ttf|32|o2". Asking for it in
        // bold adds no "|b", because the bold file already makes the key differ.
        std::string key = file + "|" + std::to_string(spec.size) + (synthBold ? "|b" : "");
        if (spec.outline > 0) key += "|o" + std::to_string(spec.outline);
        if (keyOut) *keyOut = key;
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(file.c_str(), spec.size);
        if (!font) {
            Log::Error("Cannot open font \"" + file + "\": " + TTF_GetError());
        } else {
            if (synthBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            if (spec.outline > 0) TTF_SetFontOutline(font, spec.outline);
        }
        // A failed open is stored as null too, so it is not retried or logged on each draw.
        fonts.emplace(key, font);
        return font;
    }

    // Returns the cached texture of one line, rendering it on a miss. The pointer holds until the
    // entry is evicted, so use it before calling Line again. Null means SDL could not make the
    // texture, and nothing is cached then.
    const TextLine* Line(TTF_Font* font, const std::string& fontKey, const std::string& text) {
        // A line from SplitLines holds no newline, so the font key and the text cannot run
        // together into another entry's key.
        std::string key = fontKey;
        key += '\n';
        key += text;
        auto it = textLines.find(key);
        if (it != textLines.end()) {
            textUse.splice(textUse.begin(), textUse, it->second.use);
            return &it->second;
        }
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, s);
        TextLine line;
        line.w = s->w;
        line.h = s->h;
        SDL_FreeSurface(s);
        if (!tex) return nullptr;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        line.texture = tex;
        while (!textUse.empty() && textLines.size() >= std::max<size_t>(textCapacity, 1)) Evict();
        // Room is made before the insertion, so the new line cannot evict itself. The list node
        // and the map entry keep their addresses as others come and go, which keeps `use` and the
        // returned pointer valid.
        textUse.push_front(key);
        line.use = textUse.begin();
        return &textLines.emplace(key, line).first->second;
    }

    // Drops the line drawn longest ago; textUse must not be empty. The key is popped last because
    // the lookup reads it from the list.
    void Evict() {
        auto it = textLines.find(textUse.back());
        if (it != textLines.end()) {
            SDL_DestroyTexture(it->second.texture);
            textLines.erase(it);
        }
        textUse.pop_back();
    }

    // Canvas pixels of the current or last frame, as an RGBA surface the caller frees.
    SDL_Surface* ReadCanvas(std::string& error) {
        SDL_Surface* out = NewCanvasSurface(canvasW, canvasH);
        if (!out) {
            error = SDL_GetError();
            return nullptr;
        }
        // The previous target is put back afterwards, so reading in the middle of a frame does not
        // redirect later draws.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, canvasTexture);
        int rc = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
        SDL_SetRenderTarget(renderer, previous);
        if (rc != 0) {
            error = std::string("Cannot read the canvas: ") + SDL_GetError();
            SDL_FreeSurface(out);
            return nullptr;
        }
        return out;
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

// Tries the accelerated renderer first unless `software` is set, then the software one, so a
// machine without a usable driver can still draw. An early return destroys impl and with it what
// was created so far; the caller keeps the window.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, int canvasWidth, int canvasHeight,
                                                          bool software, bool vsync, std::string& error) {
    if (!window || canvasWidth <= 0 || canvasHeight <= 0) {
        error = "Cannot create a renderer: no window or an empty canvas";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    impl->canvasW = canvasWidth;
    impl->canvasH = canvasHeight;
    if (!impl->StartCommon(error)) return nullptr;
    if (!software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        impl->renderer = SDL_CreateRenderer(window, -1, flags);
        if (!impl->renderer)
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "), using the software one");
    }
    if (!impl->renderer)
        impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!impl->renderer) {
        error = std::string("Cannot create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    impl->canvasTexture = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            canvasWidth, canvasHeight);
    if (!impl->canvasTexture) {
        error = std::string("Cannot create the canvas texture: ") + SDL_GetError();
        return nullptr;
    }
    // With blending off the finished canvas replaces what is under it in the window, whatever
    // alpha it has gathered.
    SDL_SetTextureBlendMode(impl->canvasTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(impl->canvasTexture, SDL_ScaleModeLinear);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::string SdlRenderer::Description() const {
    SDL_RendererInfo info{};
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "software";
    const std::string name = info.name ? info.name : "unknown";
    if (info.flags & SDL_RENDERER_SOFTWARE) return name == "software" ? name : name + " (software)";
    return name + (info.flags & SDL_RENDERER_ACCELERATED ? " (accelerated)" : "");
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int canvasWidth, int canvasHeight, std::string& error) {
    if (canvasWidth <= 0 || canvasHeight <= 0) {
        error = "Cannot create the offscreen canvas: empty size";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->canvasW = canvasWidth;
    impl->canvasH = canvasHeight;
    if (!impl->StartCommon(error)) return nullptr;
    // ARGB8888: the format SDL's software blitters have fast paths for (an
    // RGBA canvas halves the frame rate of a busy screen).
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, canvasWidth, canvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface) {
        error = std::string("Cannot create the offscreen canvas: ") + SDL_GetError();
        return nullptr;
    }
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        error = std::string("Cannot create the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

int SdlRenderer::canvasWidth() const { return impl_->canvasW; }
int SdlRenderer::canvasHeight() const { return impl_->canvasH; }
bool SdlRenderer::offscreen() const { return impl_->surface != nullptr; }
SDL_Renderer* SdlRenderer::native() const { return impl_->renderer; }

Letterbox SdlRenderer::CurrentLetterbox() const {
    if (offscreen()) return {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return Letterbox::Fit(static_cast<float>(w), static_cast<float>(h), static_cast<float>(impl_->canvasW),
                          static_cast<float>(impl_->canvasH));
}

// The window size is in the units of mouse events and the output size is in pixels; on a high-DPI
// display they can differ, so both are passed on.
PointerMapping SdlRenderer::CurrentPointerMapping() const {
    if (offscreen()) return {};
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    SDL_GetRendererOutputSize(impl_->renderer, &ow, &oh);
    PointerMapping m;
    m.windowSize = {static_cast<float>(ww), static_cast<float>(wh)};
    m.outputSize = {static_cast<float>(ow), static_cast<float>(oh)};
    m.canvasSize = canvasSize();
    return m;
}

void SdlRenderer::BeginFrame(Color clear) {
    Impl& m = *impl_;
    SDL_SetRenderTarget(m.renderer, m.canvasTexture);  // the canvas, also after a render texture
    SDL_RenderSetClipRect(m.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m.renderer);
    m.inFrame = true;
}

void SdlRenderer::FillRect(const RectF& rect, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a == 0) return;
    // BeginFrame and ClearTarget leave the renderer's blend mode at none, so it is set before each
    // fill.
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(impl_->renderer, color.r, color.g, color.b, color.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(impl_->renderer, &r);
}

void SdlRenderer::DrawTexture(const Texture& texture, const RectF* src, const RectF& dst, Color tint,
                              float angleDegrees, Vector2 pivot, Flip flip) {
    if (texture.owner() != this || !texture.nativeHandle() || tint.a == 0) return;
    if (dst.w <= 0 || dst.h <= 0) return;  // mirror with `flip`, not a negative size
    auto* tex = static_cast<SDL_Texture*>(texture.nativeHandle());
    // Both mods are state kept on the texture, so each draw sets them; otherwise it would inherit
    // the previous tint.
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    SDL_Rect s{};
    if (src) {
        s = {static_cast<int>(std::lround(src->x)), static_cast<int>(std::lround(src->y)),
             static_cast<int>(std::lround(src->w)), static_cast<int>(std::lround(src->h))};
        if (s.w <= 0 || s.h <= 0) return;
    }
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    // SDL wants the pivot in pixels from the corner of dst: {0.5, 0.5} of a 200 x 100 rectangle
    // becomes {100, 50}.
    SDL_FPoint center{pivot.x * dst.w, pivot.y * dst.h};
    // The cast relies on Flip having SDL's values: 1 for horizontal, 2 for vertical and 3 for both
    // bits.
    SDL_RenderCopyExF(impl_->renderer, tex, src ? &s : nullptr, &d, angleDegrees, &center,
                      static_cast<SDL_RendererFlip>(static_cast<int>(flip)));
}

Vector2 SdlRenderer::MeasureText(std::string_view utf8, const FontSpec& font) {
    if (utf8.empty()) return {};
    TTF_Font* f = impl_->Font(font);
    if (!f) return {};
    std::vector<std::string> lines = SplitLines(utf8);
    int widest = 0;
    // Empty lines add no width but still count in the height below.
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    // The last line counts its full height, the others the skip: three lines with a skip of 40 and
    // a height of 38 give 2 * 40 + 38 = 118.
    float height = static_cast<float>(lines.size() - 1) * static_cast<float>(TTF_FontLineSkip(f)) +
                   static_cast<float>(TTF_FontHeight(f));
    return {static_cast<float>(widest), height};
}

FontMetrics SdlRenderer::GetFontMetrics(const FontSpec& font) {
    TTF_Font* f = impl_->Font(font);
    if (!f) return {};
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(TTF_FontDescent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
}

void SdlRenderer::DrawText(std::string_view utf8, const FontSpec& font, Vector2 pos, Color color, TextAnchor anchor) {
    if (utf8.empty() || color.a == 0) return;
    std::string fontKey;
    TTF_Font* f = impl_->Font(font, &fontKey);
    if (!f) return;
    float fx = 0, fy = 0;
    AnchorFractions(anchor, fx, fy);
    // One line from its top-left corner needs no measuring (the UI draws its
    // laid-out runs so, many per frame).
    const bool plain = anchor == TextAnchor::TopLeft && utf8.find('\n') == std::string_view::npos;
    Vector2 box = plain ? Vector2{} : MeasureText(utf8, font);
    float left = pos.x - box.x * fx;
    float top = pos.y - box.y * fy;
    float skip = static_cast<float>(TTF_FontLineSkip(f));
    std::vector<std::string> lines = SplitLines(utf8);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const Impl::TextLine* line = impl_->Line(f, fontKey, lines[i]);
        if (!line) continue;
        SDL_SetTextureColorMod(line->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(line->texture, color.a);
        // Shares out the spare width by the anchor's column: centred in a box of 200, a line of
        // 120 starts at left + 80 * 0.5 = left + 40.
        float x = plain ? left : left + (box.x - static_cast<float>(line->w)) * fx;
        float y = top + skip * static_cast<float>(i);
        // Whole pixels keep the linear filter from blurring the glyphs.
        SDL_FRect d{std::round(x), std::round(y), static_cast<float>(line->w), static_cast<float>(line->h)};
        SDL_RenderCopyF(impl_->renderer, line->texture, nullptr, &d);
    }
}

void SdlRenderer::DrawGeometry(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                               const int* indices, int indexCount) {
    if (!vertices || vertexCount < 3) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        if (texture->owner() != this || !texture->nativeHandle()) return;
        tex = static_cast<SDL_Texture*>(texture->nativeHandle());
        // Undoes the tint a DrawTexture call may have left on the texture, since here the colour
        // comes from the vertices.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    std::vector<SDL_Vertex>& v = impl_->vertices;
    v.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const RenderVertex& in = vertices[i];
        v[static_cast<size_t>(i)] = {SDL_FPoint{in.position.x, in.position.y},
                                     SDL_Color{in.color.r, in.color.g, in.color.b, in.color.a},
                                     SDL_FPoint{in.uv.x, in.uv.y}};
    }
    // This counts for untextured triangles; with a texture SDL uses that texture's own blend mode,
    // which DrawGeometryAdditive relies on.
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(impl_->renderer, tex, v.data(), vertexCount, indices, indices ? indexCount : 0);
}

void SdlRenderer::SetClipRect(const RectF* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(impl_->renderer, nullptr);
        return;
    }
    // Rounds outwards so that no partly covered pixel is lost: {10.4, 5.2, 20, 10} covers x 10 to
    // 31 and y 5 to 16, which gives {10, 5, 21, 11}.
    int x0 = static_cast<int>(std::floor(rect->x)), y0 = static_cast<int>(std::floor(rect->y));
    int x1 = static_cast<int>(std::ceil(rect->right())), y1 = static_cast<int>(std::ceil(rect->bottom()));
    // An empty clip would mean "no clip" to SDL; keep one pixel off-canvas instead.
    SDL_Rect r{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(impl_->renderer, &r);
}

bool SdlRenderer::HasGlyph(const FontSpec& font, uint32_t codepoint) {
    TTF_Font* f = impl_->Font(font);
    return f && TTF_GlyphIsProvided32(f, codepoint) != 0;
}

// ---- Render to texture and read-back ----

std::shared_ptr<Texture> SdlRenderer::CreateRenderTexture(int width, int height) {
    Impl& m = *impl_;
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!tex) {
        Log::Error(std::string("Cannot create a render texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // A new target texture has undefined contents, so it is cleared to transparent. The previous
    // target comes back afterwards, so a call during a frame does not redirect its draws.
    SDL_Texture* previous = SDL_GetRenderTarget(m.renderer);
    SDL_SetRenderTarget(m.renderer, tex);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 0);
    SDL_RenderClear(m.renderer);
    SDL_SetRenderTarget(m.renderer, previous);
    return std::make_shared<SdlTexture>(width, height, std::string(), this, tex, m.alive);
}

bool SdlRenderer::SetRenderTarget(Texture* target) {
    Impl& m = *impl_;
    if (!target) return SDL_SetRenderTarget(m.renderer, m.canvasTexture) == 0;
    if (target->owner() != this || !target->nativeHandle()) return false;
    auto* tex = static_cast<SDL_Texture*>(target->nativeHandle());
    int access = 0;
    // Textures from LoadTexture have static access and cannot be drawn into; refusing them before
    // the switch leaves the current target in place.
    if (SDL_QueryTexture(tex, nullptr, &access, nullptr, nullptr) != 0 || access != SDL_TEXTUREACCESS_TARGET)
        return false;
    return SDL_SetRenderTarget(m.renderer, tex) == 0;
}

void SdlRenderer::ClearTarget(Color color) {
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl_->renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(impl_->renderer);
}

// SDL reads from the current target, so the source becomes the target for the read and the
// previous one is put back. Width and height take the source's real size. When the SDL read fails,
// rgba is left empty.
bool SdlRenderer::ReadPixels(const Texture* source, std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& m = *impl_;
    SDL_Texture* tex = m.canvasTexture;
    width = m.canvasW;
    height = m.canvasH;
    if (source) {
        if (source->owner() != this || !source->nativeHandle()) return false;
        tex = static_cast<SDL_Texture*>(source->nativeHandle());
        int access = 0;
        if (SDL_QueryTexture(tex, nullptr, &access, &width, &height) != 0 || access != SDL_TEXTUREACCESS_TARGET)
            return false;
    }
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    SDL_Texture* previous = SDL_GetRenderTarget(m.renderer);
    SDL_SetRenderTarget(m.renderer, tex);
    const int rc = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
    SDL_SetRenderTarget(m.renderer, previous);
    if (rc != 0) {
        Log::Error(std::string("Cannot read pixels: ") + SDL_GetError());
        rgba.clear();
        return false;
    }
    return true;
}

// Does nothing without a BeginFrame before it, so a second call in a row does not present again.
void SdlRenderer::EndFrame() {
    Impl& m = *impl_;
    if (!m.inFrame) return;
    if (m.canvasTexture) {
        // Null is the window here. The opaque black fills the bars around the letterboxed canvas,
        // whose own contents stay in canvasTexture for SavePng.
        SDL_SetRenderTarget(m.renderer, nullptr);
        SDL_RenderSetClipRect(m.renderer, nullptr);
        SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
        SDL_RenderClear(m.renderer);
        RectF shown =
            CurrentLetterbox().ToOutput(RectF(0, 0, static_cast<float>(m.canvasW), static_cast<float>(m.canvasH)));
        SDL_FRect d{shown.x, shown.y, shown.w, shown.h};
        SDL_RenderCopyF(m.renderer, m.canvasTexture, nullptr, &d);
    }
    SDL_RenderPresent(m.renderer);
    m.inFrame = false;
    m.frameDrawn = true;
}

std::shared_ptr<Texture> SdlRenderer::LoadTexture(const std::string& file, int width, int height) {
    return Load(file, width, height, false);
}

std::shared_ptr<Texture> SdlRenderer::LoadInvertedTexture(const std::string& file, int width, int height) {
    return Load(file, width, height, true);
}

void SdlRenderer::DrawGeometryAdditive(const Texture* texture, const RenderVertex* vertices, int vertexCount) {
    SDL_Texture* tex =
        texture && texture->owner() == this ? static_cast<SDL_Texture*>(texture->nativeHandle()) : nullptr;
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    DrawGeometry(texture, vertices, vertexCount);
    // Goes back to the mode that Load and CreateRenderTexture set, or later draws of this texture
    // would add too.
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

// Serves both loaders: looks in the cache, decodes the file into a surface, inverts it if asked,
// and uploads it. A failure is logged and returns null without being cached, so the next call
// tries again.
std::shared_ptr<Texture> SdlRenderer::Load(const std::string& file, int width, int height, bool inverted) {
    Impl& m = *impl_;
    bool svg = text::EndsWithNoCase(file, ".svg");
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The size changes the result for an SVG alone, so only there is it part of the key: a.svg at
    // 64 x 0 is "a.svg|64x0", while a.png has one entry whatever size is asked for.
    std::string key = svg ? file + "|" + std::to_string(width) + "x" + std::to_string(height) : file;
    if (inverted) key += "|inverted";
    auto cached = m.textures.find(key);
    if (cached != m.textures.end()) {
        if (auto live = cached->second.lock()) return live;
        m.textures.erase(cached);
    }
    auto fail = [&](const std::string& why) {
        Log::Error("Cannot load texture \"" + file + "\": " + why);
        return std::shared_ptr<Texture>();
    };
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return fail("cannot open the file");
    // Neither call closes rw (the 0 says so for IMG_Load_RW), so it is closed once below for both.
    SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!surface) return fail(IMG_GetError());
    if (inverted) {
        // The fixed byte order makes bytes 0 to 2 of a pixel its colours and byte 3 its alpha, so
        // (200, 0, 30, 128) turns into (55, 255, 225, 128).
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return fail(SDL_GetError());
        surface = rgba;
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
            for (int x = 0; x < surface->w; ++x)
                for (int c = 0; c < 3; ++c) row[x * 4 + c] = static_cast<uint8_t>(255 - row[x * 4 + c]);
        }
        SDL_UnlockSurface(surface);
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(m.renderer, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) return fail(SDL_GetError());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto texture = std::make_shared<SdlTexture>(w, h, file, this, tex, m.alive);
    m.textures[key] = texture;
    return texture;
}

bool SdlRenderer::SavePng(const std::string& path, std::string& error) {
    Impl& m = *impl_;
    if (!m.inFrame && !m.frameDrawn) {
        error = "No frame has been drawn yet";
        return false;
    }
    SDL_Surface* pixels = nullptr;
    if (m.surface) {
        // SDL may batch draw commands; the flush puts them into the surface before it is read.
        SDL_RenderFlush(m.renderer);
        pixels = m.surface;
    } else {
        pixels = m.ReadCanvas(error);
        if (!pixels) return false;
    }
    int rc = IMG_SavePNG(pixels, path.c_str());
    // A surface from ReadCanvas has to be freed here; the offscreen canvas must not be, as drawing
    // goes on in it.
    if (pixels != m.surface) SDL_FreeSurface(pixels);
    if (rc != 0) {
        error = "Cannot write \"" + path + "\": " + IMG_GetError();
        return false;
    }
    return true;
}

// Replacing a family takes effect at the next Resolve. Fonts are cached by file, so those opened
// from the old files stay open until ~Impl.
void SdlRenderer::RegisterFontFamily(const std::string& name, const std::string& regularFile,
                                     const std::string& boldFile) {
    impl_->families[name] = {regularFile, boldFile};
    impl_->unknownFamilies.erase(name);
}

void SdlRenderer::SetDefaultFontFamily(const std::string& name) { impl_->defaultFamily = name; }

// Shrinks at once, least recently drawn first. A capacity of 0 still keeps one line, matching the
// limit in Line.
void SdlRenderer::SetTextCacheCapacity(size_t lines) {
    impl_->textCapacity = lines;
    while (!impl_->textUse.empty() && impl_->textLines.size() > std::max<size_t>(lines, 1)) impl_->Evict();
}

size_t SdlRenderer::textCacheSize() const { return impl_->textLines.size(); }

}  // namespace engine
