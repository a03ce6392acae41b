#pragma once
// A hero standing in the UI: the hero's skeleton playing its idle clip,
// drawn by the canvas in its place among the other graphics, its feet on the
// bottom edge of the element and scaled to the element's height.
#include <memory>
#include <string>

#include "data/CharacterModel.h"
#include "engine/Object.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Graphic.h"

namespace quorvel::home {

class HeroFigureUI : public engine::ui::Graphic {
public:
    // The skeleton folder of a main hero or an ally by its id ("" when unknown).
    static std::string SkeletonName(int charID, bool ally);

    // The figure's height against the element's (1: feet to head fill it).
    float scale = 1;

    // Shows the hero (none: shows nothing).
    void SetHero(const data::CharacterModel* hero, bool ally);
    const std::string& skeletonName() const { return current_; }
    // The object that carries the skeleton (weapons are drawn into it).
    engine::GameObject* figureObject() const;

    void DrawGraphic(engine::ui::UiDrawContext& ctx) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureFigure();
    engine::Ref<engine::SkeletonRenderer> figure_;
    std::string current_;
    float height_ = 0;  // the idle pose's height in skeleton units
    float centerX_ = 0, bottom_ = 0;
};

}  // namespace quorvel::home
