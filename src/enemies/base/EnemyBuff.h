#pragma once
// An enemy aura: an object tagged "EnemyBuff" whose trigger gives the enemies
// inside it its buff record (shared by all of them, never copied).
#include <memory>

#include "battle/CombatRecords.h"
#include "engine/Component.h"

namespace quorvel::enemies {

class EnemyBuff : public engine::Component {
public:
    std::shared_ptr<battle::BuffInfo> BuffInfo = std::make_shared<battle::BuffInfo>();
};

}  // namespace quorvel::enemies
