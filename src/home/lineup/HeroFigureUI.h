#pragma once
// A hero standing in the UI: the hero's skeleton playing its idle clip,
// drawn by the canvas in its place among the other graphics, its feet on the
// bottom edge of the element and scaled to the element's height.
#include <string>

#include "data/CharacterModel.h"
#include "engine/Object.h"
#include "shell/SkeletonFigureUI.h"

namespace quorvel::home {

class HeroFigureUI : public shell::SkeletonFigureUI {
public:
    // The skeleton folder of a main hero or an ally by its id ("" when unknown).
    static std::string SkeletonName(int charID, bool ally);

    // Shows the hero (none: shows nothing).
    void SetHero(const data::CharacterModel* hero, bool ally);
    const std::string& skeletonName() const { return name_; }
    // The object that carries the skeleton (weapons are drawn into it).
    engine::GameObject* figureObject() const;

private:
    std::string name_;
};

}  // namespace quorvel::home
