#pragma once
// One zone card of the world map's selector: the zone's picture and name,
// the stages cleared and the stars won there, a lock while the zone is out
// of reach. A tap on an open card opens the zone map popup for its zone.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::shell {
class PopupController;
}  // namespace quorvel::shell

namespace quorvel::home {

class MapZoneUI;

class MapSelectorCell : public engine::Component {
public:
    int zoneID = 1;
    engine::Ref<engine::ui::Text> lblName, lblStage, lblTotalStar;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::ui::Button> btnSelect;
    engine::Ref<MapZoneUI> mapZoneUI;
    // The card that scales as it nears the centre.
    engine::Ref<engine::GameObject> _imgBG;
    engine::Ref<engine::ui::Image> imgMap;
    bool isUnlock = false;

    // Applies only for 0.6 < scale <= 1.
    void SetScale(float scale);
    // Reads the player's progress into the card.
    void Refresh();
    // The card's sprite ("map/zone_card_3").
    static std::string CardSprite(int zoneID);

protected:
    void Start() override;

private:
    void OpenZone();
    // What a tap on the locked card of `zoneID` says.
    static std::string LockedText(int zoneID);
    bool bound_ = false;
    void Bind();
};

}  // namespace quorvel::home
