#pragma once
// The picture behind the hub's pages, one per tab; the fight tab shows the
// ground of the player's zone.
#include <string>

#include "data/GameEnums.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace quorvel::home {

class GameTabbar;

class HomeCanvasBackground : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _imgBG;
    // The bar whose selected tab the picture follows.
    engine::Ref<GameTabbar> tabbar;
    std::string _shopBG, _craftBG, _fightBG, _heroesBG, _castleBG;

    // The zone's battlefield picture.
    static std::string ZoneBackground(int zoneID);
    // Throws std::out_of_range for a value outside the tab numbering.
    void UpdateBackground(data::HomeTab tab);

protected:
    void LateUpdate() override;

private:
    int shown_ = -1;
};

}  // namespace quorvel::home
