#pragma once
// The pass that draws a frame: every active drawable of the loaded scenes,
// sorted by layer and order, through the main camera (or in canvas pixels
// when there is none); then the overlays (the UI canvases) in overlay order.
#include <functional>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/View.h"

namespace engine {

class Drawable;
class Engine;

class RenderPass {
public:
    using Overlay = std::function<void(RenderBackend&)>;

    // Clears the canvas, draws the world and the overlays, and ends the frame.
    static void DrawFrame(Engine& engine, RenderBackend& backend, Color clear);
    // The world only, into whatever the backend draws to now.
    static void DrawWorld(Engine& engine, RenderBackend& backend);
    // The world drawn into `target` (a render texture of the backend), cleared
    // first; the canvas is the target again afterwards. The camera maps to
    // the target's size. False when the backend has no render textures.
    static bool DrawWorldTo(Engine& engine, RenderBackend& backend, Texture& target, Color clear);

    // The drawables in the order they draw.
    static std::vector<Drawable*> SortedDrawables(Engine& engine);
    // The view the world is drawn with on a canvas of this size.
    static View CurrentView(Vector2 canvasSize);

    // Overlays draw after the world, lower `order` first, then in the order
    // added. The id removes it again.
    static int AddOverlay(Overlay overlay, int order = 0);
    static void RemoveOverlay(int id);
    static void ClearOverlays();
};

}  // namespace engine
