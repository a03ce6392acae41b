/*
 * Lays out, draws and hit-tests trees of UI objects. Canvases enter a registry when enabled, and
 * the root ones are taken from it sorted by sortingOrder. Layout runs from parent to child,
 * drawing follows the same order with inherited alpha and clip, and raycasts walk the tree
 * backwards so that what is drawn last is hit first. The screen size and the measuring backend are
 * shared by all canvases, so DrawAll and LayoutAll store the size before any root is laid out.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

namespace engine::ui {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    return list;
}

Vector2 g_screen{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
RenderBackend* g_measuring = nullptr;
uint64_t g_measuringGeneration = 1;

// The order matters: the fitter runs before Apply so that Apply sees its outcome, and the layout
// group arranges before the recursion, so each child's own Apply comes after its parent has placed
// it. An inactive object ends the walk for its whole subtree.
void LayoutNode(GameObject* g) {
    if (!g->activeSelf()) return;
    if (auto* rt = g->GetComponent<RectTransform>()) {
        if (auto* fit = rt->sizeFitter(); fit && fit->enabled()) fit->Fit();
        rt->Apply();
        // Nothing later in the pass writes this element's rect.
        rt->Settle();
        if (auto* group = rt->layoutGroup(); group && group->enabled()) group->Arrange();
    }
    for (auto& ch : g->children()) LayoutNode(ch.get());
}

void LayoutFrom(GameObject* g) {
    RectTransform::LayoutPass pass;
    LayoutNode(g);
}

// An empty `a` means no clip yet. Rectangles that don't meet give a zero-sized result, not
// nullopt, which would lift the clip: spans 0 to 100 and 150 to 200 give x0 = 150, x1 = 100 and
// width 0.
std::optional<RectF> Intersect(const std::optional<RectF>& a, const RectF& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->right(), b.right()), y1 = std::min(a->bottom(), b.bottom());
    return RectF{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Draws the object's own graphics before its children, so children appear on top. Alpha and clip
// are put back on the way out, which keeps them from leaking into siblings.
void DrawNode(GameObject* g, UiDrawContext& ctx) {
    if (!g->activeSelf()) return;
    const float savedAlpha = ctx.alpha;
    const std::optional<RectF> savedClip = ctx.clip;
    if (auto* group = g->GetComponent<CanvasGroup>(); group && group->enabled()) {
        // A group of alpha 0.5 under an inherited 0.5 draws at 0.25, or at 0.5 when it ignores its
        // parents.
        ctx.alpha = group->ignoreParentGroups ? group->alpha : ctx.alpha * group->alpha;
    }
    if (ctx.alpha <= 0.001f) {
        ctx.alpha = savedAlpha;
        return;
    }
    Mask* mask = g->GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    for (auto& c : g->components()) {
        auto* gr = ComponentAs<Graphic>(c.get());
        if (!gr || !gr->isActiveAndEnabled()) continue;
        if (mask && !mask->showMaskGraphic) continue;
        gr->DrawGraphic(ctx);
    }
    // The clip is set only after the object's own graphics, so it limits the children alone.
    // Nested masks can only narrow it.
    if (mask) {
        if (auto* rt = g->GetComponent<RectTransform>()) {
            ctx.clip = Intersect(ctx.clip, rt->ScreenRect());
            ctx.backend->SetClipRect(&*ctx.clip);
        }
    }
    for (auto& ch : g->children()) DrawNode(ch.get(), ctx);
    if (mask) {
        ctx.clip = savedClip;
        ctx.backend->SetClipRect(ctx.clip ? &*ctx.clip : nullptr);
    }
    ctx.alpha = savedAlpha;
}

// Children are tried before the object itself, and both lists run in reverse, mirroring DrawNode.
// Once `blocks` is false, nothing deeper sets it back to true.
Graphic* RaycastNode(GameObject* g, Vector2 p, bool blocks) {
    if (!g->activeSelf()) return nullptr;
    if (auto* group = g->GetComponent<CanvasGroup>(); group && group->enabled() && !group->blocksRaycasts)
        blocks = false;
    if (auto* mask = g->GetComponent<Mask>(); mask && mask->enabled()) {
        auto* rt = g->GetComponent<RectTransform>();
        // A point outside the mask rules out the whole subtree, as those children are clipped
        // there when drawn.
        if (rt && !rt->ContainsScreenPoint(p)) return nullptr;
    }
    const auto& kids = g->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Graphic* hit = RaycastNode(it->get(), p, blocks)) return hit;
    if (!blocks) return nullptr;
    const auto& comps = g->components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        auto* gr = ComponentAs<Graphic>(it->get());
        if (gr && gr->raycastTarget && gr->isActiveAndEnabled() && gr->Raycast(p)) return gr;
    }
    return nullptr;
}

}  // namespace

// Blends the width and height ratios as logarithms, so doubling and halving cancel out. With a
// screen 4 times as wide as the reference, equally high, and a match of 0.5, the exponent is 2 +
// (0 - 2) * 0.5 = 1 and the factor 2. Sizes of zero or less give 1, as they have no usable
// logarithm.
float Canvas::ScaleFactorFor(Vector2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float lw = std::log2(screen.x / referenceResolution.x);
    const float lh = std::log2(screen.y / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::pow(2.0f, lw + (lh - lw) * m);
}

RectTransform* Canvas::rectTransform() { return GetOrAddRect(gameObject()); }

bool Canvas::IsRoot() const {
    // A disabled canvas above does not count, so a nested canvas becomes a root while its
    // ancestors' canvases are off.
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

void Canvas::Awake() { GetOrAddRect(gameObject()); }

void Canvas::OnEnable() {
    auto& reg = Registry();
    if (std::find(reg.begin(), reg.end(), this) == reg.end()) reg.push_back(this);
}

void Canvas::OnDisable() {
    auto& reg = Registry();
    reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
}

void Canvas::OnDestroy() { OnDisable(); }

// The registry holds raw pointers, so the entry is removed here as well; erasing an absent one
// does nothing.
Canvas::~Canvas() {
    auto& reg = Registry();
    reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
}

void Canvas::Update() { EventSystem::Current().Process(); }

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (IsRoot()) {
        const Vector2 screen = ScreenSize();
        const float s = ScaleFactorFor(screen);
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        // Dividing by the scale and then scaling by it fills the screen exactly: 2000 pixels at
        // scale 2 are 1000 units wide.
        rt->sizeDelta = {screen.x / s, screen.y / s};
        transform().localScale = {s, s, 1};
        transform().localRotation = 0;
        // The centre of the screen, in the space of whatever holds the canvas.
        Transform* parent = transform().parent();
        const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
        const Vector3 local = parent ? parent->InverseTransformPoint(centre) : centre;
        transform().localPosition = {local.x, local.y, transform().localPosition.z};
        // anchoredPosition takes the opposite y sign to localPosition, and both must name the same
        // point.
        rt->anchoredPosition = {local.x, -local.y};
    }
    LayoutFrom(gameObject());
}

void Canvas::Draw(RenderBackend& backend) {
    UiDrawContext ctx;
    ctx.backend = &backend;
    // A mirrored parent makes the x scale negative; only its size matters here.
    ctx.scaleFactor = std::fabs(transform().lossyScale().x);
    ctx.alpha = 1;
    // Groups above a nested canvas still apply.
    if (gameObject()->parent()) ctx.alpha = CanvasGroup::AlphaAt(gameObject()->parent());
    DrawNode(gameObject(), ctx);
    backend.SetClipRect(nullptr);
}

Graphic* Canvas::Raycast(Vector2 screenPoint) {
    bool blocks = true;
    // RaycastNode starts at this canvas, so groups above it must be checked first.
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* group = p->GetComponent<CanvasGroup>(); group && group->enabled() && !group->blocksRaycasts)
            blocks = false;
    return RaycastNode(gameObject(), screenPoint, blocks);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && c->IsRoot()) out.push_back(c);
    // The sort is stable, so canvases of equal order keep their registry order, the one enabled
    // later coming last and drawn on top.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::LayoutTree(GameObject* root) {
    if (root) LayoutFrom(root);
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvases()) c->UpdateLayout();
}

void Canvas::DrawAll(Engine& engine, RenderBackend& backend) {
    (void)engine;
    SetScreenSize(backend.canvasSize());
    for (Canvas* c : RootCanvases()) {
        c->UpdateLayout();
        c->Draw(backend);
    }
}

void Canvas::LayoutAll(Vector2 screenSize) {
    SetScreenSize(screenSize);
    for (Canvas* c : RootCanvases()) c->UpdateLayout();
}

Vector2 Canvas::ScreenSize() { return g_screen; }
void Canvas::SetScreenSize(Vector2 size) {
    // A size with a zero or negative side is ignored and the previous one stays in force.
    if (size.x > 0 && size.y > 0) g_screen = size;
}

RenderBackend& Canvas::MeasuringBackend() {
    if (g_measuring) return *g_measuring;
    // A tiny offscreen renderer: the same fonts as the screen, no display needed.
    static std::unique_ptr<RenderBackend> own = [] {
        std::string error;
        std::unique_ptr<RenderBackend> r = SdlRenderer::CreateOffscreen(8, 8, error);
        // Without an offscreen renderer the null one takes over. The choice is made on first use
        // and kept.
        if (!r) r = std::make_unique<NullRenderer>();
        return r;
    }();
    return *own;
}

void Canvas::SetMeasuringBackend(RenderBackend* backend) {
    // The pointer is not owned, so the caller keeps the backend alive while it is set; null goes
    // back to the built-in one. The generation rises on every call, which lets a stored
    // measurement be recognised as outdated.
    g_measuring = backend;
    ++g_measuringGeneration;
}

uint64_t Canvas::MeasuringGeneration() { return g_measuringGeneration; }

}  // namespace engine::ui
