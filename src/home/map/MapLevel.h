#pragma once
// One level node of the zone map: "zone-level", its kind (normal, mini-boss,
// boss), on or off by the unlock rule, its stars, and a red blink while an
// open level has no star yet. A tap on an open node opens the level popup.
#include <memory>
#include <string>
#include <vector>

#include "data/GameStageDBModel.h"
#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class MapLineUI;

class MapLevel : public engine::Component {
public:
    int _zone = 1, _level = 1;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Image> _imgBG, _imgIcon;
    std::vector<engine::Ref<engine::ui::Image>> _imgStars;
    engine::Ref<engine::ui::Text> _txtLevel;
    std::string _spriteMapNormal = "map/node_normal", _spriteMapMiniBoss = "map/node_miniboss",
                _spriteMapBoss = "map/node_boss", _spriteMapOn = "map/node_on", _spriteMapOff = "map/node_off",
                _spriteStarOn = "ui/icon_star", _spriteStarOff = "ui/icon_star_off";
    engine::Ref<MapLineUI> levelLine;

    std::shared_ptr<data::LevelSaveModel> _levelSaveInfo;
    std::shared_ptr<data::LevelModel> _levelBaseInfo;
    std::shared_ptr<data::GameStageDBModel> _levelUserDBInfo;
    bool isUpdateData = false;

    void UpdadeDataWithZone(int zoneID);
    void UpdateData();
    void UpdateStars(int amount);
    void OnClick();

    bool IsUnlocked() const { return unlocked_; }
    // What a tap on the locked node of stage zone-level says.
    static std::string LockedText(int zone, int level);
    bool IsBlinking() const { return blinking_; }

private:
    void StopBlink();

    bool unlocked_ = false;
    bool blinking_ = false;
    bool clickBound_ = false;
};

}  // namespace quorvel::home
