#pragma once
// The zone tabs above the older level list.
#include "engine/Component.h"
#include "engine/Object.h"

namespace quorvel::home {

class LevelController;

class LevelMapController : public engine::Component {
public:
    engine::Ref<LevelController> levelMapController;
    int curPage = -1;

    void OnSelectZone(int zoneID);
};

}  // namespace quorvel::home
