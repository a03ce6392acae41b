#pragma once
// A backend that draws nothing and counts what it was asked to do, for logic
// tests and headless runs without pictures. Textures only read their size from
// the file header (PNG) or the root element (SVG); nothing is decoded.
#include <map>
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderer final : public RenderBackend {
public:
    struct Counts {
        int beginFrames = 0;
        int endFrames = 0;
        int fillRects = 0;
        int textureDraws = 0;
        int textDraws = 0;
        int geometryDraws = 0;
        int clipChanges = 0;
        int textureLoads = 0;  // LoadTexture calls, cached or not
        int failedLoads = 0;
    };

    explicit NullRenderer(int canvasWidth = 1080, int canvasHeight = 1920);

    int canvasWidth() const override { return canvasW_; }
    int canvasHeight() const override { return canvasH_; }
    void BeginFrame(Color clear) override;
    void FillRect(const RectF& rect, Color color) override;
    void DrawTexture(const Texture& texture, const RectF* src, const RectF& dst, Color tint = Color::White(),
                     float angleDegrees = 0, Vector2 pivot = {0.5f, 0.5f}, Flip flip = Flip::None) override;
    void DrawText(std::string_view utf8, const FontSpec& font, Vector2 pos, Color color,
                  TextAnchor anchor = TextAnchor::TopLeft) override;
    // A fixed estimate: 0.6 x size per character, 1.2 x size per line.
    Vector2 MeasureText(std::string_view utf8, const FontSpec& font) override;
    FontMetrics GetFontMetrics(const FontSpec& font) override;
    void DrawGeometry(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                      const int* indices = nullptr, int indexCount = 0) override;
    void SetClipRect(const RectF* rect) override;
    // Render textures exist (without pixels) so code that draws into them runs;
    // ReadPixels always fails.
    std::shared_ptr<Texture> CreateRenderTexture(int width, int height) override;
    bool SetRenderTarget(Texture* target) override;
    bool ReadPixels(const Texture* source, std::vector<uint8_t>& rgba, int& width, int& height) override;

    void EndFrame() override;
    // Same sizes and cache rules as SdlRenderer; the texture has no native handle.
    std::shared_ptr<Texture> LoadTexture(const std::string& file, int width = 0, int height = 0) override;
    // Always fails: there are no pixels.
    bool SavePng(const std::string& path, std::string& error) override;

    const Counts& counts() const { return counts_; }
    void ResetCounts() { counts_ = {}; }

    // Pixel size SDL_image gives an SVG of natural size (w, h) asked for (reqW, reqH).
    static void FitSvgSize(float naturalW, float naturalH, int reqW, int reqH, int& outW, int& outH);

private:
    int canvasW_;
    int canvasH_;
    Counts counts_;
    std::map<std::string, std::weak_ptr<Texture>> textures_;
    // What a file said about its own size the first time it loaded, so a new
    // requested size of a known file needs no file read.
    struct NaturalSize {
        bool svg = false;
        bool sized = false;  // an SVG with its own size; PNGs always have one
        float w = 0, h = 0;
    };
    std::map<std::string, NaturalSize> naturalSizes_;
};

}  // namespace engine
