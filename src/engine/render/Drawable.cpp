#include "engine/render/Drawable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

void Collect(GameObject* g, std::vector<Drawable*>& out) {
    if (!g->activeSelf()) return;
    for (auto& c : g->components())
        if (auto* d = dynamic_cast<Drawable*>(c.get()); d && d->isActiveAndEnabled()) out.push_back(d);
    for (auto& ch : g->children()) Collect(ch.get(), out);
}

}  // namespace

RectF Drawable::PlacedBox(Vector2 size, Vector2 pivot) const {
    const Vector3 pos = gameObject()->transform().position();
    const Vector3 scale = gameObject()->transform().lossyScale();
    const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    return {pos.x - w * pivot.x, pos.y - h * pivot.y, w, h};
}

void RectRenderer::Draw(RenderBackend& backend) { backend.FillRect(PlacedBox(size, pivot), color); }

void SpriteRenderer::Draw(RenderBackend& backend) {
    if (file.empty()) return;
    const Vector3 scale = gameObject()->transform().lossyScale();
    const Vector2 wanted{size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
    if (file != loadedFile_ || wanted != loadedSize_) {
        loadedFile_ = file;
        loadedSize_ = wanted;
        texture_ = backend.LoadTexture(file, static_cast<int>(std::lround(wanted.x)),
                                       static_cast<int>(std::lround(wanted.y)));
        failed_ = !texture_;
    }
    if (failed_ || !texture_) return;
    const Vector2 drawn = (size.x > 0 && size.y > 0) ? size : texture_->size();
    backend.DrawTexture(*texture_, nullptr, PlacedBox(drawn, pivot), color,
                        -gameObject()->transform().rotation());  // the backend turns clockwise
}

void TextRenderer::Draw(RenderBackend& backend) {
    if (text.empty()) return;
    const Vector3 pos = gameObject()->transform().position();
    backend.DrawText(text, font, {pos.x, pos.y}, color, anchor);
}

void RenderPass::DrawFrame(Engine& engine, RenderBackend& backend, Color clear) {
    std::vector<Drawable*> list;
    if (Scene* s = engine.activeScene())
        for (GameObject* g : s->GetRootGameObjects()) Collect(g, list);
    const size_t activeCount = list.size();
    if (Scene* s = engine.persistentScene())
        for (GameObject* g : s->GetRootGameObjects()) Collect(g, list);
    // Persistent objects draw over the active scene at equal sorting order.
    std::vector<std::pair<size_t, Drawable*>> order;
    order.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) order.emplace_back(i, list[i]);
    std::stable_sort(order.begin(), order.end(), [activeCount](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
        return (a.first >= activeCount) < (b.first >= activeCount);
    });
    backend.BeginFrame(clear);
    for (auto& [i, d] : order) d->Draw(backend);
    backend.EndFrame();
}

}  // namespace engine
