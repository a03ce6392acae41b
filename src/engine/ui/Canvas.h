#pragma once
// The root of a UI tree, drawn in screen space over the world.
//
// The canvas scales its tree from the reference resolution (1080 x 1920,
// portrait) to the screen: with `matchWidthOrHeight` 0 the width matches (one
// reference pixel is screenWidth / 1080 canvas pixels), with 1 the height.
// Its own rect transform covers the whole screen in reference pixels.
//
// Wiring: `Canvas::DrawAll(engine, backend)` draws every enabled root canvas,
// lowest `sortingOrder` first, without beginning or ending the frame; call it
// after the world is drawn and before the frame ends. Pointer events are
// routed once per frame by the first canvas to update (see EventSystem).
#include <vector>

#include "engine/Component.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Engine;
}  // namespace engine

namespace engine::ui {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    Vector2 referenceResolution{kReferenceWidth, kReferenceHeight};
    float matchWidthOrHeight = 0;  // 0: match width, 1: match height
    int sortingOrder = 0;

    // Canvas pixels per reference pixel on a screen of this size.
    float ScaleFactorFor(Vector2 screen) const;
    float scaleFactor() const { return ScaleFactorFor(ScreenSize()); }
    RectTransform* rectTransform();

    // Lays the tree out: the root covers the screen, layout groups and size
    // fitters arrange their children, every rect transform meets its Transform.
    void UpdateLayout();
    // Draws the tree (no BeginFrame or EndFrame).
    void Draw(RenderBackend& backend);
    // The top-most raycast target under a canvas point in this tree, or null.
    Graphic* Raycast(Vector2 screenPoint);

    // Every enabled root canvas, in draw order (lowest sorting order first).
    static std::vector<Canvas*> RootCanvases();
    static void DrawAll(Engine& engine, RenderBackend& backend);
    // What DrawAll does short of drawing: the screen size taken and every
    // root canvas laid out (a headless frame that draws nothing).
    static void LayoutAll(Vector2 screenSize);
    // Lays out one subtree now (its root's own rectangle as it stands).
    static void LayoutTree(GameObject* root);
    // Lays out every canvas now ("update canvases").
    static void ForceUpdateCanvases();

    // The screen the canvases fit: the size of the backend last drawn on
    // (1080 x 1920 until then). Tests and tools may set it.
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 size);
    // The backend text is measured with outside drawing (preferred sizes): a
    // small offscreen SDL renderer with the screen's fonts, unless one is set
    // (null goes back to it; whoever sets one clears it before destroying it).
    static RenderBackend& MeasuringBackend();
    static void SetMeasuringBackend(RenderBackend* backend);
    // A number that changes whenever the measuring backend is set, so a size
    // measured with one backend is not taken for another's.
    static uint64_t MeasuringGeneration();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

public:
    ~Canvas() override;

private:
    bool IsRoot() const;
};

}  // namespace engine::ui
