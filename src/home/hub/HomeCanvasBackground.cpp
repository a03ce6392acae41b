/*
 * Swaps the hub's background picture when the tab bar's selection changes. LateUpdate compares the
 * bar's index with the last one it handled and passes a new one to UpdateBackground, which sets
 * the image's sprite.
 */
#include "home/hub/HomeCanvasBackground.h"

#include <algorithm>
#include <stdexcept>

#include "home/hub/GameTabbar.h"

namespace quorvel::home {

std::string HomeCanvasBackground::ZoneBackground(int zoneID) {
    // Zones outside 1 to 10 take the nearest end: 0 gives field_zone1, 14 gives field_zone10.
    return "battle/field_zone" + std::to_string(std::clamp(zoneID, 1, 10));
}

void HomeCanvasBackground::UpdateBackground(data::HomeTab tab) {
    const std::string* picture = nullptr;
    switch (tab) {
        case data::HomeTab::Shop: picture = &_shopBG; break;
        case data::HomeTab::Craft: picture = &_craftBG; break;
        case data::HomeTab::Fight: picture = &_fightBG; break;
        case data::HomeTab::Heroes: picture = &_heroesBG; break;
        case data::HomeTab::Upgrade: picture = &_castleBG; break;
    }
    if (!picture) throw std::out_of_range("tab");
    if (engine::ui::Image* img = _imgBG.get()) img->sprite = *picture;
}

void HomeCanvasBackground::LateUpdate() {
    GameTabbar* bar = tabbar.get();
    // The range test keeps -1, the bar's value before its first selection, away from the throw in
    // UpdateBackground.
    if (!bar || bar->_currentIndex == shown_ || bar->_currentIndex < 0 || bar->_currentIndex > 4) return;
    shown_ = bar->_currentIndex;
    UpdateBackground(static_cast<data::HomeTab>(shown_));
}

}  // namespace quorvel::home
