#pragma once
// A hero panel as the item screens see it: the hero it shows, showing
// another, and drawing it again after one of its items changed.
#include <memory>

#include "data/CharacterModel.h"
#include "engine/Component.h"

namespace quorvel::home {

class IHeroPanel : public engine::Component {
public:
    // The hero shown, or null.
    virtual const data::CharacterModel* ShownHero() const = 0;
    virtual void SetHeroData(std::shared_ptr<data::CharacterModel> hero) = 0;
    virtual void ReloadData() = 0;
};

}  // namespace quorvel::home
