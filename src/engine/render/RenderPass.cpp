#include "engine/render/RenderPass.h"

#include <algorithm>
#include <map>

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

struct Overlays {
    std::vector<OverlayEntry> list;
    int lastId = 0;
};

Overlays& SharedOverlays() {
    static Overlays overlays;
    return overlays;
}

void Collect(GameObject* g, std::vector<Drawable*>& out) {
    if (!g->activeSelf()) return;
    for (auto& c : g->components())
        if (auto* d = ComponentAs<Drawable>(c.get()); d && d->isActiveAndEnabled()) out.push_back(d);
    for (auto& ch : g->children()) Collect(ch.get(), out);
}

}  // namespace

std::vector<Drawable*> RenderPass::SortedDrawables(Engine& engine) {
    std::vector<Drawable*> list;
    if (Scene* s = engine.activeScene())
        for (GameObject* g : s->GetRootGameObjects()) Collect(g, list);
    const size_t activeCount = list.size();
    if (Scene* s = engine.persistentScene())
        for (GameObject* g : s->GetRootGameObjects()) Collect(g, list);

    struct Key {
        int layer;
        int order;
        bool persistent;
        size_t index;
        Drawable* d;
    };
    std::vector<Key> keys;
    keys.reserve(list.size());
    std::map<std::string, int, std::less<>> layerIndex;
    for (size_t i = 0; i < list.size(); ++i) {
        Drawable* d = list[i];
        auto it = layerIndex.find(d->sortingLayer);
        if (it == layerIndex.end()) it = layerIndex.emplace(d->sortingLayer, SortingLayers::IndexOf(d->sortingLayer)).first;
        keys.push_back({it->second, d->sortingOrder, i >= activeCount, i, d});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.persistent != b.persistent) return b.persistent;
        return a.index < b.index;
    });
    std::vector<Drawable*> out;
    out.reserve(keys.size());
    for (const Key& k : keys) out.push_back(k.d);
    return out;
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
    if (Camera* cam = Camera::main()) cam->SetCanvasSize(backend.canvasSize());
    return true;
}

void RenderPass::DrawFrame(Engine& engine, RenderBackend& backend, Color clear) {
    backend.BeginFrame(clear);
    DrawWorld(engine, backend);
    // A copy, so an overlay may add or remove overlays while drawing.
    std::vector<OverlayEntry> overlays = SharedOverlays().list;
    for (const OverlayEntry& o : overlays)
        if (o.fn) o.fn(backend);
    backend.EndFrame();
}

int RenderPass::AddOverlay(Overlay overlay, int order) {
    Overlays& o = SharedOverlays();
    const int id = ++o.lastId;
    auto at = std::upper_bound(o.list.begin(), o.list.end(), order,
                               [](int ord, const OverlayEntry& e) { return ord < e.order; });
    o.list.insert(at, {id, order, std::move(overlay)});
    return id;
}

void RenderPass::RemoveOverlay(int id) {
    auto& list = SharedOverlays().list;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const OverlayEntry& e) { return e.id == id; }), list.end());
}

void RenderPass::ClearOverlays() { SharedOverlays().list.clear(); }

}  // namespace engine
