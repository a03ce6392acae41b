/*
 * Fills the zone popup in one of two ways. Start gives each node its own preset zone, unless
 * UpgradeMapDataWithZone has already filled them; isUpdataData records that, so a late Start
 * cannot overwrite the chosen zone.
 */
#include "home/map/MapZoneUI.h"

#include "data/GameConstant.h"
#include "engine/Engine.h"
#include "home/HomeNames.h"
#include "home/HomeServices.h"
#include "home/map/MapLevel.h"

namespace quorvel::home {

std::string MapZoneUI::ZoneMapSprite(int zoneID) { return "map/zone_map_" + std::to_string(zoneID); }

void MapZoneUI::Start() {
    if (isUpdataData) return;
    for (MapLevel* node : listMapLevel)
        if (node) node->UpdadeDataWithZone(node->_zone);
    isUpdataData = true;
}

void MapZoneUI::OnEnable() { HomeServices::Get().reloadMapTutorial(gameObject()); }

// Pushes one zone to the fight tab, the nodes, the name and the picture. An ID outside the name
// table keeps the old name.
void MapZoneUI::UpgradeMapDataWithZone(int zoneID) {
    zoneId = zoneID;
    if (auto* engine = engine::Engine::Current())
        if (auto* tab = engine->FindObjectOfType<IFightTab>()) tab->SetZoneId(zoneID);
    for (MapLevel* node : listMapLevel)
        if (node) node->UpdadeDataWithZone(zoneID);
    isUpdataData = true;
    HomeServices::Get().reloadMapTutorial(gameObject());
    const auto& names = data::GameConstant::zoneName;
    if (auto* t = lblMapName.get())
        if (zoneID >= 1 && zoneID <= static_cast<int>(names.size()))
            t->text = std::string(names[static_cast<size_t>(zoneID - 1)]);
    if (auto* img = imgMap.get()) img->sprite = ZoneMapSprite(zoneID);
}

}  // namespace quorvel::home
