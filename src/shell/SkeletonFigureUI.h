#pragma once
// A skeleton standing in the UI (a boss in the lobby or the intro panel, a
// hero in a squad or the line-up): the canvas draws it in its place among the
// other graphics, its feet on the middle of the element's bottom edge, scaled
// to the element's height.
#include <string>

#include "engine/Object.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Graphic.h"

namespace quorvel::shell {

class SkeletonFigureUI : public engine::ui::Graphic {
public:
    // The figure's height against the element's (1: feet to head fill it).
    float scale = 1;

    // Shows the skeleton at a resource path (empty: nothing) looping `clip`
    // (or its idle clip when it has none of that name). False when there is
    // nothing to show.
    bool SetSkeleton(const std::string& path, const std::string& clip);
    // Plays a clip of the shown skeleton once (`loop` false) or looping; false without it.
    bool Play(const std::string& clip, bool loop);
    float Duration(const std::string& clip) const;
    const std::string& skeletonPath() const { return current_; }
    engine::SkeletonRenderer* figure() const { return figure_.get(); }

    void DrawGraphic(engine::ui::UiDrawContext& ctx) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureFigure();
    engine::Ref<engine::SkeletonRenderer> figure_;
    std::string current_;
    float height_ = 0;  // the first pose's height in skeleton units
    float centerX_ = 0, bottom_ = 0;
};

}  // namespace quorvel::shell
