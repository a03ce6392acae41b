#pragma once
// The allies side of the heroes tab as the tab drives it: the panel of the
// ally it shows, and the item taps and equips the tab passes on while that
// side is up. It serves the item screens as the allies detail as well.
#include "engine/Component.h"
#include "home/items/IEquipScreen.h"

namespace quorvel::home {

class HeroUIController;

class IAlliesSide : public engine::Component, public IAlliesScreen {
public:
    // The selected ally's panel, or null.
    virtual HeroUIController* AllyPanel() const = 0;
};

}  // namespace quorvel::home
