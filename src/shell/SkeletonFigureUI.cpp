/*
 * Draws a skeleton as a canvas graphic by driving a disabled SkeletonRenderer on a child object.
 * SetSkeleton loads and measures the figure, Update advances its clip, and DrawGraphic turns the
 * measurements into a position and scale. An empty current_ means nothing is shown, and both
 * Update and DrawGraphic then do nothing.
 */
#include "shell/SkeletonFigureUI.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace quorvel::shell {

void SkeletonFigureUI::Awake() {
    Graphic::Awake();
    raycastTarget = false;
    EnsureFigure();
}

// Called from Awake and from SetSkeleton, so a skeleton can be set before Awake has run.
void SkeletonFigureUI::EnsureFigure() {
    if (figure_) return;
    engine::GameObject* holder = engine::GameObject::Create("Figure", gameObject());
    auto* sk = holder->AddComponent<engine::SkeletonRenderer>();
    // The canvas draws it; the scene's own drawing pass must not.
    sk->SetEnabled(false);
    figure_ = engine::Ref<engine::SkeletonRenderer>(sk);
}

bool SkeletonFigureUI::SetSkeleton(const std::string& path, const std::string& clip) {
    EnsureFigure();
    engine::SkeletonRenderer* sk = figure_.get();
    if (!sk) return false;
    // The same path skips the load but still restarts the clip and measures again. A failed load
    // clears current_, so a later call with that path tries once more.
    if (path != current_) {
        current_ = path;
        height_ = 0;
        if (path.empty() || !sk->Load(path)) {
            current_.clear();
            return false;
        }
    }
    // Play returns false for a clip the skeleton lacks, which moves on to the next name. The last
    // result is ignored: a figure without these clips still counts as shown.
    if (!Play(clip, true) && !Play("Idle", true)) Play("idle", true);
    const engine::Bounds b = sk->skeleton().GetBounds();
    height_ = b.empty ? 0 : b.max.y - b.min.y;
    centerX_ = b.empty ? 0 : b.center().x;
    bottom_ = b.empty ? 0 : b.min.y;
    return true;
}

bool SkeletonFigureUI::Play(const std::string& clip, bool loop) {
    engine::SkeletonRenderer* sk = figure_.get();
    // A duration of zero or less is taken as a missing clip.
    if (!sk || !sk->valid() || clip.empty() || sk->Duration(clip) <= 0) return false;
    sk->SetAnimation(clip, loop);
    return true;
}

float SkeletonFigureUI::Duration(const std::string& clip) const {
    engine::SkeletonRenderer* sk = figure_.get();
    return sk && sk->valid() ? sk->Duration(clip) : 0.0f;
}

void SkeletonFigureUI::Update() {
    if (engine::SkeletonRenderer* sk = figure_.get(); sk && !current_.empty()) sk->Step(engine::Time::deltaTime());
}

void SkeletonFigureUI::DrawGraphic(engine::ui::UiDrawContext& ctx) {
    engine::SkeletonRenderer* sk = figure_.get();
    if (!sk || current_.empty() || !sk->valid()) return;
    engine::ui::RectTransform* rt = rectTransform();
    const engine::ui::UiRect r = rt->rect();
    if (r.height <= 0) return;
    // Without a usable height, 200 units stand in, which also avoids dividing by zero. With scale
    // 1, a 400 high element gives an 800 unit figure k = 0.5.
    const float units = height_ > 1 ? height_ : 200.0f;
    const float k = r.height / units * scale;
    // Feet on the middle of the bottom edge, in this element's own space.
    engine::Transform& t = sk->gameObject()->transform();
    t.localPosition = {r.center().x - centerX_ * k, -r.y + bottom_ * k, 0};
    t.localScale = {k, k, 1};
    sk->tint = ctx.Tint(drawnColor());
    sk->Draw(*ctx.backend, engine::View::Canvas());
}

}  // namespace quorvel::shell
