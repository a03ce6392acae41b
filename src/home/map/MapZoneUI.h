#pragma once
// The zone map popup: the zone's name and picture and its ten level nodes.
// Filling it for a zone also sets the zone of the fight tab's zone-run button.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class MapLevel;

class MapZoneUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblMapName;
    engine::Ref<engine::ui::Image> imgMap;
    std::vector<MapLevel*> listMapLevel;
    bool isUpdataData = false;
    // The zone shown.
    int zoneId = 1;

    void UpgradeMapDataWithZone(int zoneID);
    // The sprite of a zone's map ("map/zone_map_3").
    static std::string ZoneMapSprite(int zoneID);

protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace quorvel::home
