#pragma once
// The render backend over SDL_Renderer. Two ways to make one:
//  - on a window: draws into a canvas-sized target texture, and EndFrame shows
//    it letterboxed in the window (so the picture matches a headless screenshot
//    pixel for pixel and the last frame can be read back at any time);
//  - offscreen: the SDL software renderer on a canvas-sized surface, which needs
//    no display and no SDL video initialisation (headless screenshots).
// Text goes through SDL_ttf, with fonts cached by (file, size) and recently
// drawn lines kept as textures.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/Letterbox.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class SdlRenderer final : public RenderBackend {
public:
    // Nullptr with `error` set when SDL refuses. An accelerated renderer falls
    // back to the software one when the driver has none.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, int canvasWidth, int canvasHeight,
                                                        bool software, bool vsync, std::string& error);
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int canvasWidth, int canvasHeight, std::string& error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int canvasWidth() const override;
    int canvasHeight() const override;
    void BeginFrame(Color clear) override;
    void FillRect(const RectF& rect, Color color) override;
    void DrawTexture(const Texture& texture, const RectF* src, const RectF& dst, Color tint = Color::White(),
                     float angleDegrees = 0, Vector2 pivot = {0.5f, 0.5f}, Flip flip = Flip::None) override;
    void DrawText(std::string_view utf8, const FontSpec& font, Vector2 pos, Color color,
                  TextAnchor anchor = TextAnchor::TopLeft) override;
    Vector2 MeasureText(std::string_view utf8, const FontSpec& font) override;
    FontMetrics GetFontMetrics(const FontSpec& font) override;
    void DrawGeometry(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                      const int* indices = nullptr, int indexCount = 0) override;
    void DrawGeometryAdditive(const Texture* texture, const RenderVertex* vertices, int vertexCount) override;
    std::shared_ptr<Texture> LoadInvertedTexture(const std::string& file, int width, int height) override;
    void SetClipRect(const RectF* rect) override;
    bool HasGlyph(const FontSpec& font, uint32_t codepoint) override;
    // Render to texture and read-back.
    std::shared_ptr<Texture> CreateRenderTexture(int width, int height) override;
    bool SetRenderTarget(Texture* target) override;
    void ClearTarget(Color color) override;
    bool ReadPixels(const Texture* source, std::vector<uint8_t>& rgba, int& width, int& height) override;

    void EndFrame() override;
    std::shared_ptr<Texture> LoadTexture(const std::string& file, int width = 0, int height = 0) override;
    bool SavePng(const std::string& path, std::string& error) override;

    // Font families. "DejaVu Sans" (the default) and "DejaVu Sans Mono" are known
    // from the start. With no bold file, bold is synthesised from the regular one.
    void RegisterFontFamily(const std::string& name, const std::string& regularFile, const std::string& boldFile = "");
    void SetDefaultFontFamily(const std::string& name);

    // Rendered text lines kept as textures; the least recently drawn go first.
    void SetTextCacheCapacity(size_t lines);
    size_t textCacheSize() const;

    bool offscreen() const;
    // Which SDL renderer draws, e.g. "opengl (accelerated)" or "software".
    std::string Description() const;
    SDL_Renderer* native() const;
    // Where the canvas lands in the window's output pixels now (identity offscreen).
    Letterbox CurrentLetterbox() const;
    // Window points to canvas for the current window size (identity offscreen).
    PointerMapping CurrentPointerMapping() const;

private:
    std::shared_ptr<Texture> Load(const std::string& file, int width, int height, bool inverted);
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
