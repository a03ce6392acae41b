#pragma once
// The armour icon over an enemy: shown while the enemy holds an armour aura.
#include <memory>
#include <vector>

#include "battle/CombatRecords.h"
#include "engine/Component.h"

namespace quorvel::enemies {

class BuffDebuffIconController : public engine::Component {
public:
    engine::GameObject* _armorIcon = nullptr;

    void ShowBuff(const std::vector<std::shared_ptr<battle::BuffInfo>>& listBuff);
    void HideAll();
};

}  // namespace quorvel::enemies
