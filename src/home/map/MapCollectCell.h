#pragma once
// One stage where a material drops: "Zone: 2  Map: 10", Play when the stage
// is open and Raid when it is open and won on Hard; both open the level popup.
#include <memory>

#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class MapCollectCell : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblMapName;
    engine::Ref<engine::ui::Button> btnPlay, btnRaid;
    std::shared_ptr<data::LevelModel> currentLevel;
    std::shared_ptr<data::LevelSaveModel> _levelSaveInfo;
    int zoneID = 0, stageID = 0;

    // `level` is the linear stage number (stage + 10 x zone - 10).
    void SetLevelData(int level);
    void PlayAction();
    void RaidAction() { PlayAction(); }

    // Zone and stage of a linear stage number: 20 is 2-10, 21 is 3-1.
    static void SplitStage(int level, int& zone, int& stage);
};

}  // namespace quorvel::home
