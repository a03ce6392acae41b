/*
 * Draws a frame by taking the view, walking the sorted drawables and then calling the overlays.
 * The draw order is cached in one function-local DrawList and the overlays sit in one
 * function-local Overlays, so engines and backends in the process share both. SortedDrawables
 * refreshes that cache before each world pass, so a changed layer or order shows in the next pass.
 * CurrentView also writes the canvas size into the main camera, which DrawWorldTo has to undo.
 */
#include "engine/render/RenderPass.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {

struct OverlayEntry {
    int id;
    int order;
    RenderPass::Overlay fn;
};

// The list stays sorted by order. lastId only grows, so an id is not handed out again even after
// ClearOverlays.
struct Overlays {
    std::vector<OverlayEntry> list;
    int lastId = 0;
};

Overlays& SharedOverlays() {
    static Overlays overlays;
    return overlays;
}

// Goes depth first: an inactive object drops its whole subtree, and an object's own drawables come
// before those of its children.
void Collect(GameObject* g, std::vector<Drawable*>& out) {
    if (!g->activeSelf()) return;
    for (auto& c : g->components())
        if (auto* d = ComponentAs<Drawable>(c.get()); d && d->isActiveAndEnabled()) out.push_back(d);
    for (auto& ch : g->children()) Collect(ch.get(), out);
}

// The draw list of the last frame: collected again only when the hierarchy
// changed, sorted again only when a drawable changed layer or order.
struct DrawList {
    // Compared but not dereferenced. The raw Drawable pointers below hold only as long as
    // hierarchyVersion changes whenever a drawable comes or goes.
    const Engine* engine = nullptr;
    uint64_t hierarchy = 0;
    struct Key {
        int layer;
        int order;
        bool persistent;
        size_t index;
        Drawable* d;
    };
    std::vector<Drawable*> collected;  // hierarchy order, the active scene first
    size_t activeCount = 0;
    std::vector<Key> keys;  // by collected index
    std::vector<Drawable*> sorted;
};

DrawList& SharedDrawList() {
    static DrawList list;
    return list;
}

}  // namespace

std::vector<Drawable*> RenderPass::SortedDrawables(Engine& engine) {
    DrawList& dl = SharedDrawList();
    bool resort = false;
    if (dl.engine != &engine || dl.hierarchy != engine.hierarchyVersion()) {
        dl.engine = &engine;
        dl.hierarchy = engine.hierarchyVersion();
        dl.collected.clear();
        if (Scene* s = engine.activeScene())
            for (GameObject* g : s->GetRootGameObjects()) Collect(g, dl.collected);
        dl.activeCount = dl.collected.size();
        if (Scene* s = engine.persistentScene())
            for (GameObject* g : s->GetRootGameObjects()) Collect(g, dl.collected);
        dl.keys.resize(dl.collected.size());
        for (size_t i = 0; i < dl.collected.size(); ++i) {
            Drawable* d = dl.collected[i];
            dl.keys[i] = {d->sortingLayerId(), d->sortingOrder, i >= dl.activeCount, i, d};
        }
        resort = true;
    } else {
        for (DrawList::Key& k : dl.keys) {
            const int layer = k.d->sortingLayerId();
            if (layer != k.layer || k.d->sortingOrder != k.order) {
                k.layer = layer;
                k.order = k.d->sortingOrder;
                resort = true;
            }
        }
    }
    if (resort) {
        std::vector<DrawList::Key> keys = dl.keys;
        // The index settles the last tie, so std::sort needs no stability. Layer 0 with order 5
        // draws before layer 1 with order -10; at equal layer and order the persistent scene lands
        // on top of the active one.
        std::sort(keys.begin(), keys.end(), [](const DrawList::Key& a, const DrawList::Key& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.persistent != b.persistent) return b.persistent;
            return a.index < b.index;
        });
        dl.sorted.clear();
        dl.sorted.reserve(keys.size());
        for (const DrawList::Key& k : keys) dl.sorted.push_back(k.d);
    }
    return dl.sorted;
}

View RenderPass::CurrentView(Vector2 canvasSize) {
    if (Camera* cam = Camera::main()) {
        cam->SetCanvasSize(canvasSize);
        return cam->view();
    }
    return View::Canvas(canvasSize);
}

void RenderPass::DrawWorld(Engine& engine, RenderBackend& backend) {
    const View view = CurrentView(backend.canvasSize());
    for (Drawable* d : SortedDrawables(engine)) d->Draw(backend, view);
}

bool RenderPass::DrawWorldTo(Engine& engine, RenderBackend& backend, Texture& target, Color clear) {
    if (!backend.SetRenderTarget(&target)) return false;
    backend.ClearTarget(clear);
    View view = CurrentView(target.size());
    for (Drawable* d : SortedDrawables(engine)) d->Draw(backend, view);
    backend.SetRenderTarget(nullptr);
    // CurrentView left the camera set to the target's size; without this, later mapping through
    // the camera would use that size for the canvas.
    if (Camera* cam = Camera::main()) cam->SetCanvasSize(backend.canvasSize());
    return true;
}

void RenderPass::DrawFrame(Engine& engine, RenderBackend& backend, Color clear) {
    backend.BeginFrame(clear);
    DrawWorld(engine, backend);
    // A copy, so an overlay may add or remove overlays while drawing.
    std::vector<OverlayEntry> overlays = SharedOverlays().list;
    // An overlay removed by an earlier one still draws this frame, and an added one waits for the
    // next. An empty function would throw if called.
    for (const OverlayEntry& o : overlays)
        if (o.fn) o.fn(backend);
    backend.EndFrame();
}

int RenderPass::AddOverlay(Overlay overlay, int order) {
    Overlays& o = SharedOverlays();
    const int id = ++o.lastId;
    // upper_bound lands behind equal orders: adding order 0 to a list of 0, 0, 5 inserts at index
    // 2, before the 5.
    auto at = std::upper_bound(o.list.begin(), o.list.end(), order,
                               [](int ord, const OverlayEntry& e) { return ord < e.order; });
    o.list.insert(at, {id, order, std::move(overlay)});
    return id;
}

void RenderPass::RemoveOverlay(int id) {
    auto& list = SharedOverlays().list;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const OverlayEntry& e) { return e.id == id; }),
               list.end());
}

void RenderPass::ClearOverlays() { SharedOverlays().list.clear(); }

}  // namespace engine
