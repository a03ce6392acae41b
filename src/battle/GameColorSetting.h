#pragma once
// The battle's colour set; enemies read their tints from it.
#include "engine/render/Color.h"

namespace quorvel::battle {

struct GameColorSetting {
    engine::Color EnemyDefaultColor{255, 255, 255, 255};
    engine::Color EnemyHitColor{255, 120, 120, 255};
    engine::Color EnemyBurnColor{255, 150, 60, 255};
    engine::Color EnemyPoisonColor{140, 230, 110, 255};
    engine::Color EnemyImmortalColor{255, 230, 120, 255};
    engine::Color EnemyInvisableColor{255, 255, 255, 90};
    engine::Color EnemyVisableColor{255, 255, 255, 255};
};

}  // namespace quorvel::battle
